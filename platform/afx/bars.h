#pragma once
// Control bars of the main frame: the toolbar and the status bar with its indicator panes.

#include "platform/afx/ids.h"
#include "platform/win/wnd.h"

class CControlBar : public CWnd {
public:
    void EnableDocking(DWORD dockStyle);
};

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = {},
                  UINT id = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT resourceId);
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id, left to right; each is sized to the text of the string of its id and
    // shows that text until its update handler first sets one. ID_SEPARATOR is the message pane.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, const wchar_t* text);
    CString GetPaneText(int index) const;
    int CommandToIndex(UINT id) const;
    int paneCount() const;
};
