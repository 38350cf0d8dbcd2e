// The view: the frame's central window that shows its document and routes commands to it.

#include "platform/framework/view.h"

#include "platform/drawing/dc.h"
#include "platform/framework/app.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"

CView::CView() = default;

// The document and the frame hold plain pointers to the view, so each is cleared here if it still
// names this one; otherwise it would dangle.
CView::~CView() {
    if (m_pDocument && m_pDocument->view_ == this) m_pDocument->view_ = nullptr;
    if (CWinApp* app = AfxGetApp())
        if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd))
            if (frame->activeView_ == this) frame->activeView_ = nullptr;
}

// Goes through the virtual OnUpdate with no sender and no hint, so a view that overrides it also
// handles its first showing there.
void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0);
}

void CView::OnUpdate(CView*, LPARAM) {
    Invalidate(TRUE);
}

void CView::OnActivateFrame(UINT, CFrameWnd*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* info) {
    // With a last page of 1, page 1 continues and page 2 stops the job. Painting on screen passes
    // no info.
    if (info) info->m_bContinuePrinting = info->m_nCurPage <= info->GetMaxPage();
}

BOOL CView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}
void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
// A view that prints its screen drawing gets the screen's units, so the page looks like it.
void CView::OnPrint(CDC* dc, CPrintInfo*) {
    dc->useScreenUnits();
    OnDraw(dc);
}

void CView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDestroy() {
    // Done while the parent chain can still be walked, before the base class handles the
    // destruction.
    if (CFrameWnd* frame = GetParentFrame())
        if (frame->activeView_ == this) frame->activeView_ = nullptr;
    CWnd::OnDestroy();
}

void CView::PostNcDestroy() {
    // The view must come from new, and nothing may touch it after this call.
    delete this;
}

BOOL CView::OnCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandEntry framework[] = {
        {ID_NEXT_PANE, command<&CView::OnNextPaneCmd>, update<&CView::OnUpdateNextPaneMenu>},
        {ID_PREV_PANE, command<&CView::OnNextPaneCmd>, update<&CView::OnUpdateNextPaneMenu>},
        {0, nullptr, nullptr},
    };
    // The view's own commands come first, so a program can take over the pane commands; the
    // document gets only what both tables leave.
    if (dispatchOwnCommand(id, ui)) return TRUE;
    if (dispatchTable(framework, id, ui)) return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(id, ui) : FALSE;
}

void CView::OnUpdateNextPaneMenu(CCmdUI* ui) {
    ui->Enable(FALSE);
}

CFrameWnd* CView::GetParentFrame() const {
    // Starts at the parent and returns the nearest enclosing frame.
    for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) return frame;
    return nullptr;
}
