// Printing the text: every line, in order, on the screen's cell grid scaled to the printer,
// black on white, without the caret or the end-of-text row.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"

namespace {
// The screen's grid goes on paper at this many of its pixels to the inch: its 20-pixel cell is
// then 12 points high, which puts more than 80 columns across A4 or Letter at the usual margins.
constexpr int gridPixelsPerInch = 120;
constexpr int screenCellHeight = 20;
constexpr int smallestGap = 4; // the screen's bounds of the gap between rows
constexpr int largestGap = 32;
constexpr int narrowestCell = 4;
// Before the job has begun the printer's page, and so the page count, is not known: the print
// dialog offers any range and the job prints what of it exists.
constexpr UINT unknownPageCount = 0xFFFF;
constexpr COLORREF inkColor = RGB(0, 0, 0);

int toPrinter(int gridPixels, int dpi) {
    return int(std::int64_t(gridPixels) * dpi / gridPixelsPerInch);
}
} // namespace

BOOL CQuillView::OnPreparePrinting(CPrintInfo* info) {
    info->SetMaxPage(unknownPageCount);
    return DoPreparePrinting(info);
}

void CQuillView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    PrintLayout& layout = printLayout;
    layout.pages.assign(1, PrintLayout::PageStart{});
    info->SetMaxPage(1);
    CQuillDoc* doc = GetDocument();
    if (!doc) return;

    const int dpi = std::max(1, dc->GetDeviceCaps(LOGPIXELSY));
    printFont.DeleteObject();
    printFont.Attach(CreateFontW(std::max(1, toPrinter(screenCellHeight, dpi)), 0, 0, 0, FW_NORMAL,
                                 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 ANTIALIASED_QUALITY, FF_SWISS, L"Courier New"));
    // Measured as the screen font is, on the printer itself.
    CFont* keptFont = dc->SelectObject(&printFont);
    SIZE one{}, two{}, tall{};
    GetTextExtentPoint32W(dc, L"W", 1, &one);
    GetTextExtentPoint32W(dc, L"WW", 2, &two);
    GetTextExtentPoint32W(dc, L"Ay", 2, &tall);
    dc->SelectObject(keptFont);
    const int cellHeight = std::max(1, int(tall.cy));
    const int gap = std::clamp(cellHeight / 8, toPrinter(smallestGap, dpi),
                               std::max(1, toPrinter(largestGap, dpi)));
    layout.colPitch =
        two.cx > one.cx ? int(two.cx - one.cx) : std::max(1, toPrinter(narrowestCell, dpi));
    layout.linePitch = cellHeight + gap;
    layout.left = toPrinter(metrics_.marginLeft, dpi);
    layout.top = toPrinter(metrics_.marginTop, dpi);
    layout.cols = std::max(1, (dc->GetDeviceCaps(HORZRES) - layout.left) / layout.colPitch);
    layout.rows = std::max(1, (dc->GetDeviceCaps(VERTRES) - layout.top + gap) / layout.linePitch);

    // Where each page starts: a line takes one printed row for every cols bytes, at least one.
    TextList& lines = doc->lines;
    int used = 0;
    for (int row = 0; row < lines.count; ++row) {
        const TextLine* line = lineAt(lines, row);
        for (int col = 0;; col += layout.cols) {
            if (used == layout.rows) {
                layout.pages.push_back({row, col});
                used = 0;
            }
            ++used;
            if (line->length - col <= layout.cols) break;
        }
    }
    info->SetMaxPage(UINT(layout.pages.size()));
}

void CQuillView::OnPrint(CDC* dc, CPrintInfo* info) {
    CQuillDoc* doc = GetDocument();
    const PrintLayout& layout = printLayout;
    if (!doc || info->m_nCurPage < 1 || info->m_nCurPage > layout.pages.size()) return;
    const PrintLayout::PageStart start = layout.pages[info->m_nCurPage - 1];
    CFont* keptFont = dc->SelectObject(&printFont);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(inkColor);
    TextList& lines = doc->lines;
    std::vector<wchar_t> buffer(std::size_t(layout.cols));
    int row = start.line;
    int col = start.col;
    int y = layout.top;
    for (int printed = 0; printed < layout.rows && row < lines.count; ++printed) {
        const TextLine* line = lineAt(lines, row);
        const int n = std::min(layout.cols, line->length - col);
        if (n > 0) {
            const int c = MultiByteToWideChar(doc->codePage, MB_PRECOMPOSED, line->text + col, n,
                                              buffer.data(), layout.cols);
            if (c > 0) dc->TextOut(layout.left, y, buffer.data(), c);
        }
        col += layout.cols;
        if (col >= line->length) {
            ++row;
            col = 0;
        }
        y += layout.linePitch;
    }
    dc->SelectObject(keptFont);
}

void CQuillView::OnEndPrinting(CDC*, CPrintInfo*) {
    printFont.DeleteObject();
    printLayout.pages.clear();
}
