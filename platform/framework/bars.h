#pragma once
// Control bars of the main frame: the toolbar and the status bar with its indicator panes.

#include <vector>

#include "platform/framework/ids.h"
#include "platform/windows/wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
public:
    // The sides of the frame the bar may be docked on (CBRS_ALIGN_*).
    void EnableDocking(DWORD dockStyle);
    DWORD dockStyle() const { return dockStyle_; }
    // Idle time: runs the update handlers of the bar's items along the route from target.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);

protected:
    DWORD style_ = 0;
    DWORD dockStyle_ = 0;
};

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = {},
                  UINT id = AFX_IDW_TOOLBAR);
    // Buttons from the toolbar resource: images, tooltips (the second line of each button's
    // prompt string) and status prompts (the first line).
    BOOL LoadToolBar(UINT resourceId);
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    int GetCount() const;
    UINT GetItemID(int index) const; // ID_SEPARATOR for a separator
    bool isButtonEnabled(int index) const;
    bool isButtonChecked(int index) const;
    CString buttonToolTip(int index) const;
    // Clicks the button as the user would: its command runs unless it is disabled.
    void clickButton(int index);
    // The mouse comes over the button (its prompt goes to the message pane), or leaves it.
    void pointAtButton(int index, bool over);
};

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id, left to right; each is sized to the text of the string of its id and
    // shows that text until its update handler first sets one. ID_SEPARATOR is the message pane,
    // which takes the width left over.
    BOOL SetIndicators(const UINT* ids, int count);
    BOOL SetPaneText(int index, const wchar_t* text);
    // The pane's text; a disabled pane keeps its text but shows none.
    CString GetPaneText(int index) const;
    bool isPaneEnabled(int index) const;
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    int paneCount() const;
    // The pane's width in pixels.
    int paneWidth(int index) const;
    // Widens the pane, if need be, to the width of widest in its font, at any font and scale;
    // a digit in widest stands for every digit ("Col 2147483647": every column number).
    void fitPaneTo(int index, const wchar_t* widest);
    // Whether the text the pane shows is whole in it, not cut at its edge.
    bool paneTextFits(int index) const;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};
