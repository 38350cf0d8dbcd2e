// The wheel moves the page, not the caret: the page scrolls as it does when it follows the caret,
// and the caret keeps its place in the text, on the page or off it, until a key brings the page
// back to it.

#include <algorithm>

#include "editor/view/quill_view.h"

namespace {
// The desktop's lines a notch, which go for columns as well.
int stepsPerNotch() {
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    return int(std::min<UINT>(lines, 1000));
}
} // namespace

BOOL CQuillView::OnMouseWheel(UINT flags, short delta, CPoint) {
    // Control and the wheel mean a zoom elsewhere; the grid has one size.
    if (!GetDocument() || (flags & MK_CONTROL)) return FALSE;
    // Shift turns the vertical wheel into the horizontal one, away from the user to the left.
    if (flags & MK_SHIFT)
        scrollColumnsByWheel(-wheelCols_.add(delta, stepsPerNotch()));
    else
        scrollRowsByWheel(-wheelRows_.add(delta, stepsPerNotch()));
    return TRUE;
}

void CQuillView::OnMouseHWheel(UINT flags, short delta, CPoint) {
    if (!GetDocument() || (flags & MK_CONTROL)) return;
    scrollColumnsByWheel(wheelCols_.add(delta, stepsPerNotch()));
}

void CQuillView::scrollRowsByWheel(int rows) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    // The page never starts above the first line nor below the end-of-text row; at a limit
    // nothing moves, and nothing is repainted.
    if (rows < 0)
        scrollUp(std::min(-rows, viewport_.topRow));
    else
        scrollDown(std::min(rows, std::max(doc->lines.count - viewport_.topRow, 0)));
}

void CQuillView::scrollColumnsByWheel(int cols) {
    if (cols < 0)
        scrollLeft(std::min(-cols, viewport_.leftCol));
    else
        scrollRight(std::min(cols, std::max(maxColumn - viewport_.leftCol, 0)));
}
