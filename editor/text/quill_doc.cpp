#include "editor/text/quill_doc.h"

#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/crt.h"
#include "platform/base/emergency_copy.h"
#include "platform/base/long_work.h"
#include "platform/base/mentioned_copies.h"
#include "platform/framework/app.h"

namespace {

// Line lengths and counts are 32-bit: a larger file is refused before a byte is read, as the
// Open command refuses it, instead of after gigabytes of it were taken into memory.
void refuseOversizeFile(const CFile& file) {
    if (file.GetLength() > std::uint64_t(INT32_MAX))
        throw CFileException(CFileException::genericException, EFBIG);
}

} // namespace

const CRuntimeClass* CQuillDoc::runtimeClass() {
    return CRuntimeClass::of<CQuillDoc>("CQuillDoc");
}

CQuillDoc::~CQuillDoc() = default;

BOOL CQuillDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    lines.clear();
    textStartedAnew();
    pathName.clear();
    folderName.clear();
    fileName.clear();
    SetTitle(L"Noname");
    return TRUE;
}

void CQuillDoc::textStartedAnew() {
    textChanged = textSaved = hasFileName = false;
    forgetFileOnDisk();
}

void CQuillDoc::textLoaded(const wchar_t* path) {
    splitPath(path);
    textChanged = textSaved = false;
}

void CQuillDoc::textWritten(const wchar_t* path) {
    if (path) splitPath(path);
    textChanged = false;
    textSaved = true;
}

void CQuillDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        afx::LongWork* work = afx::LongWork::current();
        if (lines.save(archive.GetFile(), work ? work->progress() : ByteProgress{})) textWritten();
        return;
    }
    // Read aside and take the text over only once the whole file is in: a read error, a text
    // beyond the 32-bit sizes or exhausted memory leaves the old text, its path and its flags
    // as they were. Each reaches the framework as a file error naming its cause, and the
    // framework's modified flag, set for the time of the load, is cleared on the way: the old
    // text is still here, and the framework must not start a new one in its place.
    CFile* file = archive.GetFile();
    if (!file) return;
    TextList loaded;
    loaded.tabSize = lines.tabSize;
    try {
        refuseOversizeFile(*file);
        afx::LongWork* work = afx::LongWork::current();
        loaded.load(file, work ? work->progress() : ByteProgress{});
        splitPath(archive.m_strFileName.c_str());
    } catch (const CFileException&) {
        SetModifiedFlag(FALSE);
        throw;
    } catch (const std::bad_alloc&) {
        SetModifiedFlag(FALSE);
        throw CFileException(CFileException::genericException, ENOMEM);
    } catch (const std::length_error&) {
        SetModifiedFlag(FALSE);
        throw CFileException(CFileException::genericException, EFBIG);
    } catch (const LoadCancelled&) {
        // The user stopped it: the framework says nothing and keeps the old text.
        SetModifiedFlag(FALSE);
        throw CFileException(CFileException::none, ECANCELED);
    }
    lines.swap(loaded);
    textChanged = textSaved = false;
    // The text is taken over: from here on no failure may reach the framework, which would
    // then take the load for failed. Without memory for the title, it titles the document
    // with the file's name itself.
    try {
        SetTitle(archive.m_strFileName.c_str());
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

BOOL CQuillDoc::OnOpenDocument(const wchar_t* path) {
    if (!CDocument::OnOpenDocument(path)) return FALSE;
    // Told once the view shows the new text, not over the old one.
    copyNoticeDue = true;
    return TRUE;
}

void CQuillDoc::tellOfNewerEmergencyCopy() const {
    try {
        const CString copy = afx::newerEmergencyCopy(pathName);
        if (copy.empty()) return;
        const CString text = L"Quill was ended before changes to this text were saved. They were "
                             L"kept in a copy that is newer than the text:\n" +
                             copy;
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    } catch (const std::bad_alloc&) {
        // The text is open: only the notice is lost.
    } catch (const std::length_error&) {
    }
}

void CQuillDoc::tellOfKeptCopies() {
    // A long list would push the box off the screen: the rest are named by their folder.
    constexpr std::size_t mostNamed = 10;
    try {
        const std::vector<CString> copies = afx::takeUnmentionedCopies(copiesFolder);
        if (copies.empty()) return;
        CString text = copies.size() == 1
                           ? L"Quill was ended before a text was saved. It was kept in a copy:"
                           : L"Quill was ended before texts were saved. They were kept in "
                             L"copies, the newest first:";
        for (std::size_t i = 0; i < copies.size() && i < mostNamed; ++i)
            text += L"\n" + copies[i];
        if (copies.size() > mostNamed)
            text += L"\nand " + std::to_wstring(copies.size() - mostNamed) + L" more in " +
                    fromFileSystemPath(afx::stateFolderPath(copiesFolder)) + L".";
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void CQuillDoc::splitPath(const wchar_t* path) {
    // Built aside and swapped in: a path cut short by exhausted memory would send the next
    // save to some other file, so the path is recorded whole or not at all.
    CString full = path ? path : L"";
    CString folder, name;
    const auto separator = full.find_last_of(L"\\/");
    if (separator == CString::npos) {
        name = full;
    } else {
        folder = full.substr(0, separator + 1);
        name = full.substr(separator + 1);
    }
    pathName.swap(full);
    folderName.swap(folder);
    fileName.swap(name);
    hasFileName = true;
}

// -- The file commands' block: the framework asks here before it replaces the text.
BOOL CQuillDoc::SaveModified() {
    if (!textChanged || !askBeforeReplacing) return TRUE;
    return askBeforeReplacing(*this) ? TRUE : FALSE;
}
