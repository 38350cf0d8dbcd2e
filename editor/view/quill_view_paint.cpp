// Painting the page, the end-of-text row and the block caret.

#include <algorithm>
#include <cstdint>

#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"

namespace {
constexpr int rowBufferSize = 512; // wide characters converted per row at most
constexpr COLORREF textColor = RGB(0, 0, 0);
constexpr COLORREF caretTextColor = RGB(255, 255, 255);
} // namespace

// The row numbered lines.count is the end-of-text row, which has its own line outside the list. A
// smaller row is fetched by moving the list's cursor to it, so calling this changes which line is
// current.
const TextLine* CQuillView::lineAt(TextList& lines, int row) {
    if (row == lines.count) return &endOfTextLine;
    lines.moveTo(row);
    return lines.currentLine();
}

// Paints in layers, each over the one before: background, rows of text, search mark, caret. The
// mark and the caret go through paintCaretCell, which fills a cell anew and redraws its one
// character in the colour of its look.
void CQuillView::OnDraw(CDC* dc) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, &brushes_.backBrush);
    CFont* keptFont = dc->SelectObject(&screenFont_.font);
    // Needs the screen font already selected, and must come before the margins and pitches are
    // read below.
    if (!metrics_.metricsReady && screenFont_.fontCreated) measureMetrics(dc);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(textColor);

    TextList& lines = doc->lines;
    const int x = metrics_.marginLeft;
    int y = metrics_.marginTop;
    // Rows wholly outside the area being repainted are not drawn: what is drawn there is
    // clipped away anyway, and a one-row repaint then costs one row.
    CRect clip;
    dc->GetClipBox(&clip);
    SIZE cell{};
    GetTextExtentPoint32W(dc, L"Ay", 2, &cell);
    // Text can be taller than the line pitch, so the larger of the two decides whether a row above
    // the clip area still reaches into it: a row at y 40 and 20 high is skipped when the clip
    // starts at 60, but drawn when it starts at 59.
    const int rowHeight = std::max(metrics_.linePitch, int(cell.cy));
    wchar_t buffer[rowBufferSize];
    for (int i = 0; i < viewport_.pageRows; ++i) {
        const std::int64_t row = std::int64_t(viewport_.topRow) + i;
        // Equality passes, because the end-of-text row is drawn as well.
        if (row > lines.count) break;
        if (y >= clip.bottom) break;
        if (y + rowHeight <= clip.top) {
            y += metrics_.linePitch;
            continue;
        }
        const TextLine* line = lineAt(lines, int(row));
        if (line->length > viewport_.leftCol) {
            int n = std::min(line->length - viewport_.leftCol, viewport_.pageCols);
            if (n > 0) {
                n = std::min(n, rowBufferSize);
                const int c =
                    MultiByteToWideChar(doc->codePage, MB_PRECOMPOSED,
                                        line->text + viewport_.leftCol, n, buffer, rowBufferSize);
                if (c > 0) {
                    SIZE extent{};
                    GetTextExtentPoint32W(dc, buffer, c, &extent);
                    RECT box{x, y, x + extent.cx, y + extent.cy};
                    DrawTextW(dc, buffer, c, &box, 0);
                }
            }
        }
        y += metrics_.linePitch;
    }
    // The match a search reached, over the text; the caret over both.
    const TextFinder::Mark& mark = finder_.mark;
    // A negative row paints no mark. The loop keeps to the columns on the page: a mark at column
    // 5, 4 cells long, on a page starting at column 7 paints cells 7 and 8. A row off the page is
    // turned away by paintCaretCell.
    if (mark.row >= 0)
        for (int c = std::max(mark.col, viewport_.leftCol);
             c < mark.col + mark.length && std::int64_t(c) < viewport_.lastCol() + 1; ++c)
            paintCaretCell(dc, c, mark.row, CellLook::marked);
    if (!caret_.caretHidden) paintCaretCell(dc, caret_.caretCol, caret_.caretRow, CellLook::caret);
    dc->SelectObject(keptFont);
}

void CQuillView::paintCaretCell(CDC* dc, int col, int row, CellLook look) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    // Taking the caret off a marked cell leaves it marked.
    if (look == CellLook::plain && finder_.mark.covers(col, row)) look = CellLook::marked;
    if (col < viewport_.leftCol || row < viewport_.topRow ||
        std::int64_t(col) >= std::int64_t(viewport_.leftCol) + viewport_.pageCols ||
        std::int64_t(row) >= std::int64_t(viewport_.topRow) + viewport_.pageRows)
        return;
    const int x = metrics_.marginLeft + (col - viewport_.leftCol) * metrics_.colPitch;
    const int y = metrics_.marginTop + (row - viewport_.topRow) * metrics_.linePitch;
    RECT cell{x, y, x + metrics_.charWidth, y + metrics_.charHeight};
    CBrush* fill = look == CellLook::caret    ? &brushes_.caretBrush
                   : look == CellLook::marked ? &brushes_.markBrush
                                              : &brushes_.backBrush;
    FillRect(dc, &cell, fill);

    TextList& lines = doc->lines;
    if (row > lines.count) return;
    const TextLine* line = lineAt(lines, row);
    // Beyond the end of a line there is no character to redraw, so the filled cell alone shows the
    // caret there.
    if (col >= line->length) return;
    CFont* keptFont = dc->SelectObject(&screenFont_.font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(look == CellLook::caret    ? caretTextColor
                     : look == CellLook::marked ? backColor
                                                : textColor);
    wchar_t character[2];
    const int c =
        MultiByteToWideChar(doc->codePage, MB_PRECOMPOSED, line->text + col, 1, character, 2);
    character[1] = 0;
    if (c > 0) DrawTextW(dc, character, 1, &cell, 0);
    dc->SelectObject(keptFont);
}

void CQuillView::drawCaretCell(int col, int row, CellLook look) {
    CClientDC dc(this);
    paintCaretCell(&dc, col, row, look);
}

// The flag is set as well as the cell repainted, so that a later OnDraw leaves the caret out too.
void CQuillView::hideCaret() {
    caret_.caretHidden = true;
    drawCaretCell(caret_.caretCol, caret_.caretRow, CellLook::plain);
}

void CQuillView::OnActivateFrame(UINT state, CFrameWnd* frame) {
    caret_.caretHidden = state == WA_INACTIVE;
    drawCaretCell(caret_.caretCol, caret_.caretRow,
                  caret_.caretHidden ? CellLook::plain : CellLook::caret);
    CView::OnActivateFrame(state, frame);
    // Set before the file is checked, because reactToOutsideChange asks at once only while this is
    // true. Asking clears outsideChangeQuestionDue_, so a question already put during the check is
    // not repeated below.
    frameActive_ = state != WA_INACTIVE;
    // The file may have changed while the window was elsewhere, where no event tells of it (a
    // network folder); a question that waited for the window is asked now.
    if (frameActive_) {
        if (CQuillDoc* doc = GetDocument()) doc->checkFileOnDisk();
        if (outsideChangeQuestionDue_) askAboutOutsideChange();
    }
}
