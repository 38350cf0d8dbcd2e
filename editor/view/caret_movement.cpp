// Moving the caret by cell, line, page and tab stop, and placing it with the mouse.

#include <algorithm>
#include <cstdint>

#include "editor/view/quill_view.h"

void CQuillView::keepCaretInText() {
    if (CQuillDoc* doc = GetDocument()) caretRow = std::min(caretRow, doc->lines.count);
}

void CQuillView::caretDown() {
    CQuillDoc* doc = GetDocument();
    if (doc && caretRow < doc->lines.count) ++caretRow;
}

void CQuillView::caretUp() {
    if (caretRow > 0) --caretRow;
}

void CQuillView::caretLeft() {
    if (caretCol > 0) --caretCol;
}

void CQuillView::caretRight() {
    if (caretCol < maxColumn) ++caretCol;
}

void CQuillView::caretLineStart() {
    caretCol = 0;
}

void CQuillView::caretLineEnd() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    TextList& lines = doc->lines;
    if (caretRow >= lines.count) {
        caretCol = 0;
        return;
    }
    lines.moveTo(caretRow);
    caretCol = std::min(static_cast<const TextLine*>(lines.current)->length, maxColumn);
}

void CQuillView::caretTextStart() {
    caretCol = 0;
    caretRow = 0;
}

void CQuillView::caretTextEnd() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    caretCol = 0;
    caretRow = doc->lines.count;
}

void CQuillView::caretPageUp() {
    caretRow = std::max(caretRow - pageRows, 0);
}

void CQuillView::caretPageDown() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    caretRow = int(std::min<std::int64_t>(std::int64_t(caretRow) + pageRows, doc->lines.count));
}

void CQuillView::caretTabRight() {
    // maxColumn is a tab stop, so no step goes past it.
    if (caretCol < maxColumn) caretCol = tabWidth * (caretCol / tabWidth + 1);
}

void CQuillView::caretTabLeft() {
    if (caretCol > 0) caretCol = tabWidth * ((caretCol - 1) / tabWidth);
}

void CQuillView::OnLButtonDown(UINT, CPoint point) {
    CQuillDoc* doc = GetDocument();
    if (!caretHidden && doc) {
        // With no whole column or row on the page the click lands on the page's first cell; a
        // position left of or above the client area lands there too, never on a negative cell.
        const std::int64_t colOffset = std::clamp<std::int64_t>(
            (std::int64_t(point.x) - marginLeft) / colPitch, 0, std::max(pageCols - 1, 0));
        const std::int64_t rowOffset = std::clamp<std::int64_t>(
            (std::int64_t(point.y) - marginTop) / linePitch, 0, std::max(pageRows - 1, 0));
        const int col =
            int(std::min<std::int64_t>(std::int64_t(leftCol) + colOffset, std::int64_t(maxColumn)));
        const int row =
            int(std::min<std::int64_t>(std::int64_t(topRow) + rowOffset, doc->lines.count));
        drawCaretCell(caretCol, caretRow, CellLook::plain);
        caretCol = col;
        caretRow = row;
        drawCaretCell(caretCol, caretRow, CellLook::caret);
    }
    Default();
}
