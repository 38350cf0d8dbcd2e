// The document: new, open and save through Serialize, its title and path, and the question
// before its contents are replaced.

#include "platform/framework/document.h"
#include "platform/framework/file_watch.h"

#include <cerrno>
#include <new>

#include <filesystem>
#include <unistd.h>

#include "platform/base/crt.h"
#include "platform/base/long_work.h"
#include "platform/framework/app.h"
#include "platform/framework/filedialog.h"
#include "platform/framework/frame.h"
#include "platform/framework/framework_text.h"
#include "platform/framework/view.h"

namespace {
CString fullPathOf(const wchar_t* path) {
    std::error_code ignored;
    const std::filesystem::path bytes(toFileSystemPath(path));
    const std::filesystem::path absolute = std::filesystem::absolute(bytes, ignored);
    if (absolute.empty()) return path;
    return fromFileSystemPath(absolute.lexically_normal().native());
}

CString fileNameOf(const CString& path) {
    const std::size_t slash = path.find_last_of(L'/');
    return slash == CString::npos ? path : path.substr(slash + 1);
}
} // namespace

CDocument::~CDocument() {
    if (view_ && view_->m_pDocument == this) view_->m_pDocument = nullptr;
    if (auto* single = dynamic_cast<CSingleDocTemplate*>(template_)) single->documentGone(this);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    forgetFileOnDisk();
    path_.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const wchar_t* path) {
    auto open = [this, path]() -> BOOL {
        const CString name = path ? path : L"";
        CFile file;
        CFileException error;
        if (!file.Open(name.c_str(), CFile::modeRead | CFile::shareDenyNone, &error)) {
            AfxMessageBox(afxtext::cannotOpen(name, error.m_lOsError).c_str(),
                          MB_OK | MB_ICONERROR);
            return FALSE;
        }
        // The file as it was before a byte of it was read, for the next save to compare.
        const afx::FileStamp stamp = afx::stampOf(file.handle());
        // Made before the contents go: nothing between here and Serialize may fail.
        CArchive archive(&file, CArchive::load);
        DeleteContents();
        SetModifiedFlag(TRUE); // dirty while loading: a failure leaves no pretence of the old text
        try {
            // Every file, an empty one too, goes to Serialize: the document decides what no bytes
            // mean.
            {
                afx::LongWork reading(afx::tr("progress", L"Reading"), name);
                Serialize(archive);
            }
            file.Close();
        } catch (const CFileException& e) {
            file.Abort();
            DeleteContents();
            // Stopped by the user, who needs no message about it.
            if (e.m_lOsError == ECANCELED) return FALSE;
            AfxMessageBox(afxtext::readError(name, e.m_lOsError).c_str(), MB_OK | MB_ICONERROR);
            return FALSE;
        } catch (const std::exception&) {
            file.Abort();
            DeleteContents();
            AfxMessageBox(afxtext::failedToOpen(name).c_str(), MB_OK | MB_ICONERROR);
            return FALSE;
        }
        SetModifiedFlag(FALSE);
        rememberFileOnDisk(stamp, name);
        return TRUE;
    };
    try {
        return open();
    } catch (const std::bad_alloc&) {
        // Copying the name, converting the path or making a message ran out of memory; the
        // document's text is still the old one (Serialize reads aside).
        AfxMessageBox(afx::tr("message", L"There is not enough memory to open the file."),
                      MB_OK | MB_ICONERROR);
        return FALSE;
    }
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    const CString title = title_.empty() ? CString(afx::tr("title", afxtext::untitled)) : title_;
    switch (AfxMessageBox(afxtext::askToSave(title).c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*) {
    return IsModified() ? SaveModified() : TRUE;
}

void CDocument::OnCloseDocument() {
    CFrameWnd* frame = view_ ? view_->GetParentFrame() : nullptr;
    // The frame takes the view with it.
    if (frame) frame->DestroyWindow();
    DeleteContents();
    delete this;
}

void CDocument::SetTitle(const wchar_t* title) {
    title_ = title ? title : L"";
    ++titleChanges_;
    if (CFrameWnd* frame = view_ ? view_->GetParentFrame() : nullptr) frame->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const wchar_t* path, BOOL addToRecentFiles) {
    recordPath(path, addToRecentFiles != FALSE, true);
}

void CDocument::recordPath(const wchar_t* path, bool addToRecentFiles, bool retitle) {
    path_ = fullPathOf(path ? path : L"");
    if (retitle) SetTitle(fileNameOf(path_).c_str());
    if (addToRecentFiles)
        if (CWinApp* app = AfxGetApp()) app->AddToRecentFileList(path_.c_str());
}

void CDocument::UpdateAllViews(CView* sender) {
    if (view_ && view_ != sender) view_->OnUpdate(sender, 0);
}

BOOL CDocument::OnCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandEntry framework[] = {
        {ID_FILE_SAVE, command<&CDocument::OnFileSave>, nullptr},
        {ID_FILE_SAVE_AS, command<&CDocument::OnFileSaveAs>, nullptr},
        {0, nullptr, nullptr},
    };
    if (dispatchOwnCommand(id, ui)) return TRUE;
    return dispatchTable(framework, id, ui);
}

void CDocument::OnFileSave() {
    DoFileSave();
}
void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}

BOOL CDocument::DoFileSave() {
    // A file the user may not write is saved under a new name, not replaced behind their back.
    const std::string bytes = toFileSystemPath(path_);
    if (path_.empty() || (::access(bytes.c_str(), F_OK) == 0 && ::access(bytes.c_str(), W_OK) != 0))
        return DoSave(nullptr);
    return DoSave(path_.c_str());
}

BOOL CDocument::DoSave(const wchar_t* path, BOOL replace) {
    CString name = path ? path : L"";
    if (name.empty()) {
        name = path_.empty() ? title_ : path_;
        // A title is not a path: keep what can be a file name of it.
        if (path_.empty()) std::erase(name, L'/');
        CString extension;
        if (template_ && template_->GetDocString(extension, CDocTemplate::filterExt) &&
            !extension.empty() && !name.empty() && fileNameOf(name).find(L'.') == CString::npos)
            name += extension;
        CWinApp* app = AfxGetApp();
        if (!app ||
            !app->DoPromptFileName(name, afxtext::saveAsTitle,
                                   OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, FALSE, template_))
            return FALSE;
    }
    if (!OnSaveDocument(name.c_str())) return FALSE;
    if (replace) SetPathName(name.c_str());
    return TRUE;
}
