// Editing at the caret. Every operation changes the text through one verb of the document (or a
// step of them) and moves the caret; the document's announcement of the change brings the
// repaint and what assistive technology hears (onTextChange).
//
// Each operation takes all the memory it needs before it changes anything: when an allocation
// fails, the exception leaves the text, the caret, the list's links and the undo history as
// they were, for the command that started the edit to report.

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>

#include "editor/view/quill_view.h"

namespace {

// The length of the line at row; 0 on the end-of-text row.
int lengthAt(TextList& lines, int row) {
    lines.moveTo(row);
    const TextLine* line = lines.currentLine();
    return line ? line->length : 0;
}

int trimmedLengthAt(TextList& lines, int row) {
    lines.moveTo(row);
    const TextLine* line = lines.currentLine();
    if (!line) return 0;
    int end = line->length;
    while (end > 0 && isBlankByte(line->text[end - 1]))
        --end;
    return end;
}

// Whether a line of length bytes can grow by n without passing the largest column.
bool hasRoom(std::int64_t length, std::int64_t n) {
    return length + n <= CQuillView::maxColumn;
}

// Once the text has changed, asking for the repaint must not fail the edit: a request that
// runs out of memory becomes one for the whole view; without memory even for that, the cells
// show their new bytes at the next repaint that covers them.
void repaint(CQuillView& view, int col, int row, int rowCount) noexcept {
    try {
        view.invalidateCells(col, row, rowCount);
        return;
    } catch (const std::bad_alloc&) {
    }
    try {
        view.InvalidateRect(nullptr, TRUE);
    } catch (const std::bad_alloc&) {
    }
}

} // namespace

void CQuillView::onTextChange(const TextChange& change) noexcept {
    if (change.placesCaret) {
        caret_.caretCol = change.caretAfter.col;
        caret_.caretRow = change.caretAfter.row;
    }
    if (change.rowsBefore == change.rowsAfter) {
        repaint(*this, std::max(change.col, 0), change.row, change.rowsAfter);
    } else {
        repaint(*this, 0, change.row, allRows);
        if (change.col >= 0) repaint(*this, change.col, change.row, 1);
    }
    accessible_.textChanged(change);
    // A count of matches made on the text before is no longer true.
    finder_.textChanged();
}

void CQuillView::insertPendingChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc || pendingChar_ == 0) return;
    keepCaretInText();
    if (caret_.caretCol >= maxColumn) return;
    const int end = std::max(lengthAt(doc->lines, caret_.caretRow), caret_.caretCol);
    if (!hasRoom(end, 1)) return;
    const char byte = char(pendingChar_);
    TextEdits::Step step(doc->edits, EditKind::typing, caretPlace());
    doc->edits.insertBytes(caret_.caretRow, caret_.caretCol, std::string_view(&byte, 1));
    ++caret_.caretCol;
    step.done(caretPlace());
}

void CQuillView::insertByte(int byte) {
    pendingChar_ = byte;
    insertPendingChar();
}

void CQuillView::insertSpace() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    // A step of its own, never part of a run of typing.
    TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
    const int col = caret_.caretCol;
    insertByte(' ');
    caret_.caretCol = col;
    step.done(caretPlace());
}

void CQuillView::insertEmptyLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
    doc->edits.insertLine(caret_.caretRow);
    step.done(caretPlace());
}

void CQuillView::splitLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
    doc->edits.splitLine(caret_.caretRow, caret_.caretCol);
    ++caret_.caretRow;
    caret_.caretCol = 0;
    step.done(caretPlace());
}

void CQuillView::removeByteAtCaret(EditKind kind) {
    CQuillDoc* doc = GetDocument();
    TextEdits::Step step(doc->edits, kind, caretPlace());
    doc->edits.removeBytes(caret_.caretRow, caret_.caretCol, 1);
    step.done(caretPlace());
}

void CQuillView::deleteChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caret_.caretRow >= lines.count) return;
    // At or past the end of a line with one below, the line below comes up to the caret.
    if (caret_.caretRow + 1 < lines.count && caret_.caretCol >= lengthAt(lines, caret_.caretRow)) {
        const std::int64_t below = lengthAt(lines, caret_.caretRow + 1);
        if (!hasRoom(caret_.caretCol, below)) throw std::length_error("line too long");
        TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
        doc->edits.joinLines(caret_.caretRow, caret_.caretCol);
        step.done(caretPlace());
        return;
    }
    removeByteAtCaret(EditKind::deletingForward);
}

void CQuillView::deletePrevChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caret_.caretRow >= lines.count) return;
    if (caret_.caretCol > 0) {
        // Past the end of the line this only moves the caret.
        TextEdits::Step step(doc->edits, EditKind::deletingBack, caretPlace());
        doc->edits.removeBytes(caret_.caretRow, caret_.caretCol - 1, 1);
        --caret_.caretCol;
        step.done(caretPlace());
        return;
    }
    if (caret_.caretRow == 0) return;
    // At column 0 the line goes to the end of the line above, at its trimmed end.
    const int joinCol = trimmedLengthAt(lines, caret_.caretRow - 1);
    const std::int64_t moved = lengthAt(lines, caret_.caretRow);
    if (!hasRoom(joinCol, moved)) throw std::length_error("line too long");
    TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
    doc->edits.joinLines(caret_.caretRow - 1, joinCol);
    --caret_.caretRow;
    caret_.caretCol = joinCol;
    step.done(caretPlace());
}

void CQuillView::deleteLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    if (caret_.caretRow >= doc->lines.count) return;
    TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
    doc->edits.removeLine(caret_.caretRow);
    step.done(caretPlace());
}

void CQuillView::insertTabSpaces() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    if (caret_.caretRow == doc->lines.count) insertEmptyLine();
    const int length = lengthAt(doc->lines, caret_.caretRow);
    if (caret_.caretCol < length) {
        const int n = tabWidth - caret_.caretCol % tabWidth;
        if (!hasRoom(length, n)) return;
        static constexpr char spaces[] = "    ";
        TextEdits::Step step(doc->edits, EditKind::other, caretPlace());
        doc->edits.insertBytes(caret_.caretRow, caret_.caretCol, std::string_view(spaces, n));
        caret_.caretCol += n;
        step.done(caretPlace());
    } else {
        caretTabRight();
    }
}
