#pragma once
// The main frame: a top-level window with menu, control bars, a view, accelerators and the
// message pane; closing it ends the program.

#include "platform/windows/cmdtarget.h"
#include "platform/windows/wnd.h"

class CView;
class CControlBar;
class CDocument;
struct AcceleratorResource;

// What the frame needs to create its view: the view's class and the document it shows.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Creates the window with the menu, accelerators, icon and title of resourceId, and (from
    // OnCreate) the view the context names. FALSE when it failed; the frame is then deleted.
    virtual BOOL LoadFrame(UINT resourceId, CCreateContext* context = nullptr);
    UINT resourceId() const { return resourceId_; }

    CView* GetActiveView() const { return activeView_; }
    CDocument* GetActiveDocument() const;
    void SetActiveView(CView* view);
    // The message pane (pane 0 of the status bar) shows text now.
    void SetMessageText(const wchar_t* text);
    void SetMessageText(UINT stringId);
    void EnableDocking(DWORD dockStyle);
    void DockControlBar(CControlBar* bar);
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay = FALSE);
    // Shows the frame (command: SW_SHOW by default) and brings it to the front.
    void ActivateFrame(int command = -1);
    // Caption "title - application".
    void OnUpdateFrameTitle();
    // Files dropped on the frame open through the application (the first regular file).
    void DragAcceptFiles(BOOL accept = TRUE);

    // Idle time: the update handlers of the control bars, and the idle message when due.
    virtual void OnIdleUpdateCmdUI();

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    // Translates key-downs through the frame's accelerator table (not while a modal dialog or
    // a menu is open): a match runs its command, unless disabled, and consumes the key.
    BOOL PreTranslateMessage(MSG* msg) override;

    // The framework's standard commands of the frame.
    void OnViewToolbar();
    void OnViewStatusBar();
    void OnUpdateControlBarMenu(CCmdUI* ui);
    void OnUpdateKeyIndicator(CCmdUI* ui);

    // From the frame's widget.
    void onActivationChanged(bool active);
    void onStatusTip(const wchar_t* text);
    void onMenuClosed();
    // The last modal window closed: a prompt of the button or item that opened it has gone
    // with it, wherever the mouse is now.
    void onModalClosed();
    void onFileDropped(const wchar_t* path);
    // A close asked for inside a modal loop, now that every loop has ended.
    void closeAfterModalLoops();

protected:
    int OnCreate(CREATESTRUCT* cs) override;
    // Creates the view of the context.
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    CView* CreateView(CCreateContext* context, UINT id);
    // Closes the document, destroys the frame and ends the program. Asked while a modal dialog
    // is up, it closes once every modal loop has ended, so no command still running loses its
    // view under it.
    void OnClose() override;
    void OnDestroy() override;
    // The frame deletes itself when its window is gone.
    void PostNcDestroy() override;

private:
    friend class CView;
    // The close itself: the document closed, the frame destroyed (this object with it).
    void closeNow();
    CView* activeView_ = nullptr;
    UINT resourceId_ = 0;
    CString frameTitle_; // the application part of the caption
    CCreateContext* context_ = nullptr;
    const AcceleratorResource* accelerators_ = nullptr;
    bool showingPrompt_ = false;  // the message pane shows a menu or toolbar prompt
    bool idleMessageDue_ = false; // at idle the message pane goes back to "Ready"
    int lastActivation_ = -1;     // the state last given to OnActivateFrame
};

// The window system's call: dropped files reach a frame (other windows ignore it).
void DragAcceptFiles(CWnd* wnd, BOOL accept);
