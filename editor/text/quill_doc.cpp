#include "editor/text/quill_doc.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editor/text/read_aside.h"
#include "platform/base/crt.h"
#include "platform/base/emergency_copy.h"
#include "platform/base/file_stamp.h"
#include "platform/base/locale_encoding.h"
#include "platform/base/long_work.h"
#include "platform/base/mentioned_copies.h"
#include "platform/framework/app.h"
#include "platform/framework/translation.h"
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
    // Only "not found" counts: a file that is there but cannot be read is no new text.
    std::error_code ignored;
    if (std::filesystem::status(bytes, ignored).type() != std::filesystem::file_type::not_found)
        return false;
    return std::filesystem::is_directory(bytes.parent_path(), ignored);
}

// Shown in the title beside the path.
const wchar_t* encodingWord(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::utf8:
        return L"UTF-8";
    case TextEncoding::utf8WithMark:
        return afx::tr("title", L"UTF-8 with BOM");
    case TextEncoding::cp1251:
        return nullptr;
    case TextEncoding::utf16leWithoutMark:
        return afx::tr("title", L"UTF-16 LE without BOM");
    default:
        break;
    }
    return encodingName(encoding);
}

CString lineNumber(std::int64_t line) {
    return std::to_wstring(line + 1);
}

// The paragraphs of the notice after a load, each about one thing the load found; empty when
// it found nothing of that kind.
using LoadNoticeParagraph = CString (*)(const LoadNotes& notes);

// A paragraph naming a line (from 0; none when below 0) as its %1, and its other arguments.
CString aboutLine(std::int64_t line, const wchar_t* pattern, const CString& more = {}) {
    if (line < 0) return {};
    return afx::formatted(pattern, {lineNumber(line), more});
}

// A UTF-8 file read as its bytes: one with a character code page 1251 lacks, or none at all.
CString encodingNotice(const LoadNotes& notes) {
    if (!isUtf8(notes.meant) && notes.meant != TextEncoding::cp1251) {
        const CString name = encodingWord(notes.meant);
        if (notes.notUtf8)
            return afx::formatted(afx::tr("message", L"This text is not valid %1, so Quill shows "
                                                     L"its bytes as code page 1251 characters, "
                                                     L"and Save writes them as they are."),
                                  {name});
        return aboutLine(notes.unfitLine,
                         afx::tr("message", L"This text is written in %2, but line %1 holds a "
                                            L"character that code page 1251 lacks, so Quill "
                                            L"shows the file's bytes as code page 1251 "
                                            L"characters, and Save writes the bytes as they are."),
                         name);
    }
    if (notes.notUtf8)
        return afx::tr("message", L"This text is not valid UTF-8, so Quill shows its bytes as code "
                                  L"page 1251 characters, and Save writes them as they are.");
    return aboutLine(notes.unfitLine,
                     afx::tr("message", L"This text is written in UTF-8, but line %1 holds a "
                                        L"character that code page 1251 lacks, so Quill shows the "
                                        L"file's bytes as code page 1251 characters. What you type "
                                        L"goes in as UTF-8 bytes, and Save writes the bytes as "
                                        L"they are."));
}

CString nulCutNotice(const LoadNotes& notes) {
    return aboutLine(notes.cutLine,
                     afx::tr("message",
                             L"Line %1 holds a NUL byte: Quill keeps a line only up to "
                             L"its first NUL, so the rest of that line (and of any later "
                             L"line with a NUL) was not read. Save would write the text "
                             L"without those bytes."));
}

CString ctrlZEndNotice(const LoadNotes& notes) {
    const CString unread =
        notes.bytesNotRead > 1
            ? afx::trn(
                  "message",
                  L"the last %n bytes of the file, from that byte on, were not read. Save "
                  L"would write the text without them.",
                  int(std::min<std::int64_t>(notes.bytesNotRead, std::numeric_limits<int>::max())))
        : notes.bytesNotRead == 1
            ? CString(afx::tr("message", L"that byte, the last of the file, was not read. Save "
                                         L"would write the text without it."))
            : CString(afx::tr("message", L"the rest of the file was not read. Save would write "
                                         L"the text without it."));
    return aboutLine(notes.ctrlZLine,
                     afx::tr("message", L"Line %1 holds a byte 26 (Control+Z), where the Open "
                                        L"command stops reading a file: %2"),
                     unread);
}

// The copies, a line each; a long list would push the box off the screen, so the rest are
// named by the state folder (or the copies' own folder, when they are not in it).
CString listOfCopies(const std::vector<CString>& copies, const char* stateFolder) {
    constexpr std::size_t mostNamed = 10;
    CString text;
    for (std::size_t i = 0; i < copies.size() && i < mostNamed; ++i)
        text += L"\n" + copies[i];
    if (copies.size() <= mostNamed) return text;
    const CString state = fromFileSystemPath(afx::stateFolderPath(stateFolder));
    const CString last = copies[mostNamed];
    const CString folder =
        last.starts_with(state + L"/") ? state : last.substr(0, last.find_last_of(L'/') + 1);
    return text + afx::formatted(
                      afx::trn("message", L"\nand %n more in %1.", int(copies.size() - mostNamed)),
                      {folder});
}

CString tabNotice(const LoadNotes& notes) {
    return aboutLine(notes.tabLine,
                     afx::tr("message",
                             L"Line %1 holds a tab: Quill shows tabs as spaces up to the "
                             L"next stop of 8, and Save writes those spaces, so a file "
                             L"that needs its tabs (a Makefile, a table of "
                             L"tab-separated values) would change."));
}

constexpr LoadNoticeParagraph loadNoticeParagraphs[] = {
    encodingNotice,
    nulCutNotice,
    ctrlZEndNotice,
    tabNotice,
};

// The single-byte code page whose bytes a load kept because code page 1251 lacks a character.
TextEncoding keptBytesFor(const LoadNotes& notes) {
    if (notes.unfitLine < 0 || bytesKeptFor(notes.meant) == TextBytes::codePage1251)
        return TextEncoding::cp1251;
    return notes.meant;
}

} // namespace

const wchar_t* encodingName(TextEncoding encoding) {
    return afx::tr("encoding", untranslatedName(encoding));
}

TextBytes CQuillDoc::textBytes() const {
    if (keptAsUtf8Bytes) return TextBytes::utf8;
    return bytesKeptFor(keptBytesOf);
}

EncodingChoice CQuillDoc::readAgainAs() const {
    if (keptBytesOf != TextEncoding::cp1251) return choiceFor(keptBytesOf);
    if (encoding == TextEncoding::cp1251 || isUtf8(encoding)) return EncodingChoice::detect;
    return choiceFor(encoding);
}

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
    SetTitle(afx::tr("title", L"Noname"));
    return TRUE;
}

void CQuillDoc::textStartedAnew() {
    edits.forget();
    textChanged = textSaved = hasFileName = false;
    forgetFileOnDisk();
    encoding = encodingOfNewTexts();
    lineEnds = LineEnds::crlf;
    keptAsUtf8Bytes = false;
    keptBytesOf = TextEncoding::cp1251;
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
    keptAsUtf8Bytes = notes.unfitLine >= 0 && isUtf8(notes.meant);
    keptBytesOf = keptBytesFor(notes);
    loadNotes = notes;
}

namespace {

// What the document knows of its text's file beside the lines (its encoding, line ends, the
// bytes it keeps, the notes of its reading): a reload changes it, and its undo must bring the
// old back with the old lines, or a Save would write the old bytes in the new encoding.
class FileFacts final : public TextCompanion {
public:
    explicit FileFacts(CQuillDoc& doc)
        : doc_(doc), encoding_(doc.encoding), lineEnds_(doc.lineEnds),
          keptAsUtf8Bytes_(doc.keptAsUtf8Bytes), keptBytesOf_(doc.keptBytesOf),
          loadNotes_(doc.loadNotes) {}

    void exchange() noexcept override {
        std::swap(doc_.encoding, encoding_);
        std::swap(doc_.lineEnds, lineEnds_);
        std::swap(doc_.keptAsUtf8Bytes, keptAsUtf8Bytes_);
        std::swap(doc_.keptBytesOf, keptBytesOf_);
        std::swap(doc_.loadNotes, loadNotes_);
    }

private:
    CQuillDoc& doc_;
    TextEncoding encoding_;
    LineEnds lineEnds_;
    bool keptAsUtf8Bytes_;
    TextEncoding keptBytesOf_;
    LoadNotes loadNotes_;
};

} // namespace

void CQuillDoc::textReloaded(TextList& text, const LoadNotes& notes, TextPlace caretBefore,
                             TextPlace caretAfter) {
    {
        TextEdits::Step step(edits, EditKind::other, caretBefore);
        edits.replaceText(text, std::make_unique<FileFacts>(*this));
        step.done(caretAfter);
    }
    edits.markSaved();
    edits.breakRun();
    textChanged = false;
    encoding = notes.asciiOnly ? encodingOfNewTexts() : notes.encoding;
    lineEnds = notes.lineEnds;
    keptAsUtf8Bytes = notes.unfitLine >= 0 && isUtf8(notes.meant);
    keptBytesOf = keptBytesFor(notes);
    loadNotes = notes;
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
    // An undone or redone reload brought its encoding back, which the title names.
    if (change.wholeText && change.placesCaret && hasFileName) {
        try {
            SetTitle(titleFor(pathName).c_str());
        } catch (const std::bad_alloc&) {
        }
    }
    if (auto* watcher = dynamic_cast<TextWatcher*>(view())) watcher->onTextChange(change);
}

void CQuillDoc::textWritten(const wchar_t* path, TextEncoding written) {
    textWritten(path);
    encoding = written;
    // Encoded, the bytes became characters of a UTF-8 file of their own.
    if (written != TextEncoding::cp1251) {
        keptAsUtf8Bytes = false;
        keptBytesOf = TextEncoding::cp1251;
    }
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
                return notes.notReadable ? ReadFailure::notText : ReadFailure::none;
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
                             failed == ReadFailure::noMemory  ? ENOMEM
                             : failed == ReadFailure::notText ? EILSEQ
                                                              : EFBIG);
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

namespace {

// What the command line whose file is being opened asks of it; none for any other open.
std::optional<CommandLineRequest> commandLineRequest() {
    auto* requests = dynamic_cast<CommandLineRequests*>(AfxGetApp());
    return requests ? requests->takeCommandLineRequest() : std::nullopt;
}

} // namespace

BOOL CQuillDoc::OnOpenDocument(const wchar_t* path) {
    const std::optional<CommandLineRequest> request = commandLineRequest();
    const std::optional<LineEnds> ends = request ? request->ends : std::nullopt;
    if (request) {
        // As every editor does: the text of a file yet to be made, saved there without asking.
        // This is the start, so there is no text of the user's to keep.
        if (request->mayBeMissing && path && *path) {
            try {
                const CString named = fullPathOf(path);
                if (isMissingInFolder(named)) {
                    lines.clear();
                    textStartedAnew();
                    if (request->choice != EncodingChoice::detect)
                        encoding = encodingChosen(request->choice);
                    if (ends) lineEnds = *ends;
                    splitPath(named.c_str());
                    // A file another program makes there meanwhile is not written over unasked.
                    rememberFileOnDisk(afx::absentFile(), pathName);
                    SetTitle(titleFor(pathName).c_str());
                    return TRUE;
                }
            } catch (const std::bad_alloc&) {
                AfxMessageBox(afx::tr("message", L"There is not enough memory to open the file."),
                              MB_OK | MB_ICONERROR);
                return FALSE;
            }
        }
        nextLoadChoice_ = request->choice;
    }
    const BOOL opened = CDocument::OnOpenDocument(path);
    nextLoadChoice_ = EncodingChoice::detect;
    if (!opened) return FALSE;
    if (ends) lineEnds = *ends;
    // Told once the view shows the new text, not over the old one.
    noticesDue_ = true;
    return TRUE;
}

CString CQuillDoc::titleFor(const CString& path) const {
    // What sets the text apart follows the path in one pair of brackets: "PATH (UTF-8,
    // read-only)".
    CString words;
    if (const wchar_t* word = encodingWord(encoding)) words = word;
    if (afx::isReadOnlyFile(path)) {
        if (!words.empty()) words += L", ";
        words += afx::tr("title", L"read-only");
    }
    return words.empty() ? path : path + L" (" + words + L")";
}

void CQuillDoc::tellLoadNotices() {
    const LoadNotes notes = loadNotes;
    loadNotes = {};
    try {
        CString text;
        for (const LoadNoticeParagraph paragraph : loadNoticeParagraphs) {
            const CString told = paragraph(notes);
            if (told.empty()) continue;
            if (!text.empty()) text += L"\n\n";
            text += told;
        }
        if (!text.empty()) AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    } catch (const std::bad_alloc&) {
        // The text is open: only the notice is lost.
    } catch (const std::length_error&) {
    }
}

void CQuillDoc::tellOfCopiesBeside() const {
    try {
        const std::vector<CString> newer = afx::newerEmergencyCopies(pathName);
        const std::vector<CString> safety = afx::safetyCopiesBeside(pathName);
        CString text;
        if (!newer.empty())
            text = (newer.size() == 1
                        ? afx::tr("message", L"Quill was ended before changes to this text were "
                                             L"saved. They were kept in a copy that is newer than "
                                             L"the text:")
                        : afx::tr("message", L"Quill was ended before changes to this text were "
                                             L"saved. They were kept in copies that are newer than "
                                             L"the text, the newest first:")) +
                   listOfCopies(newer, copiesFolder);
        if (!safety.empty()) {
            if (!text.empty()) text += L"\n\n";
            text += (safety.size() == 1
                         ? afx::tr("message", L"Quill was ended while it wrote this text's file in "
                                              L"place, so the file may hold part of the new text "
                                              L"and part of the old. Its old contents are kept "
                                              L"whole in a copy:")
                         : afx::tr("message", L"Quill was ended while it wrote this text's file in "
                                              L"place, so the file may hold part of the new text "
                                              L"and part of the old. Its old contents are kept "
                                              L"whole in copies, the newest first:")) +
                    listOfCopies(safety, copiesFolder);
        }
        if (!text.empty()) AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    } catch (const std::bad_alloc&) {
        // The text is open: only the notice is lost.
    } catch (const std::length_error&) {
    }
}

void CQuillDoc::tellOfKeptCopies() {
    try {
        const std::vector<CString> copies = afx::takeUnmentionedCopies(copiesFolder);
        std::vector<CString> texts, oldContents;
        for (const CString& copy : copies)
            (afx::isSafetyCopy(copy) ? oldContents : texts).push_back(copy);
        CString text;
        if (!texts.empty())
            text = (texts.size() == 1
                        ? afx::tr("message", L"Quill was ended before a text was saved. It was "
                                             L"kept in a copy:")
                        : afx::tr("message", L"Quill was ended before texts were saved. They were "
                                             L"kept in copies, the newest first:")) +
                   listOfCopies(texts, copiesFolder);
        if (!oldContents.empty()) {
            if (!text.empty()) text += L"\n\n";
            text += (oldContents.size() == 1
                         ? afx::tr("message", L"Quill was ended while it wrote a file with "
                                              L"several names in place, so that file may hold "
                                              L"part of a new text and part of the old. The old "
                                              L"contents are kept whole in a copy named after the "
                                              L"file:")
                         : afx::tr("message", L"Quill was ended while it wrote a file with "
                                              L"several names in place, so that file may hold "
                                              L"part of a new text and part of the old. The old "
                                              L"contents are kept whole in copies named after the "
                                              L"files, the newest first:")) +
                    listOfCopies(oldContents, copiesFolder);
        }
        if (!text.empty()) AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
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
