// Editing at the caret, strictly line by line: no operation joins two lines.
//
// Each operation takes all the memory it needs before it changes anything: when an allocation
// fails, the exception leaves the text, the caret and the list's links as they were, for the
// command that started the edit to report.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "editor/view/quill_view.h"

namespace {
TextLine& lineAtCursor(TextList& lines) {
    return *lines.currentLine();
}

// Whether a line of length bytes can grow by n without passing the largest column.
bool hasRoom(std::int64_t length, std::int64_t n) {
    return length + n <= CQuillView::maxColumn;
}

// A line for the list, not linked yet; the list's 32-bit count must have room for it.
std::unique_ptr<TextLine> newLine(TextList& lines) {
    if (lines.count == std::numeric_limits<std::int32_t>::max())
        throw std::length_error("too many lines");
    return std::unique_ptr<TextLine>(lines.newLine());
}

// Cutting and trimming never need memory, but giving the spare bytes back takes a smaller
// buffer. A line that gets none keeps its larger one, already cut: the edit is complete.
void cutLine(TextLine& line, int newLength) {
    try {
        line.truncate(newLength);
    } catch (const std::bad_alloc&) {
    }
}

void trimLine(TextLine& line) {
    try {
        line.trimRight();
    } catch (const std::bad_alloc&) {
    }
}

void eraseByte(TextLine& line, int position) {
    try {
        line.eraseChar(position);
    } catch (const std::bad_alloc&) {
    }
}

// Once the text has changed, asking for the repaint must not fail the edit: a request that
// runs out of memory becomes one for the whole view; without memory even for that, the cells
// show their new bytes at the next repaint that covers them.
void repaint(CQuillView& view, int col, int row, int rowCount) {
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

void CQuillView::insertPendingChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc || pendingChar_ == 0) return;
    keepCaretInText();
    TextList& lines = doc->lines;
    if (caret_.caretCol >= maxColumn) return;
    // On the end-of-text row the byte starts a new last line, linked once it holds the byte.
    std::unique_ptr<TextLine> appended;
    if (caret_.caretRow == lines.count)
        appended = newLine(lines);
    else
        lines.moveTo(caret_.caretRow);
    const int replacedRows = appended ? 0 : 1;
    TextLine& line = appended ? *appended : lineAtCursor(lines);
    const int end = std::max(line.length, caret_.caretCol);
    if (!hasRoom(end, 1)) return;
    // Room for the gap, the byte and the NUL at once: nothing below allocates.
    line.reserve(end + 2);
    if (appended) {
        lines.moveTo(caret_.caretRow);
        lines.insertAfter(appended.release());
        repaint(*this, 0, caret_.caretRow, allRows);
    }
    while (line.length < caret_.caretCol)
        line.appendChar(' ');
    line.insertChar(caret_.caretCol, char(pendingChar_));
    trimLine(line);
    const int changedCol = caret_.caretCol++;
    repaint(*this, changedCol, caret_.caretRow, 1);
    accessible_.rowsChanged(caret_.caretRow, replacedRows, 1);
}

void CQuillView::insertByte(int byte) {
    pendingChar_ = byte;
    insertPendingChar();
}

void CQuillView::insertSpace() {
    const int col = caret_.caretCol;
    insertByte(' ');
    caret_.caretCol = col;
}

void CQuillView::insertEmptyLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    std::unique_ptr<TextLine> line = newLine(doc->lines);
    doc->lines.moveTo(caret_.caretRow);
    doc->lines.insertAfter(line.release());
    repaint(*this, 0, caret_.caretRow, allRows);
    accessible_.rowsChanged(caret_.caretRow, 0, 1);
}

void CQuillView::splitLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    TextList& lines = doc->lines;
    lines.moveTo(caret_.caretRow);
    // The new line gets its bytes before anything is linked or cut.
    std::unique_ptr<TextLine> tail = newLine(lines);
    if (caret_.caretRow < lines.count) {
        TextLine& line = lineAtCursor(lines);
        const bool cuts = caret_.caretCol < line.length;
        if (cuts) tail->setText(line.text + caret_.caretCol, line.length - caret_.caretCol);
        lines.moveForward();
        lines.insertBefore(tail.release());
        if (cuts) {
            cutLine(line, caret_.caretCol);
            trimLine(line);
        }
    } else {
        lines.insertBefore(tail.release());
    }
    // From the end-of-text row the new line is the last one.
    const bool onEndRow = caret_.caretRow == lines.count - 1;
    const int splitRow = caret_.caretRow++;
    caret_.caretCol = 0;
    repaint(*this, 0, splitRow, allRows);
    accessible_.rowsChanged(splitRow, onEndRow ? 0 : 1, onEndRow ? 1 : 2);
}

void CQuillView::deleteChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caret_.caretRow >= lines.count) return;
    lines.moveTo(caret_.caretRow);
    TextLine& line = lineAtCursor(lines);
    if (caret_.caretCol < line.length) eraseByte(line, caret_.caretCol);
    trimLine(line);
    repaint(*this, caret_.caretCol, caret_.caretRow, 1);
    accessible_.rowsChanged(caret_.caretRow, 1, 1);
}

void CQuillView::deletePrevChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    if (caret_.caretCol > 0 && caret_.caretRow < doc->lines.count) {
        --caret_.caretCol;
        deleteChar();
    }
}

void CQuillView::deleteLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caret_.caretRow >= lines.count) return;
    lines.moveTo(caret_.caretRow);
    lines.removeAfter();
    repaint(*this, 0, caret_.caretRow, allRows);
    accessible_.rowsChanged(caret_.caretRow, 1, 0);
}

void CQuillView::insertTabSpaces() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    TextList& lines = doc->lines;
    if (caret_.caretRow == lines.count) insertEmptyLine();
    lines.moveTo(caret_.caretRow);
    TextLine& line = lineAtCursor(lines);
    if (caret_.caretCol < line.length) {
        const int n = tabWidth - caret_.caretCol % tabWidth;
        if (!hasRoom(line.length, n)) return;
        // Grows the line before it moves a byte, or fails with the line as it was.
        static constexpr char spaces[] = "    ";
        line.insertText(caret_.caretCol, spaces + (tabWidth - n));
        repaint(*this, caret_.caretCol, caret_.caretRow, 1);
        caret_.caretCol += n;
        accessible_.rowsChanged(caret_.caretRow, 1, 1);
    } else {
        caretTabRight();
    }
}
