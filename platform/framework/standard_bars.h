#pragma once
// The bars of a main frame as the framework's programs have them: a flat toolbar with tooltips
// and prompts, docked at the top and free to dock at any edge, and a status bar at the bottom.

#include <span>

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"

// Creates both bars in frame, the toolbar from toolbar resource toolBarId and the status bar
// with the panes of indicators, left to right; FALSE when either cannot be made (the frame's
// OnCreate then fails).
BOOL AfxCreateStandardBars(CFrameWnd& frame, CToolBar& toolBar, UINT toolBarId,
                           CStatusBar& statusBar, std::span<const UINT> indicators);
