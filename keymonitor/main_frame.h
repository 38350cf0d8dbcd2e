#pragma once
// CMainFrame is Moth's main window: menu, toolbar, the view and a status bar whose panes show
// the framework's messages and the Caps Lock, Num Lock and Scroll Lock states.

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"

class CMainFrame : public CFrameWnd {
public:
    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    ~CMainFrame() override = default;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CStatusBar statusBar;
    CToolBar toolBar;

protected:
    int OnCreate(CREATESTRUCT* cs) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
};
