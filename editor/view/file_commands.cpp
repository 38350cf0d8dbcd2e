// FileCommands: New, Open, Save, Save As and Quit, and the save query they ask.

#include "editor/view/file_commands.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>

#include "editor/files/open_file.h"
#include "editor/files/safe_save.h"
#include "editor/view/command_guard.h"
#include "editor/view/modal_command.h"
#include "editor/view/quill_view.h"
#include "editor/view/save_over_changes.h"
#include "editor/view/save_query_dlg.h"
#include "editor/view/unwritable_text.h"
#include "platform/framework/app.h"
#include "platform/framework/filedialog.h"
#include "platform/framework/frame.h"
#include "platform/framework/framework_text.h"
#include "platform/framework/ids.h"
#include "platform/framework/translation.h"

namespace {

// One pair, description and pattern, each ended by a NUL, then the NUL that ends the list.
constexpr wchar_t textFilesFilter[18] = L"Text files\0*.*\0\0\0";
// Save As offers each encoding with each kind of line end as a type of file, in this order; the
// type shown first is the text's own. The file dialog shows the descriptions in the user's
// language. (The UTF-8 rows keep a text's mark, or its lack of one; UTF-16 LE its lack of one.)
struct SaveType {
    const wchar_t* description;
    TextEncoding encoding;
    LineEnds ends;
};
constexpr SaveType saveTypes[] = {
    {afx::shownText("filter", L"Text files"), TextEncoding::cp1251, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in UTF-8"), TextEncoding::utf8, LineEnds::crlf},
    {afx::shownText("filter", L"Text files, LF line ends"), TextEncoding::cp1251, LineEnds::lf},
    {afx::shownText("filter", L"Text files in UTF-8, LF line ends"), TextEncoding::utf8,
     LineEnds::lf},
    {afx::shownText("filter", L"Text files in KOI8-R"), TextEncoding::koi8r, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in KOI8-R, LF line ends"), TextEncoding::koi8r,
     LineEnds::lf},
    {afx::shownText("filter", L"Text files in KOI8-U"), TextEncoding::koi8u, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in KOI8-U, LF line ends"), TextEncoding::koi8u,
     LineEnds::lf},
    {afx::shownText("filter", L"Text files in CP866"), TextEncoding::cp866, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in CP866, LF line ends"), TextEncoding::cp866,
     LineEnds::lf},
    {afx::shownText("filter", L"Text files in ISO-8859-5"), TextEncoding::iso88595, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in ISO-8859-5, LF line ends"), TextEncoding::iso88595,
     LineEnds::lf},
    {afx::shownText("filter", L"Text files in Mac Cyrillic"), TextEncoding::macCyrillic,
     LineEnds::crlf},
    {afx::shownText("filter", L"Text files in Mac Cyrillic, LF line ends"),
     TextEncoding::macCyrillic, LineEnds::lf},
    {afx::shownText("filter", L"Text files in UTF-16 LE"), TextEncoding::utf16le, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in UTF-16 LE, LF line ends"), TextEncoding::utf16le,
     LineEnds::lf},
    {afx::shownText("filter", L"Text files in UTF-16 BE"), TextEncoding::utf16be, LineEnds::crlf},
    {afx::shownText("filter", L"Text files in UTF-16 BE, LF line ends"), TextEncoding::utf16be,
     LineEnds::lf},
};

// The dialog's filter for the types: description and pattern, each ended by a NUL, then the
// NUL that ends the list.
std::wstring saveFilter() {
    std::wstring filter;
    for (const SaveType& type : saveTypes) {
        filter += type.description;
        filter += L'\0';
        filter += L"*.*";
        filter += L'\0';
    }
    return filter + L'\0';
}

// The type (from 1, as the dialog counts) of the text as it is.
DWORD ownSaveType(const CQuillDoc& doc) {
    const TextEncoding plain = doc.encoding == TextEncoding::utf8WithMark ? TextEncoding::utf8
                               : doc.encoding == TextEncoding::utf16leWithoutMark
                                   ? TextEncoding::utf16le
                                   : doc.encoding;
    for (std::size_t i = 0; i < std::size(saveTypes); ++i)
        if (saveTypes[i].encoding == plain && saveTypes[i].ends == doc.lineEnds)
            return DWORD(i + 1);
    return 1;
}

constexpr DWORD fileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr int nameBufferSize = 1024;
constexpr int longestName = nameBufferSize - 2;

template <std::size_t size> struct Filter {
    wchar_t text[size];
    explicit Filter(const wchar_t (&filter)[size]) { std::copy(filter, filter + size, text); }
};

void copyName(wchar_t (&buffer)[nameBufferSize], const CString& name) {
    std::wcsncpy(buffer, name.c_str(), longestName);
    buffer[longestName] = L'\0';
}

void showMessage(CQuillView& view, const wchar_t* text, const wchar_t* detail = nullptr) {
    ModalCommand waiting(view);
    AfxMessageBox(text, MB_OK, 0, detail);
}

// What goes under a failed save's message: which file, the system's reason, and what became
// of the old contents of a file rewritten in place.
CString saveFailure(const CString& path, int error, const afx::ReplaceReport& report) {
    const CString oldBytes = afxtext::oldBytesNote(report);
    const CString written =
        error != 0 ? afx::formatted(afx::tr("message", L"Could not write %1: %2."),
                                    {path, systemReason(error)})
                   : afx::formatted(afx::tr("message", L"Could not write %1."), {path});
    return written + (oldBytes.empty() ? CString() : L" " + oldBytes);
}

// A stopped save that had begun to rewrite a file in place says what became of it; any other
// stopped save left the file untouched, which needs no word.
void tellStoppedSave(CQuillView& view, const CString& path, const afx::ReplaceReport& report) {
    const CString stopped = afxtext::stoppedRewriteNote(path, report);
    if (!stopped.empty()) showMessage(view, afxtext::saveStopped(), stopped.c_str());
}

// A UTF-8 file kept as its bytes, to be saved as UTF-8: encoded, each byte would become a
// character of its own. Asks which the user means; the encoding to write, or none (cancelled).
std::optional<TextEncoding> askHowToWriteUtf8Bytes(CQuillView& view) {
    ModalCommand waiting(view);
    const int answer = AfxMessageBox(
        afx::tr("message", L"This text is a UTF-8 file shown as its bytes. Written as UTF-8, each "
                           L"of those bytes would be encoded a second time, and every character "
                           L"beyond ASCII would become two or more others."),
        MB_YESNOCANCEL | MB_ICONWARNING, 0,
        afx::tr("message", L"Yes writes the bytes as they are, so the file stays the UTF-8 it "
                           L"was. No encodes them again. Cancel writes nothing."));
    if (answer == IDYES) return TextEncoding::cp1251;
    if (answer == IDNO) return TextEncoding::utf8;
    return std::nullopt;
}

// The same for a file of another single-byte code page kept as its bytes, to be saved in an
// encoding of its own: each byte would be converted as the code page 1251 character it shows.
std::optional<TextEncoding> askHowToWriteKeptBytes(CQuillView& view, TextEncoding kept,
                                                   TextEncoding target) {
    const CString question = afx::formatted(
        afx::tr("message", L"This text is a %1 file shown as its bytes. Written as %2, each of "
                           L"those bytes would be converted as the code page 1251 character it "
                           L"shows, and every character beyond ASCII would become another."),
        {encodingName(kept), encodingName(target)});
    const CString answers = afx::formatted(
        afx::tr("message", L"Yes writes the bytes as they are, so the file stays the %1 it was. "
                           L"No converts them. Cancel writes nothing."),
        {encodingName(kept)});
    ModalCommand waiting(view);
    const int answer =
        AfxMessageBox(question.c_str(), MB_YESNOCANCEL | MB_ICONWARNING, 0, answers.c_str());
    if (answer == IDYES) return TextEncoding::cp1251;
    if (answer == IDNO) return target;
    return std::nullopt;
}

} // namespace

// Each command is guarded: one that runs out of memory says so instead of ending the program.
void FileCommands::newText() {
    guardCommand(view_, [this] {
        CQuillDoc* doc = view_.GetDocument();
        if (!doc || !querySave(YesRuns::save)) return;
        view_.startAtTop();
        doc->lines.clear();
        doc->textStartedAnew();
        doc->SetTitle(afx::tr("title", L"NoName"));
        view_.InvalidateRect(nullptr, TRUE);
        view_.accessible_.textReplaced();
    });
}

void FileCommands::open() {
    guardCommand(view_, [this] {
        CQuillDoc* doc = view_.GetDocument();
        if (!doc || !querySave(YesRuns::saveAs)) return;
        Filter filter(textFilesFilter);
        CFileDialog dialog(TRUE, nullptr, nullptr, fileDialogFlags, nullptr, nullptr, 0, TRUE);
        OPENFILENAME& ofn = dialog.GetOFN();
        ofn.lpstrFilter = filter.text;
        ofn.lpstrTitle = afx::shownText("title", L"Open a file with plain text");
        if (doc->hasFileName) ofn.lpstrInitialDir = doc->folderName.c_str();
        {
            ModalCommand waiting(view_);
            if (dialog.DoModal() != IDOK) return;
        }
        const CString path = dialog.GetPathName();
        // The file is read beside the text and taken over only once it is whole: a failure
        // leaves the text, its path, its flags and the view as they were, so that a later Save
        // cannot put part of a text over the old file.
        CString reason;
        if (!readTextFile(path, *doc, &reason)) {
            if (reason.empty()) return; // stopped by the user
            showMessage(
                view_,
                afx::formatted(afx::tr("message", L"Cannot open %1: %2."), {path, reason}).c_str());
            return;
        }
        view_.startAtTop();
        view_.InvalidateRect(nullptr, TRUE);
        const CString title = doc->titleFor(doc->pathName);
        doc->SetTitle(title.c_str());
        view_.accessible_.textReplaced();
        AfxGetApp()->AddToRecentFileList(doc->pathName.c_str());
        if (CWnd* parent = view_.GetParent()) {
            parent->SetWindowText(title.c_str());
            if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
                frame->SetMessageText(afx::tr("string", L"Edit a text"));
        }
        view_.PostMessage(CQuillView::WM_LOAD_NOTICES);
    });
}

bool FileCommands::save() {
    bool saved = false;
    guardCommand(view_, [this, &saved] {
        CQuillDoc* doc = view_.GetDocument();
        if (!doc) return;
        if (!doc->hasFileName) {
            saved = saveAs();
            return;
        }
        if (!mayWriteIn(view_, doc->lines, doc->encoding)) return;
        if (!mayWriteOver(view_, doc->pathName)) return;
        afx::ReplaceReport report;
        const bool written =
            saveTextFile(doc->lines, doc->pathName, doc->encoding, doc->lineEnds, &report);
        const int error = written ? 0 : errno;
        rememberWrittenFile(*doc, report, doc->pathName);
        if (!written) {
            if (error == ECANCELED) { // stopped by the user: the file is as it was
                tellStoppedSave(view_, doc->pathName, report);
                return;
            }
            showMessage(view_, afx::tr("message", L"Could not save a text."),
                        saveFailure(doc->pathName, error, report).c_str());
            return;
        }
        doc->textWritten();
        saved = true;
    });
    return saved;
}

bool FileCommands::saveAs() {
    bool saved = false;
    guardCommand(view_, [this, &saved] {
        CQuillDoc* doc = view_.GetDocument();
        if (!doc) return;
        wchar_t file[nameBufferSize] = {};
        wchar_t folder[nameBufferSize] = {};
        if (doc->hasFileName) {
            copyName(file, doc->fileName);
            copyName(folder, doc->folderName);
        }
        const std::wstring filter = saveFilter();
        CFileDialog dialog(FALSE, L"", nullptr, fileDialogFlags, nullptr, nullptr, 0, TRUE);
        OPENFILENAME& ofn = dialog.GetOFN();
        ofn.lpstrFilter = filter.c_str();
        ofn.nFilterIndex = ownSaveType(*doc);
        ofn.lpstrDefExt = L"";
        ofn.lpstrFile = file;
        ofn.nMaxFile = nameBufferSize;
        ofn.lpstrInitialDir = folder;
        ofn.lpstrTitle = afx::shownText("title", L"Save a text");
        {
            ModalCommand waiting(view_);
            if (dialog.DoModal() != IDOK) return;
        }
        const CString path = dialog.GetPathName();
        const SaveType& type =
            saveTypes[ofn.nFilterIndex >= 1 && ofn.nFilterIndex <= std::size(saveTypes)
                          ? ofn.nFilterIndex - 1
                          : ownSaveType(*doc) - 1];
        // A UTF-8 text keeps its mark, or its lack of one; a UTF-16 LE text its lack of one.
        TextEncoding encoding =
            (type.encoding == TextEncoding::utf8 && doc->encoding == TextEncoding::utf8WithMark) ||
                    (type.encoding == TextEncoding::utf16le &&
                     doc->encoding == TextEncoding::utf16leWithoutMark)
                ? doc->encoding
                : type.encoding;
        if (doc->keptAsUtf8Bytes && encoding != TextEncoding::cp1251) {
            const std::optional<TextEncoding> chosen = askHowToWriteUtf8Bytes(view_);
            if (!chosen) return;
            encoding = *chosen;
        } else if (doc->keptBytesOf != TextEncoding::cp1251 && encoding != TextEncoding::cp1251) {
            const std::optional<TextEncoding> chosen =
                askHowToWriteKeptBytes(view_, doc->keptBytesOf, encoding);
            if (!chosen) return;
            encoding = *chosen;
        }
        if (!mayWriteIn(view_, doc->lines, encoding)) return;
        if (!mayWriteOver(view_, path)) return;
        afx::ReplaceReport report;
        if (!saveTextFile(doc->lines, path, encoding, type.ends, &report)) {
            const int error = errno;
            rememberWrittenFile(*doc, report, path);
            if (error == ECANCELED) {
                tellStoppedSave(view_, path, report);
                return;
            }
            showMessage(view_, afx::tr("message", L"Write error"),
                        saveFailure(path, error, report).c_str());
            return;
        }
        doc->textWritten(path.c_str(), encoding, type.ends);
        rememberWrittenFile(*doc, report, path);
        saved = true;
        doc->SetTitle(doc->titleFor(doc->pathName).c_str());
        // The text is that file's now: the list offers it first, as after Open.
        AfxGetApp()->AddToRecentFileList(doc->pathName.c_str());
    });
    return saved;
}

bool FileCommands::queryBeforeQuit() {
    CQuillDoc* doc = view_.GetDocument();
    if (!doc || !querySave(YesRuns::save)) return false;
    doc->changesDropped();
    return true;
}

void FileCommands::quit() {
    if (!queryBeforeQuit()) return;
    // Inside a modal dialog of another command the frame must outlive it: the close is held
    // until that command has ended.
    if (view_.holdCloseWhileModal()) return;
    if (CWnd* frame = view_.GetParent()) PostMessageW(frame, WM_CLOSE, 0, 0);
}

bool FileCommands::querySave(YesRuns yes) {
    CQuillDoc* doc = view_.GetDocument();
    if (!doc || !doc->textChanged) return true;
    ModalCommand waiting(view_);
    CSaveQueryDlg query;
    const std::intptr_t answer = query.DoModal();
    // Only an explicit No discards the text: a query that could not even be shown (-1) or was
    // ended any other way keeps it, as Cancel does.
    // A Yes whose save did not happen (its dialog cancelled, the file not written) keeps the
    // text as Cancel does: going on would drop the text the user just asked to keep.
    if (answer == IDOK) return yes == YesRuns::save ? save() : saveAs();
    return answer == CSaveQueryDlg::IDNOSAVE;
}

bool FileCommands::queryClose() {
    if (view_.holdCloseWhileModal()) return false;
    return querySave(YesRuns::save);
}

bool FileCommands::askBeforeReplacingText(CQuillDoc& doc) {
    auto* view = dynamic_cast<CQuillView*>(doc.view());
    return !view || view->fileCommands().querySave(YesRuns::saveAs);
}
