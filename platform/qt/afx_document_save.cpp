// Saving a document without ever damaging the file on disk: Serialize writes through the
// platform's replaceFile, into a new file that is synced and then renamed over the old one.

#include "platform/framework/document.h"

#include <cerrno>
#include <exception>

#include "platform/base/long_work.h"
#include "platform/base/replace_file.h"
#include "platform/framework/app.h"
#include "platform/framework/framework_text.h"

BOOL CDocument::OnSaveDocument(const wchar_t* path) {
    const CString name = path ? path : L"";
    int error = ENOENT;
    if (!name.empty()) {
        afx::LongWork writing(L"Writing", name);
        error = afx::replaceFile(name, [&](CFile& file) {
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
        });
    }
    // Stopped by the user: the file on disk is as it was, and that needs no message.
    if (error == ECANCELED) return FALSE;
    if (error < 0) {
        AfxMessageBox(afxtext::failedToSave(name).c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (error > 0) {
        AfxMessageBox(afxtext::cannotSave(name, error).c_str(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
