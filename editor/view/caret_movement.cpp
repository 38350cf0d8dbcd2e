// Moving the caret by cell, line, page and tab stop, and placing it with the mouse.

#include <algorithm>
#include <cstdint>

#include "editor/view/quill_view.h"

void CQuillView::keepCaretInText() {
    if (CQuillDoc* doc = GetDocument()) caret_.keepInRows(doc->lines.count);
}

void CQuillView::caretDown() {
    CQuillDoc* doc = GetDocument();
    if (doc && caret_.caretRow < doc->lines.count) ++caret_.caretRow;
}

void CQuillView::caretUp() {
    if (caret_.caretRow > 0) --caret_.caretRow;
}

void CQuillView::caretLeft() {
    if (caret_.caretCol > 0) --caret_.caretCol;
}

void CQuillView::caretRight() {
    if (caret_.caretCol < maxColumn) ++caret_.caretCol;
}

void CQuillView::caretLineStart() {
    caret_.caretCol = 0;
}

void CQuillView::caretLineEnd() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caret_.caretRow >= lines.count) {
        caret_.caretCol = 0;
        return;
    }
    lines.moveTo(caret_.caretRow);
    caret_.caretCol = std::min(lines.currentLine()->length, maxColumn);
}

void CQuillView::caretTextStart() {
    caret_.caretCol = 0;
    caret_.caretRow = 0;
}

void CQuillView::caretTextEnd() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    caret_.caretCol = 0;
    caret_.caretRow = doc->lines.count;
}

void CQuillView::caretPageUp() {
    caret_.caretRow = std::max(caret_.caretRow - viewport_.pageRows, 0);
}

void CQuillView::caretPageDown() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    caret_.caretRow = int(std::min<std::int64_t>(std::int64_t(caret_.caretRow) + viewport_.pageRows,
                                                 doc->lines.count));
}

void CQuillView::caretTabRight() {
    // maxColumn is a tab stop, so no step goes past it.
    if (caret_.caretCol < maxColumn) caret_.caretCol = tabWidth * (caret_.caretCol / tabWidth + 1);
}

void CQuillView::caretTabLeft() {
    if (caret_.caretCol > 0) caret_.caretCol = tabWidth * ((caret_.caretCol - 1) / tabWidth);
}

void CQuillView::OnLButtonDown(UINT, CPoint point) {
    CQuillDoc* doc = GetDocument();
    if (!caret_.caretHidden && doc) {
        doc->edits.breakRun();
        // With no whole column or row on the page the click lands on the page's first cell; a
        // position left of or above the client area lands there too, never on a negative cell.
        const std::int64_t colOffset = std::clamp<std::int64_t>(
            (std::int64_t(point.x) - metrics_.marginLeft) / metrics_.colPitch, 0,
            std::max(viewport_.pageCols - 1, 0));
        const std::int64_t rowOffset = std::clamp<std::int64_t>(
            (std::int64_t(point.y) - metrics_.marginTop) / metrics_.linePitch, 0,
            std::max(viewport_.pageRows - 1, 0));
        const int col = int(std::min<std::int64_t>(std::int64_t(viewport_.leftCol) + colOffset,
                                                   std::int64_t(maxColumn)));
        const int row = int(
            std::min<std::int64_t>(std::int64_t(viewport_.topRow) + rowOffset, doc->lines.count));
        drawCaretCell(caret_.caretCol, caret_.caretRow, CellLook::plain);
        caret_.caretCol = col;
        caret_.caretRow = row;
        drawCaretCell(caret_.caretCol, caret_.caretRow, CellLook::caret);
        accessible_.caretMoved();
    }
    Default();
}
