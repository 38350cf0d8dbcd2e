#pragma once
// The main frame: a top-level window with menu, control bars, a view, accelerators and the
// message pane; closing it ends the program.

#include "platform/afx/cmdtarget.h"
#include "platform/win/wnd.h"

class CView;
class CControlBar;
class CDocument;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Creates the window with the menu, accelerators, icon and title of resourceId.
    virtual BOOL LoadFrame(UINT resourceId);

    CView* GetActiveView() const { return activeView_; }
    void SetActiveView(CView* view);
    void SetMessageText(const wchar_t* text);
    void SetMessageText(UINT stringId);
    void EnableDocking(DWORD dockStyle);
    void DockControlBar(CControlBar* bar);
    void ActivateFrame(int command = -1);
    // Caption "title - application".
    void OnUpdateFrameTitle();

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(CREATESTRUCT* cs) override;
    // Closes the document, destroys the frame and ends the program.
    void OnClose() override;

private:
    CView* activeView_ = nullptr;
    UINT resourceId_ = 0;
};
