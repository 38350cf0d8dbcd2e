// Editing at the caret, strictly line by line: no operation joins two lines.

#include <algorithm>
#include <cstdint>

#include "editor/view/quill_view.h"

namespace {
TextLine& lineAtCursor(TextList& lines) {
    return *static_cast<TextLine*>(lines.current);
}

// Whether a line of length bytes can grow by n without passing the largest column.
bool hasRoom(std::int64_t length, std::int64_t n) {
    return length + n <= CQuillView::maxColumn;
}
} // namespace

void CQuillView::insertPendingChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc || pendingChar == 0) return;
    keepCaretInText();
    TextList& lines = doc->lines;
    if (caretCol >= maxColumn) return;
    if (caretRow == lines.count) insertEmptyLine();
    lines.moveTo(caretRow);
    TextLine& line = lineAtCursor(lines);
    if (!hasRoom(std::max(line.length, caretCol), 1)) return;
    if (caretCol > line.length) {
        line.reserve(caretCol + 2);
        while (line.length < caretCol)
            line.appendChar(' ');
    }
    line.insertChar(caretCol, char(pendingChar));
    line.trimRight();
    const int changedCol = caretCol++;
    invalidateCells(changedCol, caretRow, 1);
}

void CQuillView::insertSpace() {
    pendingChar = ' ';
    const int col = caretCol;
    insertPendingChar();
    caretCol = col;
}

void CQuillView::insertEmptyLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    doc->lines.moveTo(caretRow);
    doc->lines.insertAfter(new TextLine);
    invalidateCells(0, caretRow, allRows);
}

void CQuillView::splitLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    TextList& lines = doc->lines;
    lines.moveTo(caretRow);
    if (caretRow < lines.count) {
        TextLine& line = lineAtCursor(lines);
        lines.moveForward();
        auto* tail = new TextLine;
        if (caretCol < line.length) {
            tail->setText(line.text + caretCol, line.length - caretCol);
            lines.insertBefore(tail);
            line.truncate(caretCol);
            line.trimRight();
        } else {
            lines.insertBefore(tail);
        }
    } else {
        lines.insertBefore(new TextLine);
    }
    const int splitRow = caretRow++;
    caretCol = 0;
    invalidateCells(0, splitRow, allRows);
}

void CQuillView::deleteChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caretRow >= lines.count) return;
    lines.moveTo(caretRow);
    TextLine& line = lineAtCursor(lines);
    if (caretCol < line.length) line.eraseChar(caretCol);
    line.trimRight();
    invalidateCells(caretCol, caretRow, 1);
}

void CQuillView::deletePrevChar() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    if (caretCol > 0 && caretRow < doc->lines.count) {
        --caretCol;
        deleteChar();
    }
}

void CQuillView::deleteLine() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caretRow >= lines.count) return;
    lines.moveTo(caretRow);
    lines.removeAfter();
    invalidateCells(0, caretRow, allRows);
}

void CQuillView::insertTabSpaces() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    TextList& lines = doc->lines;
    if (caretRow == lines.count) insertEmptyLine();
    lines.moveTo(caretRow);
    TextLine& line = lineAtCursor(lines);
    if (caretCol < line.length) {
        const int n = tabWidth - caretCol % tabWidth;
        if (!hasRoom(line.length, n)) return;
        static constexpr char spaces[] = "    ";
        line.insertText(caretCol, spaces + (tabWidth - n));
        invalidateCells(caretCol, caretRow, 1);
        caretCol += n;
    } else {
        caretTabRight();
    }
}
