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
    const std::int64_t lastCol = std::int64_t(leftCol) + pageCols - 1;
    const std::int64_t lastRow = std::int64_t(topRow) + pageRows - 1;
    if (caretCol < leftCol || caretCol > lastCol || caretRow < topRow || caretRow > lastRow)
        scrollToCaret();
    doc->lines.moveTo(caretRow);
    caretHidden = false;
    drawCaretCell(caretCol, caretRow, CellLook::caret);
}

void CQuillView::scrollToCaret() {
    const std::int64_t lastCol = std::int64_t(leftCol) + pageCols - 1;
    if (caretCol < leftCol)
        scrollLeft(leftCol - caretCol);
    else if (caretCol > lastCol)
        scrollRight(int(caretCol - lastCol));
    const std::int64_t lastRow = std::int64_t(topRow) + pageRows - 1;
    if (caretRow < topRow)
        scrollUp(topRow - caretRow);
    else if (caretRow > lastRow)
        scrollDown(int(caretRow - lastRow));
}

void CQuillView::movePage(int n, int across, int down,
                          CRect (*strip)(const CQuillView&, int, const CRect&)) {
    if (n > pageCols / 2) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    // Only a distance of at most half the page's width comes this far: its pixels fit.
    const int dx = across * n * colPitch;
    const int dy = toPixels(std::int64_t(down) * n * linePitch);
    CRect client;
    GetClientRect(&client);
    const CRect page(marginLeft, marginTop,
                     toPixels(marginLeft + std::int64_t(pageCols) * colPitch),
                     toPixels(marginTop + std::int64_t(pageRows) * linePitch));
    ScrollWindow(dx, dy, &page, &page);
    const CRect uncovered = strip(*this, n, client);
    InvalidateRect(&uncovered, TRUE);
}

// Each strip reaches from the uncovered cells to the client area's edge on that side, over the
// client's whole height (horizontal moves) or width (vertical moves).

void CQuillView::scrollLeft(int n) {
    if (n == 0) return;
    n = std::min(n, leftCol);
    leftCol -= n;
    movePage(n, 1, 0, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(0, 0, v.marginLeft + n * v.colPitch, client.bottom);
    });
}

void CQuillView::scrollRight(int n) {
    if (n == 0) return;
    leftCol += n;
    movePage(n, -1, 0, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(v.marginLeft + (v.pageCols - n) * v.colPitch, 0, client.right, client.bottom);
    });
}

void CQuillView::scrollUp(int n) {
    if (n == 0) return;
    n = std::min(n, topRow);
    topRow -= n;
    movePage(n, 0, 1, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(0, 0, client.right, toPixels(v.marginTop + std::int64_t(n) * v.linePitch));
    });
}

void CQuillView::scrollDown(int n) {
    if (n == 0) return;
    topRow += n;
    movePage(n, 0, -1, [](const CQuillView& v, int n, const CRect& client) {
        return CRect(0, toPixels(v.marginTop + (std::int64_t(v.pageRows) - n) * v.linePitch),
                     client.right, client.bottom);
    });
}

void CQuillView::invalidateCells(int col, int row, int rowCount) {
    const std::int64_t end = rowCount == allRows ? allRows : std::int64_t(row) + rowCount;
    const std::int64_t c0 = std::max(col, leftCol);
    const std::int64_t r0 = std::max(row, topRow);
    const std::int64_t colEnd = std::int64_t(leftCol) + pageCols;
    const std::int64_t rowEnd = std::min(end, std::int64_t(topRow) + pageRows);
    if (col >= colEnd || row >= rowEnd) return;
    const std::int64_t x = marginLeft + (c0 - leftCol) * colPitch;
    const std::int64_t y = marginTop + (r0 - topRow) * linePitch;
    std::int64_t w = (colEnd - c0) * colPitch;
    std::int64_t h = (rowEnd - r0) * linePitch;
    CRect client;
    GetClientRect(&client);
    if (x + w > client.Width()) w = client.Width() - x;
    if (y + h > client.Height()) h = client.Height() - y;
    // A block that ends above the page, or lies beside the client area, covers nothing.
    if (w <= 0 || h <= 0) return;
    const CRect cells(toPixels(x), toPixels(y), toPixels(x + w), toPixels(y + h));
    InvalidateRect(&cells, TRUE);
}
