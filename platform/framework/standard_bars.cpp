/*
 * Creates a frame's toolbar and status bar, stopping at the first step that fails, and docks the
 * toolbar only once both exist.
 */
#include "platform/framework/standard_bars.h"

#include "platform/framework/ids.h"

BOOL AfxCreateStandardBars(CFrameWnd& frame, CToolBar& toolBar, UINT toolBarId,
                           CStatusBar& statusBar, std::span<const UINT> indicators) {
    constexpr DWORD toolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                                   CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    // The order matters: buttons are loaded only into a toolbar whose window exists.
    if (!toolBar.CreateEx(&frame, TBSTYLE_FLAT, toolBarStyle, CRect(), AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(toolBarId))
        return FALSE;
    if (!statusBar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusBar.SetIndicators(indicators.data(), int(indicators.size())))
        return FALSE;
    // Both the bar and the frame must allow docking before DockControlBar.
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    frame.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&toolBar);
    return TRUE;
}
