#include "editor/text/quill_doc.h"

#include <sys/stat.h> // telling a missing file from one that cannot be read

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/text/read_aside.h"
#include "platform/base/crt.h"
#include "platform/base/emergency_copy.h"
#include "platform/base/locale_encoding.h"
#include "platform/base/long_work.h"
#include "platform/base/mentioned_copies.h"
#include "platform/framework/app.h"
#include "platform/framework/view.h"

namespace {

CString fullPathOf(const CString& path) {
    std::error_code ignored;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(toFileSystemPath(path)), ignored);
    return absolute.empty() ? path : fromFileSystemPath(absolute.lexically_normal().native());
}

// A path that names nothing, in a folder that exists.
bool isMissingInFolder(const CString& path) {
    const std::filesystem::path bytes(toFileSystemPath(path));
    struct stat status {};
    if (::stat(bytes.c_str(), &status) == 0 || errno != ENOENT) return false;
    std::error_code ignored;
    return std::filesystem::is_directory(bytes.parent_path(), ignored);
}

// The file named on the command line, until it is opened.
struct CommandLineFile {
    CString path;
    EncodingChoice choice = EncodingChoice::detect;
    bool mayBeMissing = false;
    std::optional<LineEnds> ends;
};
CommandLineFile& commandLineFile() {
    static CommandLineFile file;
    return file;
}

// Shown in the title beside the path.
const wchar_t* encodingWord(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return L"UTF-8";
    case TextEncoding::utf8WithMark:
        return L"UTF-8 with BOM";
    case TextEncoding::cp1251:
        break;
    }
    return nullptr;
}

CString lineNumber(std::int64_t line) {
    return std::to_wstring(line + 1);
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
    edits.forget();
    textChanged = textSaved = hasFileName = false;
    forgetFileOnDisk();
    encoding = encodingOfNewTexts();
    lineEnds = LineEnds::crlf;
    loadNotes = {};
}

TextEncoding CQuillDoc::encodingOfNewTexts() {
    return afx::localeUsesUtf8() ? TextEncoding::utf8 : TextEncoding::cp1251;
}

void CQuillDoc::textLoaded(const wchar_t* path, TextList& text, const LoadNotes& notes) {
    splitPath(path);
    lines.swap(text);
    edits.forget();
    textChanged = textSaved = false;
    encoding = notes.asciiOnly ? encodingOfNewTexts() : notes.encoding;
    lineEnds = notes.lineEnds;
    loadNotes = notes;
}

void CQuillDoc::textReloaded(TextList& text, const LoadNotes& notes, TextPlace caretBefore,
                             TextPlace caretAfter) {
    {
        TextEdits::Step step(edits, EditKind::other, caretBefore);
        edits.replaceText(text);
        step.done(caretAfter);
    }
    edits.markSaved();
    edits.breakRun();
    textChanged = false;
    encoding = notes.asciiOnly ? encodingOfNewTexts() : notes.encoding;
    lineEnds = notes.lineEnds;
}

void CQuillDoc::textWritten(const wchar_t* path) {
    if (path) splitPath(path);
    edits.markSaved();
    textChanged = false;
    textSaved = true;
}

bool CQuillDoc::undo() {
    const bool done = edits.undo();
    if (done) textChanged = !edits.atSavedState();
    return done;
}

bool CQuillDoc::redo() {
    const bool done = edits.redo();
    if (done) textChanged = !edits.atSavedState();
    return done;
}

void CQuillDoc::onTextChange(const TextChange& change) noexcept {
    textChanged = change.placesCaret ? !edits.atSavedState() : true;
    if (auto* watcher = dynamic_cast<TextWatcher*>(view())) watcher->onTextChange(change);
}

void CQuillDoc::textWritten(const wchar_t* path, TextEncoding written) {
    textWritten(path);
    encoding = written;
}

void CQuillDoc::textWritten(const wchar_t* path, TextEncoding written, LineEnds ends) {
    textWritten(path, written);
    lineEnds = ends;
}

void CQuillDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        afx::LongWork* work = afx::LongWork::current();
        CFile* file = archive.GetFile();
        if (file &&
            saveText(lines, *file, encoding, lineEnds, work ? work->progress() : ByteProgress{}))
            textWritten();
        return;
    }
    // A read error, a text beyond the 32-bit sizes or exhausted memory leaves the old text, its
    // path and its flags as they were (see readAside). Each reaches the framework as a file
    // error naming its cause, and the framework's modified flag, set for the time of the load,
    // is cleared on the way: the old text is still here, and the framework must not start a
    // new one in its place.
    CFile* file = archive.GetFile();
    if (!file) return;
    const EncodingChoice choice = nextLoadChoice_;
    nextLoadChoice_ = EncodingChoice::detect;
    ReadFailure failed = ReadFailure::none;
    try {
        LoadNotes notes;
        failed = readAside(
            lines, std::int64_t(file->GetLength()),
            [&](TextList& aside) {
                afx::LongWork* work = afx::LongWork::current();
                // The framework's file: every byte is text, 26 too.
                notes = loadText(aside, *file, choice, work ? work->progress() : ByteProgress{});
                return ReadFailure::none;
            },
            [&](TextList& aside) { textLoaded(archive.m_strFileName.c_str(), aside, notes); });
    } catch (const CFileException&) {
        SetModifiedFlag(FALSE);
        throw;
    }
    if (failed != ReadFailure::none) {
        SetModifiedFlag(FALSE);
        // The user stopped it: the framework says nothing and keeps the old text.
        if (failed == ReadFailure::cancelled) throw CFileException(CFileException::none, ECANCELED);
        throw CFileException(CFileException::genericException,
                             failed == ReadFailure::noMemory ? ENOMEM : EFBIG);
    }
    // The text is taken over: from here on no failure may reach the framework, which would
    // then take the load for failed. Without memory for the title, it titles the document
    // with the file's name itself.
    try {
        SetTitle(titleFor(archive.m_strFileName).c_str());
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void CQuillDoc::openFromCommandLine(const CString& path, EncodingChoice choice, NamedFor use,
                                    std::optional<LineEnds> ends) {
    commandLineFile() = {path.empty() ? path : fullPathOf(path), choice, use == NamedFor::editing,
                         ends};
}

namespace {

// The request made on the command line for path, taken once; false for any other path (and
// when memory ran out finding out, which then opens the file as any other).
bool takeCommandLineRequest(const wchar_t* path, CommandLineFile& request) noexcept {
    try {
        CommandLineFile& named = commandLineFile();
        if (named.path.empty() || !path || !*path || fullPathOf(path) != named.path) return false;
        request = std::move(named);
        named = {};
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace

BOOL CQuillDoc::OnOpenDocument(const wchar_t* path) {
    CommandLineFile request;
    if (takeCommandLineRequest(path, request)) {
        // As every editor does: the text of a file yet to be made, saved there without asking.
        // This is the start, so there is no text of the user's to keep.
        if (request.mayBeMissing && isMissingInFolder(request.path)) {
            try {
                lines.clear();
                textStartedAnew();
                if (request.choice == EncodingChoice::utf8) encoding = TextEncoding::utf8;
                if (request.choice == EncodingChoice::cp1251) encoding = TextEncoding::cp1251;
                if (request.ends) lineEnds = *request.ends;
                splitPath(request.path.c_str());
                SetTitle(titleFor(pathName).c_str());
                return TRUE;
            } catch (const std::bad_alloc&) {
                AfxMessageBox(L"There is not enough memory to open the file.",
                              MB_OK | MB_ICONERROR);
                return FALSE;
            }
        }
        nextLoadChoice_ = request.choice;
    }
    const BOOL opened = CDocument::OnOpenDocument(path);
    nextLoadChoice_ = EncodingChoice::detect;
    if (!opened) return FALSE;
    if (request.ends) lineEnds = *request.ends;
    // Told once the view shows the new text, not over the old one.
    noticesDue_ = true;
    return TRUE;
}

CString CQuillDoc::titleFor(const CString& path) const {
    const wchar_t* word = encodingWord(encoding);
    return word ? path + L" (" + word + L")" : path;
}

void CQuillDoc::tellLoadNotices() {
    const LoadNotes notes = loadNotes;
    loadNotes = {};
    try {
        CString text;
        if (notes.unfitLine >= 0)
            text += L"This text is written in UTF-8, but line " + lineNumber(notes.unfitLine) +
                    L" holds a character that code page 1251 lacks, so Quill shows the file's "
                    L"bytes as code page 1251 characters. What you type goes in as code page "
                    L"1251 bytes, and Save writes the bytes as they are.";
        if (notes.notUtf8)
            text += L"This text is not valid UTF-8, so Quill shows its bytes as code page 1251 "
                    L"characters, and Save writes them as they are.";
        if (notes.cutLine >= 0) {
            if (!text.empty()) text += L"\n\n";
            text += L"Line " + lineNumber(notes.cutLine) +
                    L" holds a NUL byte: Quill keeps a line only up to its first NUL, so the "
                    L"rest of that line (and of any later line with a NUL) was not read. Save "
                    L"would write the text without those bytes.";
        }
        if (notes.tabLine >= 0)
            text += CString(text.empty() ? L"" : L"\n\n") + L"Line " + lineNumber(notes.tabLine) +
                    L" holds a tab: Quill shows tabs as spaces up to the next stop of 8, and Save "
                    L"writes those spaces, so a file that needs its tabs (a Makefile, a table of "
                    L"tab-separated values) would change.";
        if (!text.empty()) AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    } catch (const std::bad_alloc&) {
        // The text is open: only the notice is lost.
    } catch (const std::length_error&) {
    }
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
    if (!textChanged || !askBeforeReplacing_) return TRUE;
    return askBeforeReplacing_(*this) ? TRUE : FALSE;
}
