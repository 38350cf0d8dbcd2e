// CQuillView and its caret (view_caret.h): the key table's moves, placing it at a cell, and with
// the mouse.

#include <algorithm>
#include <cstdint>

#include "editor/view/quill_view.h"

void CQuillView::keepCaretInText() {
    if (CQuillDoc* doc = GetDocument()) caret_.keepInRows(doc->lines.count);
}

void CQuillView::placeCaret(int col, int row) {
    if (CQuillDoc* doc = GetDocument()) doc->edits.breakRun();
    hideCaret();
    caret_.moveTo(col, row);
    revealCaret();
}

// The key table's moves that need the text.

void CQuillView::caretDown() {
    if (CQuillDoc* doc = GetDocument()) caret_.down(doc->lines.count);
}

void CQuillView::caretLineEnd() {
    if (CQuillDoc* doc = GetDocument()) caret_.lineEnd(doc->lines);
}

void CQuillView::caretTextEnd() {
    if (CQuillDoc* doc = GetDocument()) caret_.textEnd(doc->lines.count);
}

void CQuillView::caretPageDown() {
    if (CQuillDoc* doc = GetDocument()) caret_.pageDown(viewport_.pageRows, doc->lines.count);
}

void CQuillView::OnLButtonDown(UINT, CPoint point) {
    clearFindMark();
    cutRun_.open = false;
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
