// Saving a document without ever damaging the file on disk: Serialize writes through the
// platform's replaceFile, into a new file that is synced and then renamed over the old one.

#include "platform/framework/document.h"
#include "platform/framework/file_watch.h"

#include <cerrno>
#include <exception>
#include <new>
#include <stdexcept>

#include "platform/base/crt.h"
#include "platform/base/long_work.h"
#include "platform/base/replace_file.h"
#include "platform/framework/app.h"
#include "platform/framework/framework_text.h"

namespace {

// The state folder of the program's safety copies: its name in lower case, as its files are.
std::string programFolderName() {
    const CWinApp* app = AfxGetApp();
    std::string name = app ? toFileSystemPath(app->appName()) : std::string();
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

} // namespace

void CDocument::rememberFileOnDisk(const afx::FileStamp& stamp, const CString& path) {
    // Called once a load or a save has succeeded, which exhausted memory must not undo: the
    // file is then forgotten, as a new text's is.
    try {
        fileOnDisk_ = afx::stampNamed(stamp, path);
    } catch (const std::bad_alloc&) {
        fileOnDisk_ = {};
    } catch (const std::length_error&) {
        fileOnDisk_ = {};
    }
    watchFileOnDisk();
}

void CDocument::forgetFileOnDisk() {
    fileOnDisk_ = {};
    watchFileOnDisk();
}

void CDocument::watchFileOnDisk() {
    // The file as remembered is the one told of: a copy without the path, which cannot fail.
    toldOnDisk_ = {};
    toldOnDisk_.known = fileOnDisk_.known;
    toldOnDisk_.device = fileOnDisk_.device;
    toldOnDisk_.inode = fileOnDisk_.inode;
    toldOnDisk_.size = fileOnDisk_.size;
    toldOnDisk_.modified = fileOnDisk_.modified;
    // Without memory for the watch the file is still checked at activation and at the save.
    try {
        if (watch_ && watch_->path() != fileOnDisk_.path)
            watch_->watch(fileOnDisk_.known ? fileOnDisk_.path : std::string());
    } catch (const std::bad_alloc&) {
        watch_.reset();
    } catch (const std::length_error&) {
        watch_.reset();
    }
}

void CDocument::checkFileOnDisk() {
    if (!fileOnDisk_.known) return;
    const afx::FileStamp now = afx::stampAt(fileOnDisk_.path);
    if (afx::sameState(now, toldOnDisk_)) return;
    afx::DiskChange change = afx::DiskChange::none;
    // Without memory for the path's words the next check tells it.
    try {
        change = afx::changeSince(fileOnDisk_, fromFileSystemPath(fileOnDisk_.path));
    } catch (const std::bad_alloc&) {
        return;
    } catch (const std::length_error&) {
        return;
    }
    toldOnDisk_ = now;
    if (change != afx::DiskChange::none) OnFileChangedOnDisk(change);
}

BOOL CDocument::confirmSaveOverChanges(const wchar_t* path) {
    // A text that was never read from, written to or named after a file has nothing to compare.
    if (!fileOnDisk_.known) return TRUE;
    const CString name = path ? path : L"";
    CString question;
    switch (afx::changeSince(fileOnDisk_, name)) {
    case afx::DiskChange::none:
        return TRUE;
    case afx::DiskChange::changed:
        question = afxtext::changedOnDisk(name);
        break;
    case afx::DiskChange::replaced:
        question = afxtext::replacedOnDisk(name);
        break;
    case afx::DiskChange::removed:
        question = afxtext::removedFromDisk(name);
        break;
    case afx::DiskChange::created:
        question = afxtext::createdOnDisk(name);
        break;
    }
    // The file as it is now has been asked about: the watch does not ask of it again.
    toldOnDisk_ = afx::stampAt(fileOnDisk_.path);
    return AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, 0,
                         afx::tr("message", afxtext::saveOverDetail)) == IDYES;
}

BOOL CDocument::OnSaveDocument(const wchar_t* path) {
    const CString name = path ? path : L"";
    if (!name.empty() && !confirmSaveOverChanges(name.c_str())) return FALSE;
    int error = ENOENT;
    const std::string program = programFolderName();
    afx::ReplaceReport report;
    report.program = program.empty() ? nullptr : program.c_str();
    if (!name.empty()) {
        afx::LongWork writing(afx::tr("progress", L"Writing"), name);
        error = afx::replaceFile(
            name,
            [&](CFile& file) {
                CArchive archive(&file, CArchive::store);
                archive.m_strFileName = name;
                try {
                    Serialize(archive);
                } catch (const CFileException& e) {
                    return e.m_lOsError ? int(e.m_lOsError) : EIO;
                } catch (const std::exception&) {
                    return -1;
                }
                return writing.cancelled() ? ECANCELED : 0;
            },
            -1, &report);
    }
    // A failed save that put the old bytes back is remembered only for the document's own file.
    if (report.written.known &&
        (error == 0 || afx::stampNamed(report.written, name).path == fileOnDisk_.path))
        rememberFileOnDisk(report.written, name);
    // Stopped by the user: the file on disk is as it was, which needs a word only when its old
    // bytes had to be put back.
    if (error == ECANCELED) {
        const CString stopped = afxtext::stoppedRewriteNote(name, report);
        if (!stopped.empty())
            AfxMessageBox(afxtext::saveStopped(), MB_OK | MB_ICONINFORMATION, 0, stopped.c_str());
        return FALSE;
    }
    const CString oldBytes = afxtext::oldBytesNote(report);
    if (error < 0) {
        AfxMessageBox(afxtext::failedToSave(name).c_str(), MB_OK | MB_ICONERROR, 0,
                      oldBytes.empty() ? nullptr : oldBytes.c_str());
        return FALSE;
    }
    if (error > 0) {
        AfxMessageBox(afxtext::cannotSave(name, error).c_str(), MB_OK | MB_ICONERROR, 0,
                      oldBytes.empty() ? nullptr : oldBytes.c_str());
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
