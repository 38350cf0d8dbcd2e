// Copy, Cut and Paste with nothing selected, as line-based editors have them: Copy and Cut take
// the caret's line and its line end, and cuts in a row gather their lines into one clipboard
// text; the text leaves as Unicode, converted from the line's bytes as drawing converts them.
// Paste puts the clipboard's text in at the caret as if it were typed there, in one undo step.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "editor/view/command_guard.h"
#include "editor/view/pasted_text.h"
#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/base/long_work.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/framework/translation.h"
#include "platform/windows/clipboard.h"

namespace {

// The line's bytes as the screen shows them, and the line end after them.
CString lineAsText(const TextLine& line, int codePage) {
    CString text;
    if (line.length > 0) {
        const int units =
            MultiByteToWideChar(UINT(codePage), MB_PRECOMPOSED, line.text, line.length, nullptr, 0);
        text.resize(std::size_t(std::max(units, 0)));
        if (units > 0)
            MultiByteToWideChar(UINT(codePage), MB_PRECOMPOSED, line.text, line.length, text.data(),
                                units);
    }
    text += L'\n';
    return text;
}

// The line's bytes without its trailing blanks.
std::string_view trimmed(std::string_view bytes) {
    while (!bytes.empty() && isBlankByte(bytes.back()))
        bytes.remove_suffix(1);
    return bytes;
}

// What a long paste shows in the message pane: "Pasting the clipboard's text... 42%".
const wchar_t* pasteName() {
    return afx::tr("progress", L"the clipboard's text");
}

} // namespace

void CQuillView::OnEditCopy() {
    CQuillDoc* doc = GetDocument();
    if (!doc || caret_.caretRow >= doc->lines.count) return;
    const TextLine* line = lineAt(doc->lines, caret_.caretRow);
    afx::setClipboardText(lineAsText(*line, doc->codePage));
}

// The end-of-text row has no line to copy or cut.
void CQuillView::OnUpdateEditCopy(CCmdUI* ui) {
    const CQuillDoc* doc = GetDocument();
    ui->Enable(doc && caret_.caretRow < doc->lines.count);
}

void CQuillView::OnEditCut() {
    CQuillDoc* doc = GetDocument();
    if (!doc || caret_.caretRow >= doc->lines.count) return;
    const bool inRow = cutRun_.open;
    CString piece;
    const bool done = guardCommand(*this, [&] {
        piece = lineAsText(*lineAt(doc->lines, caret_.caretRow), doc->codePage);
        if (inRow) piece = cutRun_.text + piece;
        hideCaret();
        deleteLine();
    });
    if (done) {
        doc->textEdited();
        cutRun_.text = std::move(piece);
        cutRun_.open = true;
        afx::setClipboardText(cutRun_.text);
    }
    revealCaretAfterCommand();
    tellOfDroppedSteps();
}

void CQuillView::OnEditPaste() {
    CQuillDoc* doc = GetDocument();
    if (!doc || !afx::clipboardHasText()) return;
    keepCaretInText();
    PastedText pasted;
    std::int64_t missing = 0;
    bool converted = false; // the clipboard had text, and its conversion was not stopped
    const bool done = guardCommand(*this, [&] {
        const CString name = pasteName(); // the work keeps a reference to it
        afx::LongWork pasting(afx::tr("progress", L"Pasting"), name);
        afx::withClipboardText([&](std::u16string_view text) {
            converted =
                pasted.convert(text, caret_.caretCol, pasting.progress(), 0, doc->textBytes());
        });
        if (!converted) return;
        missing = pasted.missing();
        hideCaret();
        pasteLines(pasted);
    });
    if (done && converted) {
        doc->textEdited();
        if (missing > 0)
            if (CFrameWnd* frame = GetParentFrame())
                frame->SetMessageText(
                    (missing == 1
                         ? afx::trn("message",
                                    L"%n character that code page 1251 lacks was pasted as a "
                                    L"space.",
                                    1)
                         : afx::trn("message",
                                    L"%n characters that code page 1251 lacks were pasted as "
                                    L"spaces.",
                                    int(std::min<std::int64_t>(missing,
                                                               std::numeric_limits<int>::max()))))
                        .c_str());
    }
    revealCaretAfterCommand();
    tellOfDroppedSteps();
}

void CQuillView::pasteLines(PastedText& pasted) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    const int row = caret_.caretRow;
    const int col = caret_.caretCol;
    const bool onEndRow = row >= lines.count;
    // The caret's line is cut at the caret: what lies before it starts the first pasted line,
    // what lies after it ends the last.
    std::string head, tail;
    if (!onEndRow) {
        const TextLine* line = lineAt(lines, row);
        const std::string_view bytes(line->text, std::size_t(line->length));
        head.assign(bytes.substr(0, std::min<std::size_t>(bytes.size(), std::size_t(col))));
        if (std::size_t(col) < bytes.size()) tail.assign(bytes.substr(std::size_t(col)));
    }
    head.resize(std::size_t(col), ' ');
    const std::size_t n = pasted.lineCount();
    // On the end-of-text row a text that ends with a line end adds no empty line after it.
    const bool dropLast = onEndRow && n > 1 && pasted.lastLine().empty();
    const std::size_t kept = dropLast ? n - 1 : n;
    // The lines between the first and the last are built already; the first and the last join
    // the caret's line.
    TextList made;
    pasted.takeMiddleLines(made);
    auto newLine = [&](const std::string& bytes) {
        const std::string_view stays = trimmed(bytes);
        if (stays.size() > std::size_t(maxColumn)) throw std::length_error("a pasted line");
        TextLine* line = made.newLine();
        if (!stays.empty()) line->setText(stays.data(), int(stays.size()));
        return line;
    };
    made.moveTo(0);
    made.insertBefore(
        newLine(head + std::string(pasted.firstLine()) + (kept == 1 ? tail : std::string())));
    if (n > 1 && !dropLast) {
        made.moveTo(made.count);
        made.insertBefore(newLine(std::string(pasted.lastLine()) + tail));
    }
    const bool endsOnEndRow = onEndRow && kept < n;
    const TextPlace after{endsOnEndRow ? 0
                          : kept == 1  ? col + int(pasted.firstLine().size())
                                       : int(pasted.lastLine().size()),
                          row + int(kept) - (endsOnEndRow ? 0 : 1)};
    TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
    doc->edits.replaceRows(row, onEndRow ? 0 : 1, made);
    caret_.caretCol = std::min(after.col, int(maxColumn));
    caret_.caretRow = after.row;
    step.done(caretPlace());
}

void CQuillView::OnUpdateEditPaste(CCmdUI* ui) {
    ui->Enable(GetDocument() != nullptr && afx::clipboardHasText());
}

BOOL CQuillView::OnCmdMsg(UINT id, CCmdUI* ui) {
    // Any other command that runs ends a run of cuts.
    if (ui == nullptr && id != ID_EDIT_CUT) cutRun_.open = false;
    if (reopenCommand(id, ui)) return TRUE;
    return CView::OnCmdMsg(id, ui);
}
