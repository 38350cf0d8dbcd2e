/*
 * Answers a screen reader's questions about the text and announces edits and caret moves to it.
 * Each question fetches the document's list afresh and turns rows into offsets through the shared
 * RowOffsets, so an edit has to patch or forget those offsets before the next question. A copy of
 * the caret's line is kept beside them, which gives caretOffset the line's length without a walk.
 * Edits arrive through textChanged or textReplaced, moves through caretMoved; with no client
 * listening they only drop what was known.
 */
#include "editor/view/view_accessible.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/text/quill_doc.h"
#include "editor/text/text_patch.h"
#include "platform/base/codepage.h"
#include "platform/framework/view.h"

namespace {

// A replaced text is announced with at most this much of the new one: the announcement is one
// message, and a screen reader reads on from the caret anyway.
constexpr int announcedReplacement = 65536;

// The output has room for one UTF-16 unit per byte, so the widened text keeps the byte columns the
// offsets are built on. A failed conversion returns 0 and gives an empty string.
CString widen(int codePage, const char* bytes, int count) {
    CString text(std::size_t(count), L'\0');
    if (count > 0) {
        const int made =
            MultiByteToWideChar(UINT(codePage), MB_PRECOMPOSED, bytes, count, text.data(), count);
        text.resize(std::size_t(std::max(made, 0)));
    }
    return text;
}

} // namespace

CQuillDoc* ViewAccessibleText::document() const {
    return dynamic_cast<CQuillDoc*>(view.window.GetDocument());
}

TextList* ViewAccessibleText::lines() const {
    CQuillDoc* doc = document();
    return doc ? &doc->lines : nullptr;
}

CString ViewAccessibleText::name() {
    CQuillDoc* doc = document();
    return doc ? doc->GetTitle() : CString();
}

// The extra row is the empty end-of-text row; with no document it is the only one.
int ViewAccessibleText::rowCount() {
    TextList* text = lines();
    return text ? text->count + 1 : 1;
}

CString ViewAccessibleText::rowText(int row) {
    TextList* text = lines();
    if (!text || row < 0 || row >= text->count) return CString();
    const TextLine* line = offsets.lineAt(*text, row);
    // A list was found, so document() is not null here either: lines() takes the list from it.
    return widen(document()->codePage, line->text, line->length);
}

int ViewAccessibleText::rowStart(int row) {
    TextList* text = lines();
    return text ? offsets.rowStart(*text, row) : 0;
}

int ViewAccessibleText::rowAt(int offset) {
    TextList* text = lines();
    return text ? offsets.rowAt(*text, offset) : 0;
}

int ViewAccessibleText::characterCount() {
    TextList* text = lines();
    return text ? offsets.characterCount(*text) : 0;
}

int ViewAccessibleText::caretOffset() {
    TextList* text = lines();
    if (!text) return 0;
    const int row = std::clamp(view.caret.caretRow, 0, text->count);
    const int start = offsets.rowStart(*text, row);
    if (row == text->count) return start;
    const int length =
        caretLine.row == row ? int(caretLine.bytes.size()) : offsets.lineAt(*text, row)->length;
    // A caret at column 9 of a 5-character line that starts at offset 20 reports 25, the place of
    // that line's "\n".
    return start + std::min(view.caret.caretCol, length);
}

void ViewAccessibleText::setCaretOffset(int offset) {
    TextList* text = lines();
    if (!text) return;
    offset = std::clamp(offset, 0, offsets.characterCount(*text));
    const int row = offsets.rowAt(*text, offset);
    // For the lines "ab" and "cde" the rows start at 0, 3 and 7: offset 4 becomes column 1 of row
    // 1, and 7, the largest allowed, column 0 of the end-of-text row.
    view.placeCaret(offset - offsets.rowStart(*text, row), row);
}

CString ViewAccessibleText::attributes() {
    // The screen font (20 pixels high: 15 points at 96 dots per inch) and the cell's colours.
    return L"font-family:Courier New;font-size:15pt;color:rgb(0,0,0);"
           L"background-color:rgb(235,235,230);";
}

bool ViewAccessibleText::characterBox(int offset, afx::CharacterBox& box) {
    TextList* text = lines();
    if (!text) return false;
    const int row = offsets.rowAt(*text, std::max(offset, 0));
    const std::int64_t col = std::int64_t(std::max(offset, 0)) - offsets.rowStart(*text, row);
    const CellMetrics& m = view.metrics;
    const Viewport& page = view.page;
    // Computed in 64 bits, because a far column times the pitch can exceed an int. Cells scrolled
    // off to the left get an x below the margin: with margin 5, pitch 10 and leftCol 3, column 1
    // lies at -15.
    box.x = int(std::clamp<std::int64_t>(m.marginLeft + (col - page.leftCol) * m.colPitch,
                                         INT32_MIN / 2, INT32_MAX / 2));
    box.y =
        int(std::clamp<std::int64_t>(m.marginTop + (std::int64_t(row) - page.topRow) * m.linePitch,
                                     INT32_MIN / 2, INT32_MAX / 2));
    box.width = m.charWidth;
    box.height = m.charHeight;
    return true;
}

int ViewAccessibleText::offsetAtPoint(int x, int y) {
    TextList* text = lines();
    const CellMetrics& m = view.metrics;
    // Points before the margins are turned away first: division truncates toward zero, so a point
    // just left of the margin would otherwise count as the first column.
    if (!text || x < m.marginLeft || y < m.marginTop || m.colPitch <= 0 || m.linePitch <= 0)
        return -1;
    const std::int64_t col = std::int64_t(view.page.leftCol) + (x - m.marginLeft) / m.colPitch;
    const std::int64_t row = std::int64_t(view.page.topRow) + (y - m.marginTop) / m.linePitch;
    if (row >= text->count) return -1;
    // Past a line's end there is no character: only the cells that hold one answer.
    if (col >= offsets.lineAt(*text, int(row))->length) return -1;
    return offsets.rowStart(*text, int(row)) + int(col);
}

void ViewAccessibleText::keepCaretLine() {
    TextList* text = lines();
    if (!text) return;
    const int row = std::clamp(view.caret.caretRow, 0, text->count);
    caretLine.col = view.caret.caretCol;
    const TextLine* line = row < text->count ? offsets.lineAt(*text, row) : nullptr;
    const std::size_t length = line ? std::size_t(line->length) : 0;
    // Kept while the caret moves along its line; a line of another length was changed unseen.
    if (caretLine.row == row && caretLine.bytes.size() == length) return;
    // The copy is marked as none while it is being replaced, and gets its row only once the bytes
    // are in: if assign runs out of memory, no half-made copy passes for the line.
    caretLine.row = -1;
    caretLine.bytes.assign(line && line->text ? line->text : "", length);
    caretLine.row = row;
}

CString ViewAccessibleText::rowsText(int row, int rows) {
    CString text;
    for (int r = row; r < row + rows; ++r)
        text += rowText(r) + L'\n';
    return text;
}

void ViewAccessibleText::caretMoved() {
    // Done even with no client listening: the remembered line may have been destroyed by an edit,
    // and lineAt would start its walk from it.
    offsets.forgetReachedLine();
    if (!afx::accessibilityActive()) return;
    try {
        keepCaretLine();
        afx::announceCaretMoved(&view.window);
    } catch (const std::bad_alloc&) {
        caretLine.row = -1;
    }
}

void ViewAccessibleText::textChanged(const TextChange& change) {
    if (change.wholeText) {
        textReplaced();
        return;
    }
    TextList* text = lines();
    if (!text || !afx::accessibilityActive()) {
        // Unseen: what was known may be wrong now.
        offsets.forget();
        caretLine.row = -1;
        return;
    }
    try {
        const int codePage = document()->codePage;
        // The change's rows end in a NUL, which reads as the line end it stands for.
        CString removed = widen(codePage, change.removed.data(), int(change.removed.size()));
        std::string rows;
        if (change.insertedRows) {
            // Linked in as built: the rows themselves hold the bytes.
            text->moveTo(change.row);
            // Gathers the new rows in the form the removed text has, each ended by rowEnd, so both
            // are converted alike below.
            for (int i = 0; i < change.rowsAfter && text->currentLine(); ++i) {
                const TextLine& line = *text->currentLine();
                if (line.text) rows.append(line.text, std::size_t(line.length));
                rows += rowEnd;
                text->moveForward();
            }
        }
        const std::string_view added =
            change.insertedRows ? std::string_view(rows) : change.inserted;
        CString inserted = widen(codePage, added.data(), int(added.size()));
        std::replace(removed.begin(), removed.end(), L'\0', L'\n');
        std::replace(inserted.begin(), inserted.end(), L'\0', L'\n');
        // The offsets are patched before rowStart is asked, so the position is one in the new
        // text. Replacing "ab" by "xyz" at offset 10 passes a delta of 1, then announces a removal
        // at 10 and an insertion at 10.
        offsets.rowsReplaced(change.row, change.rowsBefore, change.rowsAfter,
                             std::int64_t(inserted.size()) - std::int64_t(removed.size()));
        const int at = offsets.rowStart(*text, change.at.row) + change.at.col;
        if (!removed.empty()) afx::announceTextRemoved(&view.window, at, removed);
        if (!inserted.empty()) afx::announceTextInserted(&view.window, at, inserted);
        // Dropped explicitly, because keepCaretLine compares only row and length: "cat" changed to
        // "cut" would pass for the old line.
        caretLine.row = -1;
        keepCaretLine();
    } catch (const std::bad_alloc&) {
        // Memory may run out before rowsReplaced was reached, which leaves the offsets describing
        // the old text; forgetting them makes the next question count again.
        offsets.forget();
        caretLine.row = -1;
    } catch (const std::length_error&) {
        offsets.forget();
        caretLine.row = -1;
    }
}

void ViewAccessibleText::textReplaced() {
    offsets.forget();
    caretLine.row = -1;
    if (!afx::accessibilityActive()) return;
    try {
        // The removed text is given as empty. The new text is read through this object, so the
        // offsets had to be forgotten first.
        afx::announceTextReplaced(&view.window, CString(),
                                  afx::textBetween(*this, 0, announcedReplacement));
        keepCaretLine();
        afx::announceCaretMoved(&view.window);
    } catch (const std::bad_alloc&) {
        caretLine.row = -1;
    } catch (const std::length_error&) {
        caretLine.row = -1;
    }
}
