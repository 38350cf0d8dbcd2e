/*
 * Builds the wording of the framework's prompts and errors and hands it back as text; showing it
 * is the caller's part. Most functions pass a sentence through afx::tr under a context such as
 * "message", then let afx::formatted put the path, title or system error into the places marked %1
 * and %2. Fixed words are instead held in pointers set from afx::shownText. The two notes on a
 * failed or stopped save build on each other and return empty text when there is nothing to tell.
 */
#pragma once
// The framework's own messages, in one place.

#include <cerrno>
#include <cstring>

#include "platform/base/cstring.h"
#include "platform/base/replace_file.h"
#include "platform/framework/translation.h"

namespace afxtext {

// The system's words for an errno value, as a wide string.
inline CString reason(int osError) {
    // Zero means no system cause is known; strerror(0) would put words of success under a failure
    // message.
    const char* text = osError ? std::strerror(osError) : "Unknown error";
    // The text is copied at once because a later strerror call may reuse the buffer it returned.
    return CString(text, text + std::strlen(text));
}

inline CString cannotOpen(const CString& path, int osError) {
    // %1 is the path and %2 the cause. Untranslated, "a.txt" with ENOENT gives "Cannot open file
    // a.txt." and, on the next line, the system's words for a missing file. Take errno right after
    // the failing call, since later calls may overwrite it.
    return afx::formatted(afx::tr("message", L"Cannot open file %1.\n%2."),
                          {path, reason(osError)});
}
inline CString readError(const CString& path, int osError) {
    return afx::formatted(afx::tr("message", L"An error occurred while reading %1.\n%2."),
                          {path, reason(osError)});
}
inline CString cannotSave(const CString& path, int osError) {
    return afx::formatted(afx::tr("message", L"Cannot save file %1.\n%2."),
                          {path, reason(osError)});
}
inline CString failedToOpen(const CString& path) {
    return afx::formatted(afx::tr("message", L"Failed to open document %1."), {path});
}
inline CString failedToSave(const CString& path) {
    return afx::formatted(afx::tr("message", L"Failed to save document %1."), {path});
}
inline CString askToSave(const CString& title) {
    return afx::formatted(afx::tr("message", L"Save changes to %1?"), {title});
}
// CDocTemplate::SetDefaultTitle passes this pointer to afx::tr under "title", so the context named
// here and the one used there have to agree.
inline const wchar_t* untitled = afx::shownText("title", L"Untitled");
inline const wchar_t* openTitle = afx::shownText("title", L"Open");
inline const wchar_t* saveAsTitle = afx::shownText("title", L"Save As");
inline const wchar_t* allFilesFilter = afx::shownText("filter", L"All Files (*.*)");
// A save finds the file it would write over changed since it was read or written.
inline CString changedOnDisk(const CString& path) {
    // The adjacent literals join into one string before afx::tr receives them, so the sentence is
    // translated as a whole, not in halves.
    return afx::formatted(afx::tr("message", L"%1 was changed on the disk since it was opened or "
                                             L"last saved.\nReplace it with this text?"),
                          {path});
}
inline CString replacedOnDisk(const CString& path) {
    return afx::formatted(afx::tr("message", L"%1 was replaced by another file since it was "
                                             L"opened or last saved.\nReplace that file with "
                                             L"this text?"),
                          {path});
}
inline CString removedFromDisk(const CString& path) {
    return afx::formatted(afx::tr("message", L"%1 was removed or renamed since it was opened or "
                                             L"last saved.\nSave this text there again?"),
                          {path});
}
inline const wchar_t* saveOverDetail = afx::shownText(
    "message",
    L"Yes writes this text to the file. No writes nothing, and the text stays open here.");
// What became of the old contents of a file a failed save rewrote in place; empty when untouched.
inline CString oldBytesNote(const afx::ReplaceReport& report) {
    // Both untouched and a value outside the enumeration reach the empty return at the end.
    switch (report.oldBytes) {
    case afx::ReplaceReport::OldBytes::untouched:
        break;
    case afx::ReplaceReport::OldBytes::putBack:
        return afx::tr("message", L"Its old contents were put back.");
    case afx::ReplaceReport::OldBytes::keptInCopy:
        // safetyCopy is read in this case alone, the one where the user needs the path to recover
        // the old contents.
        return afx::formatted(afx::tr("message", L"Its old contents could not be put back; they "
                                                 L"are kept in %1."),
                              {report.safetyCopy});
    }
    return {};
}
// The same after a replacement of path that the user stopped (ECANCELED): empty when the old
// contents were never touched (stopping then needs no word), else what became of them.
inline CString stoppedRewriteNote(const CString& path, const afx::ReplaceReport& report) {
    // The note arrives translated and becomes %2 of the longer sentence. With putBack, the result
    // ends "rewritten in place. Its old contents were put back."
    const CString oldBytes = afxtext::oldBytesNote(report);
    if (oldBytes.empty()) return {};
    return afx::formatted(afx::tr("message", L"The save of %1 was stopped while the file was being "
                                             L"rewritten in place. %2"),
                          {path, oldBytes});
}
inline CString createdOnDisk(const CString& path) {
    return afx::formatted(afx::tr("message", L"%1 did not exist when this text was given its "
                                             L"name; another program has made it since.\n"
                                             L"Replace it with this text?"),
                          {path});
}
inline const wchar_t* saveStopped() {
    // Being a function, this asks afx::tr at each call, unlike the pointers above, which are set
    // once.
    return afx::tr("message", L"The save was stopped.");
}
inline CString replaceQuestion(const CString& path) {
    return afx::formatted(afx::tr("message", L"%1 already exists.\nDo you want to replace it?"),
                          {path});
}

} // namespace afxtext
