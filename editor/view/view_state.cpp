// Construction, the screen font, the cell metrics and the size of the page.

#include <algorithm>

#include "editor/view/quill_view.h"
#include "editor/view/save_query.h"
#include "platform/drawing/dc.h"

CQuillView::CQuillView() {
    if (editViewSlot) *editViewSlot = this;
}

CQuillView::~CQuillView() {
    if (editViewSlot) *editViewSlot = nullptr;
}

const CRuntimeClass* CQuillView::runtimeClass() {
    return CRuntimeClass::of<CQuillView>("CQuillView");
}

CQuillDoc* CQuillView::GetDocument() const {
    return dynamic_cast<CQuillDoc*>(CView::GetDocument());
}

void CQuillView::OnInitialUpdate() {
    // Every route of the framework that gives the view a new or another text passes here (the
    // command line, the shell, a drop, the recent-file list, the framework's New and Open): the
    // text starts at its top, as after the editor's own Open. The base repaints the whole view.
    caretCol = caretRow = leftCol = topRow = 0;
    CView::OnInitialUpdate();
    // The framework's routes that replace the text ask the save query first.
    if (CQuillDoc* doc = GetDocument()) doc->askBeforeReplacing = askBeforeReplacingText;
    if (fontCreated) return;
    font.Attach(CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"Courier New"));
    fontCreated = true;
}

void CQuillView::measureMetrics(CDC* dc) {
    SIZE one{}, two{}, tall{};
    GetTextExtentPoint32W(dc, L"W", 1, &one);
    GetTextExtentPoint32W(dc, L"WW", 2, &two);
    GetTextExtentPoint32W(dc, L"Ay", 2, &tall);
    charWidth = two.cx - one.cx; // one character step, whatever the side bearings
    charHeight = tall.cy;
    lineGap = std::clamp(charHeight / 8, 4, 32);
    colPitch = charWidth > 0 ? charWidth : 4;
    linePitch = charHeight + lineGap;
    metricsReady = true;
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

void CQuillView::updatePageSize(const RECT& client) {
    // A client area narrower than the margin gives no column, never a negative count.
    pageCols = std::max(0, (client.right - client.left - marginLeft) / colPitch);
    pageRows = std::max(0, (client.bottom - client.top - marginTop + lineGap) / linePitch);
}

void CQuillView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (!metricsReady) return;
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

BOOL CQuillView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, &backBrush);
    return TRUE;
}
