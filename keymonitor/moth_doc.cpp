// The empty document.

#include "keymonitor/moth_doc.h"

#include <filesystem>
#include <system_error>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/framework/ids.h"
#include "platform/framework/translation.h"

namespace {

// Whether the file at path holds bytes (through a symbolic link, those of the file it names).
bool holdsBytes(const wchar_t* path) {
    std::error_code error;
    const std::filesystem::path file(toFileSystemPath(path ? path : L""));
    return std::filesystem::is_regular_file(file, error) &&
           std::filesystem::file_size(file, error) > 0 && !error;
}

} // namespace

const CRuntimeClass* CMothDoc::runtimeClass() {
    return CRuntimeClass::of<CMothDoc>("CMothDoc");
}

BOOL CMothDoc::OnNewDocument() {
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}

// There is nothing to read or write: an opened file is left unread, a saved one is empty.
void CMothDoc::Serialize(CArchive&) {}

// An empty document over a file of the user's would empty it: nothing of it is worth that.
BOOL CMothDoc::OnSaveDocument(const wchar_t* path) {
    if (!holdsBytes(path)) return CDocument::OnSaveDocument(path);
    const CString text = afx::formatted(
        afx::tr("message", L"Moth holds no text, so saving would empty %1."), {CString(path)});
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONWARNING, 0,
                  afx::tr("message", L"The file was left as it is. Choose a new file, or an "
                                     L"empty one, to save to."));
    return FALSE;
}
