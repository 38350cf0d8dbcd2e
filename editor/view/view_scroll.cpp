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

void CQuillView::scrollLeft(int n) {
    if (n == 0) return;
    n = std::min(n, leftCol);
    leftCol -= n;
    if (n > pageCols / 2) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CRect page(marginLeft, marginTop,
                     toPixels(marginLeft + std::int64_t(pageCols) * colPitch),
                     toPixels(marginTop + std::int64_t(pageRows) * linePitch));
    ScrollWindow(n * colPitch, 0, &page, &page);
    const CRect strip(0, 0, marginLeft + n * colPitch, client.bottom);
    InvalidateRect(&strip, TRUE);
}

void CQuillView::scrollRight(int n) {
    if (n == 0) return;
    leftCol += n;
    if (n > pageCols / 2) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CRect page(marginLeft, marginTop,
                     toPixels(marginLeft + std::int64_t(pageCols) * colPitch),
                     toPixels(marginTop + std::int64_t(pageRows) * linePitch));
    ScrollWindow(-(n * colPitch), 0, &page, &page);
    const CRect strip(marginLeft + (pageCols - n) * colPitch, 0, client.right, client.bottom);
    InvalidateRect(&strip, TRUE);
}

void CQuillView::scrollUp(int n) {
    if (n == 0) return;
    n = std::min(n, topRow);
    topRow -= n;
    if (n > pageCols / 2) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CRect page(marginLeft, marginTop,
                     toPixels(marginLeft + std::int64_t(pageCols) * colPitch),
                     toPixels(marginTop + std::int64_t(pageRows) * linePitch));
    const int dy = toPixels(std::int64_t(n) * linePitch);
    ScrollWindow(0, dy, &page, &page);
    const CRect strip(0, 0, client.right, toPixels(marginTop + std::int64_t(dy)));
    InvalidateRect(&strip, TRUE);
}

void CQuillView::scrollDown(int n) {
    if (n == 0) return;
    topRow += n;
    if (n > pageCols / 2) {
        InvalidateRect(nullptr, TRUE);
        return;
    }
    CRect client;
    GetClientRect(&client);
    const CRect page(marginLeft, marginTop,
                     toPixels(marginLeft + std::int64_t(pageCols) * colPitch),
                     toPixels(marginTop + std::int64_t(pageRows) * linePitch));
    ScrollWindow(0, -toPixels(std::int64_t(n) * linePitch), &page, &page);
    const CRect strip(0, toPixels(marginTop + (std::int64_t(pageRows) - n) * linePitch),
                      client.right, client.bottom);
    InvalidateRect(&strip, TRUE);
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
