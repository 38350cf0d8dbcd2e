// The frame's bars, and its key-downs left to the window system.

#include "keymonitor/main_frame.h"

#include <iterator>

#include "keymonitor/resource_ids.h"
#include "platform/framework/ids.h"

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

// The base creates its part first, then come the bars. A result of -1 makes the creation of the
// window fail, so a bar that can't be made or filled leaves no frame at all.
int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    constexpr DWORD toolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                   CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT, toolBarStyle, CRect(), AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusBar.SetIndicators(indicators, int(std::size(indicators))))
        return -1;
    // Docking has to be allowed on both sides, the bar and the frame, before DockControlBar can
    // attach the bar.
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&toolBar);
    return 0;
}

// Default() hands on the message being handled with its original parameters, so the three
// arguments stay unnamed.
void CMainFrame::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
