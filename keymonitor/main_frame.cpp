// The frame's bars, and its key-downs left to the window system.

#include "keymonitor/main_frame.h"

#include "keymonitor/resource_ids.h"
#include "platform/framework/ids.h"
#include "platform/framework/standard_bars.h"

namespace {

// The status panes, left to right: the message pane, then the lock-key indicators.
constexpr UINT indicators[] = {
    ID_SEPARATOR,
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

} // namespace

const CRuntimeClass* CMainFrame::runtimeClass() {
    return CRuntimeClass::of<CMainFrame>("CMainFrame");
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!AfxCreateStandardBars(*this, toolBar, IDR_MAINFRAME, statusBar, indicators)) return -1;
    return 0;
}

// Default() hands on the message being handled with its original parameters, so the three
// arguments stay unnamed.
void CMainFrame::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
