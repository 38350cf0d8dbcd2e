#pragma once
// The framework's own messages, in one place.

#include <cerrno>
#include <cstring>

#include "platform/base/cstring.h"

namespace afxtext {

// The system's words for an errno value, as a wide string.
inline CString reason(int osError) {
    const char* text = osError ? std::strerror(osError) : "Unknown error";
    return CString(text, text + std::strlen(text));
}

inline CString cannotOpen(const CString& path, int osError) {
    return L"Cannot open file " + path + L".\n" + reason(osError) + L".";
}
inline CString readError(const CString& path, int osError) {
    return L"An error occurred while reading " + path + L".\n" + reason(osError) + L".";
}
inline CString cannotSave(const CString& path, int osError) {
    return L"Cannot save file " + path + L".\n" + reason(osError) + L".";
}
inline CString failedToOpen(const CString& path) {
    return L"Failed to open document " + path + L".";
}
inline CString failedToSave(const CString& path) {
    return L"Failed to save document " + path + L".";
}
inline CString askToSave(const CString& title) {
    return L"Save changes to " + title + L"?";
}
inline const wchar_t* untitled = L"Untitled";
inline const wchar_t* openTitle = L"Open";
inline const wchar_t* saveAsTitle = L"Save As";
inline const wchar_t* allFilesFilter = L"All Files (*.*)";
// A save finds the file it would write over changed since it was read or written.
inline CString changedOnDisk(const CString& path) {
    return path + L" was changed on the disk since it was opened or last saved.\n"
                  L"Replace it with this text?";
}
inline CString replacedOnDisk(const CString& path) {
    return path + L" was replaced by another file since it was opened or last saved.\n"
                  L"Replace that file with this text?";
}
inline CString removedFromDisk(const CString& path) {
    return path + L" was removed or renamed since it was opened or last saved.\n"
                  L"Save this text there again?";
}
inline CString createdOnDisk(const CString& path) {
    return path + L" did not exist when this text was given its name; another program has "
                  L"made it since.\nReplace it with this text?";
}
inline const wchar_t* saveStopped = L"The save was stopped.";
inline const wchar_t* saveOverDetail =
    L"Yes writes this text to the file. No writes nothing, and the text stays open here.";
inline CString replaceQuestion(const CString& path) {
    return path + L" already exists.\nDo you want to replace it?";
}

} // namespace afxtext
