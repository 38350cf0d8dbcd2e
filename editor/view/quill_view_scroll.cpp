// The page follows the caret: pixels already drawn are moved, only the uncovered strip and the
// changed cells are marked for repaint.

#include <algorithm>
#include <cstdint>

#include "editor/view/quill_view.h"

namespace {
// Pixel values computed in 64 bits, brought back into the 32-bit range the platform takes.
int toPixels(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}
} // namespace

void CQuillView::revealCaret() {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    keepCaretInText();
    if (!viewport_.holds(caret_.caretCol, caret_.caretRow)) scrollToCaret();
    doc->lines.moveTo(caret_.caretRow);
    caret_.caretHidden = false;
    drawCaretCell(caret_.caretCol, caret_.caretRow, CellLook::caret);
    accessible_.caretMoved();
}

void CQuillView::scrollToCaret() {
    const std::int64_t lastCol = viewport_.lastCol();
    if (caret_.caretCol < viewport_.leftCol)
        scrollLeft(viewport_.leftCol - caret_.caretCol);
    else if (caret_.caretCol > lastCol)
        scrollRight(int(caret_.caretCol - lastCol));
    const std::int64_t lastRow = viewport_.lastRow();
    if (caret_.caretRow < viewport_.topRow)
        scrollUp(viewport_.topRow - caret_.caretRow);
    else if (caret_.caretRow > lastRow)
        scrollDown(int(caret_.caretRow - lastRow));
}

void CQuillView::movePage(int n, int across, int down,
                          CRect (*strip)(const CQuillView&, int, const CRect&)) {
    if (n > viewport_.pageCols / 2) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    // Only a distance of at most half the page's width comes this far: its pixels fit.
    const int dx = across * n * metrics_.colPitch;
    const int dy = toPixels(std::int64_t(down) * n * metrics_.linePitch);
    CRect client;
    GetClientRect(&client);
    const CRect page(
        metrics_.marginLeft, metrics_.marginTop,
        toPixels(metrics_.marginLeft + std::int64_t(viewport_.pageCols) * metrics_.colPitch),
        toPixels(metrics_.marginTop + std::int64_t(viewport_.pageRows) * metrics_.linePitch));
    ScrollWindow(dx, dy, &page, &page);
    const CRect uncovered = strip(*this, n, client);
    InvalidateRect(&uncovered, TRUE);
}

// Each strip reaches from the uncovered cells to the client area's edge on that side, over the
// client's whole height (horizontal moves) or width (vertical moves).

void CQuillView::scrollLeft(int n) {
    if (n == 0) return;
    n = std::min(n, viewport_.leftCol);
    viewport_.leftCol -= n;
    movePage(n, 1, 0, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(0, 0, v.metrics().marginLeft + n * v.metrics().colPitch, client.bottom);
    });
}

void CQuillView::scrollRight(int n) {
    if (n == 0) return;
    viewport_.leftCol += n;
    movePage(n, -1, 0, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(v.metrics().marginLeft + (v.viewport().pageCols - n) * v.metrics().colPitch, 0,
                     client.right, client.bottom);
    });
}

void CQuillView::scrollUp(int n) {
    if (n == 0) return;
    n = std::min(n, viewport_.topRow);
    viewport_.topRow -= n;
    movePage(n, 0, 1, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(0, 0, client.right,
                     toPixels(v.metrics().marginTop + std::int64_t(n) * v.metrics().linePitch));
    });
}

void CQuillView::scrollDown(int n) {
    if (n == 0) return;
    viewport_.topRow += n;
    movePage(n, 0, -1, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(0,
                     toPixels(v.metrics().marginTop +
                              (std::int64_t(v.viewport().pageRows) - n) * v.metrics().linePitch),
                     client.right, client.bottom);
    });
}

void CQuillView::invalidateCells(int col, int row, int rowCount) {
    const std::int64_t end = rowCount == allRows ? allRows : std::int64_t(row) + rowCount;
    const std::int64_t c0 = std::max(col, viewport_.leftCol);
    const std::int64_t r0 = std::max(row, viewport_.topRow);
    const std::int64_t colEnd = std::int64_t(viewport_.leftCol) + viewport_.pageCols;
    const std::int64_t rowEnd = std::min(end, std::int64_t(viewport_.topRow) + viewport_.pageRows);
    if (col >= colEnd || row >= rowEnd) return;
    const std::int64_t x = metrics_.marginLeft + (c0 - viewport_.leftCol) * metrics_.colPitch;
    const std::int64_t y = metrics_.marginTop + (r0 - viewport_.topRow) * metrics_.linePitch;
    std::int64_t w = (colEnd - c0) * metrics_.colPitch;
    std::int64_t h = (rowEnd - r0) * metrics_.linePitch;
    CRect client;
    GetClientRect(&client);
    if (x + w > client.Width()) w = client.Width() - x;
    if (y + h > client.Height()) h = client.Height() - y;
    // A block that ends above the page, or lies beside the client area, covers nothing.
    if (w <= 0 || h <= 0) return;
    const CRect cells(toPixels(x), toPixels(y), toPixels(x + w), toPixels(y + h));
    InvalidateRect(&cells, TRUE);
}
