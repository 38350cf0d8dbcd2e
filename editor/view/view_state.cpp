// Construction, the screen font, the cell metrics and the size of the page.

#include <algorithm>
#include <cwchar>

#include "editor/view/outside_changes.h"
#include "editor/view/quill_view.h"
#include "editor/view/save_query.h"
#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"
#include "platform/framework/translation.h"

CQuillView::CQuillView() {
    if (editViewSlot) *editViewSlot = this;
}

CQuillView::~CQuillView() {
    if (editViewSlot) *editViewSlot = nullptr;
    // An open find dialog goes with the view it searches.
    delete finder_.dialog;
}

std::string CQuillView::endOfTextBytes() {
    const wchar_t* words = afx::tr("view", L"[* End of text *]");
    const int count = int(std::wcslen(words));
    std::string bytes(std::size_t(count) * 2, '\0');
    bytes.resize(std::size_t(WideCharToMultiByte(1251, 0, words, count, bytes.data(),
                                                 int(bytes.size()), nullptr, nullptr)));
    return bytes;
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
    startAtTop();
    CView::OnInitialUpdate();
    accessible_.textReplaced();
    // The framework's routes that replace the text ask the save query first.
    if (CQuillDoc* doc = GetDocument()) {
        doc->askBeforeReplacingWith(askBeforeReplacingText);
        doc->whenChangedOnDisk(reactToChangeOnDisk);
        if (doc->takeDueNotices()) PostMessage(WM_LOAD_NOTICES);
    }
    if (screenFont_.fontCreated) return;
    screenFont_.font.Attach(CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        FF_SWISS, L"Courier New"));
    screenFont_.fontCreated = true;
}

void CQuillView::measureMetrics(CDC* dc) {
    SIZE one{}, two{}, tall{};
    GetTextExtentPoint32W(dc, L"W", 1, &one);
    GetTextExtentPoint32W(dc, L"WW", 2, &two);
    GetTextExtentPoint32W(dc, L"Ay", 2, &tall);
    // One character step, whatever the side bearings.
    CellMetrics measured = CellMetrics::measured(two.cx - one.cx, tall.cy);
    measured.marginLeft = metrics_.marginLeft;
    measured.marginTop = metrics_.marginTop;
    measured.marginRight = metrics_.marginRight;
    measured.marginBottom = metrics_.marginBottom;
    metrics_ = measured;
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

void CQuillView::updatePageSize(const RECT& client) {
    viewport_.pageCols = metrics_.pageColsIn(client);
    viewport_.pageRows = metrics_.pageRowsIn(client);
}

void CQuillView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (!metrics_.metricsReady) return;
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

BOOL CQuillView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, &brushes_.backBrush);
    return TRUE;
}

void CQuillView::startAtTop() {
    caret_.caretCol = caret_.caretRow = 0;
    viewport_.moveOrigin(0, 0);
    // Another text: no match of the old one is marked or counted, no run of cuts goes on.
    finder_.mark = {};
    finder_.textChanged();
    cutRun_.open = false;
}

void CQuillView::placeCaret(int col, int row) {
    if (CQuillDoc* doc = GetDocument()) doc->edits.breakRun();
    hideCaret();
    caret_.caretCol = std::clamp(col, 0, maxColumn);
    caret_.caretRow = std::max(row, 0);
    revealCaret();
}

void CQuillView::setViewportOrigin(int leftCol, int topRow) {
    viewport_.moveOrigin(leftCol, topRow);
    InvalidateRect(nullptr, TRUE);
}

void CQuillView::useMetrics(const CellMetrics& metrics) {
    metrics_ = metrics;
    if (!metrics_.metricsReady) {
        viewport_.pageCols = Viewport::initialPageCols;
        viewport_.pageRows = Viewport::initialPageRows;
        return;
    }
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

void CQuillView::forgetScreenFont() {
    screenFont_.font.DeleteObject();
    screenFont_.fontCreated = false;
    useMetrics(CellMetrics{});
}
