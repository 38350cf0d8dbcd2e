#pragma once
// CMainFrame is Quill's main window: menu, toolbar, the view, and a status bar whose panes
// show the caret's line and column, whether the text changed or was saved, and the encoding and
// line ends it is written with.

#include "platform/framework/bars.h"
#include "platform/framework/frame.h"

class CMainFrame : public CFrameWnd {
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    static const CRuntimeClass* runtimeClass();
    const CRuntimeClass* GetRuntimeClass() const override { return runtimeClass(); }
    const CommandEntry* GetCommandMap() const override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnUpdateStatePane(CCmdUI* ui);
    void OnUpdateLinePane(CCmdUI* ui);
    void OnUpdateColPane(CCmdUI* ui);
    void OnUpdateFormatPane(CCmdUI* ui);

    CStatusBar statusBar; // window id AFX_IDW_STATUS_BAR
    CToolBar toolBar;     // window id AFX_IDW_TOOLBAR

protected:
    int OnCreate(CREATESTRUCT* cs) override;
    // Asks the save query while the text is changed; Cancel keeps the window open.
    void OnClose() override;
};
