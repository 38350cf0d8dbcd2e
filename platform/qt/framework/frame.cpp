// CFrameWnd on a QMainWindow: the caption, menu, accelerators, control bars, the view as the
// central widget, activation, the message pane, drops and the framework's close.

#include "platform/framework/frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include "platform/framework/app.h"
#include "platform/framework/bars.h"
#include "platform/framework/document.h"
#include "platform/framework/resources.h"
#include "platform/framework/view.h"
#include "platform/qt/framework/frame_widget.h"
#include "platform/qt/framework/icons.h"
#include "platform/qt/framework/menu.h"
#include "platform/qt/framework/modal.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/windows/message_context.h"

namespace afx {
namespace {
// Frames asked to close while a modal loop ran, waiting for the last one to end.
std::vector<QPointer<QWidget>>& closingFrames() {
    // Guarded pointers, because a frame may be destroyed by other means while it waits here.
    static std::vector<QPointer<QWidget>> frames;
    return frames;
}

void tryDeferredCloses() {
    if (QApplication::activeModalWidget()) {
        // Still inside a loop: look again soon (the end of a loop of ours also looks).
        QTimer::singleShot(50, qApp, [] { tryDeferredCloses(); });
        return;
    }
    // Taken out before any frame is closed: closing runs other code that may queue a frame again,
    // and the emptied list makes closeAfterModalLoops() start a new timer for it.
    std::vector<QPointer<QWidget>> frames;
    frames.swap(closingFrames());
    for (const QPointer<QWidget>& widget : frames)
        if (auto* frame = widget ? dynamic_cast<CFrameWnd*>(windowOf(widget)) : nullptr)
            frame->closeAfterModalLoops();
}
} // namespace

void closeAfterModalLoops(QWidget* frameWidget) {
    // Only the first waiting frame starts the timer; tryDeferredCloses() takes all those queued by
    // the time it runs.
    const bool first = closingFrames().empty();
    closingFrames().emplace_back(frameWidget);
    if (first) QTimer::singleShot(50, qApp, [] { tryDeferredCloses(); });
}

// The 50 ms timer may still be pending beside the one started here. Whichever comes after the list
// was emptied finds nothing to close.
void modalLoopEnded() {
    if (auto* frame = dynamic_cast<CFrameWnd*>(windowOf(dialogOwner()))) frame->onModalClosed();
    // After the loop's caller has gone on: the command that opened the dialog ends first.
    if (!closingFrames().empty()) QTimer::singleShot(0, qApp, [] { tryDeferredCloses(); });
}
} // namespace afx

namespace {
// The window's first size when the program asks for none: most of a usual screen.
QSize defaultFrameSize() {
    // An upper limit as well as a default: with 800 x 600 available, nine tenths is 720 x 540 and
    // that is used; on a large screen it stays 900 x 650.
    QSize size(900, 650);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    return size;
}

std::vector<CControlBar*> controlBarsOf(const CFrameWnd* frame) {
    std::vector<CControlBar*> bars;
    if (QWidget* widget = widgetOf(frame))
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (auto* bar = dynamic_cast<CControlBar*>(windowOf(child))) bars.push_back(bar);
    return bars;
}

bool menuOrModalOpen() {
    return QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}
} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    if (CWinApp* app = AfxGetApp()) {
        // Keeps the application from holding a pointer to a dead frame. PostNcDestroy() has to
        // allow for this.
        if (app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
        if (auto* single = dynamic_cast<CSingleDocTemplate*>(app->docTemplate()))
            single->frameGone(this);
    }
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, CCreateContext* context) {
    resourceId_ = resourceId;
    CREATESTRUCT cs;
    if (!PreCreateWindow(cs)) return FALSE;

    auto* widget = new AfxFrameWidget;
    WindowImpl::adopt(this, widget);
    // The application part of the caption: the first field of the resource string.
    frameTitle_ = AfxLoadString(resourceId);
    // "Editor\nText" gives "Editor"; without a line break find() returns npos and the whole string
    // is kept.
    frameTitle_ = frameTitle_.substr(0, frameTitle_.find(L'\n'));
    if (frameTitle_.empty())
        if (CWinApp* app = AfxGetApp()) frameTitle_ = app->appName();
    // A name from PreCreateWindow() sets the first caption only; OnUpdateFrameTitle() builds later
    // ones from frameTitle_.
    widget->setWindowTitle(afx::qstr(cs.lpszName ? CString(cs.lpszName) : frameTitle_));
    if (const MenuResource* menu = AfxFindMenu(resourceId))
        afx::buildMenuBar(widget->menuBar(), *menu);
    accelerators_ = AfxFindAccelerators(resourceId);
    const QIcon icon = afx::iconOf(resourceId);
    if (!icon.isNull()) {
        widget->setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    }
    // Both measures must be positive, or the default size replaces the pair.
    const QSize size = cs.cx > 0 && cs.cy > 0 ? QSize(cs.cx, cs.cy) : defaultFrameSize();
    widget->resize(size);
    // A position of 0, 0 counts as none given, and the placement is left to the window system.
    if (cs.x != 0 || cs.y != 0) widget->move(cs.x, cs.y);

    context_ = context;
    // The creation handlers get the size really chosen, not the zeros of a program that asked for
    // none.
    cs.cx = size.width();
    cs.cy = size.height();
    // OnCreate() runs inside this call and hands context_ to OnCreateClient(), so context_ is set
    // only around it. A result of -1 means the creation failed.
    const LRESULT created = sendWindowMessage(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs));
    context_ = nullptr;
    if (created == -1 || !hasWindow()) {
        // The frame deletes itself once its window is gone.
        if (hasWindow())
            DestroyWindow();
        else
            delete this;
        return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs) {
    if (!OnCreateClient(cs, context_)) return -1;
    // The first idle pass then puts the idle message in the status bar.
    idleMessageDue_ = true;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context) {
    // A frame without a view class is allowed: it succeeds with no central widget.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    auto* widget = dynamic_cast<QMainWindow*>(widgetOf(this));
    if (!widget || !context || !context->m_pNewViewClass) return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view) {
        // An object of some other class is discarded; deleting null, when none was created, does
        // nothing.
        delete object;
        return nullptr;
    }
    // Linked both ways before the window exists, so that code running during the view's creation
    // can already reach its document.
    if (CDocument* document = context->m_pCurrentDoc) {
        view->m_pDocument = document;
        document->view_ = view;
    }
    const QSize size = widget->size();
    // A failed creation destroys the view's window, and the view deletes itself with it.
    if (!view->CreateChild(this, CRect(0, 0, size.width(), size.height()), id)) return nullptr;
    // From here QMainWindow owns the view's widget and lays it out between the bars; the size
    // passed at creation was only a starting value.
    widget->setCentralWidget(widgetOf(view));
    return view;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return activeView_ ? activeView_->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* view) {
    activeView_ = view;
    if (view && view->hasWindow()) view->SetFocus();
}

void CFrameWnd::SetMessageText(const wchar_t* text) {
    // Any new text ends the prompt state and cancels a pending idle message, which would otherwise
    // overwrite it.
    showingPrompt_ = false;
    idleMessageDue_ = false;
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR))) {
        // Text goes to the separator pane, or to the first pane when the bar has none.
        const int pane = bar->CommandToIndex(ID_SEPARATOR);
        bar->SetPaneText(pane >= 0 ? pane : 0, text ? text : L"");
    }
}

void CFrameWnd::SetMessageText(UINT stringId) {
    SetMessageText(AfxLoadString(stringId).c_str());
}

void CFrameWnd::onStatusTip(const wchar_t* text) {
    if (text && *text) {
        SetMessageText(text);
        // Set after SetMessageText(), which clears it. An empty tip later only marks the idle
        // message as due, and OnIdleUpdateCmdUI() puts it up, so moving from one menu item to the
        // next need not flash it between two prompts.
        showingPrompt_ = true;
    } else if (showingPrompt_) {
        idleMessageDue_ = true;
    }
}

void CFrameWnd::onMenuClosed() {
    if (showingPrompt_) idleMessageDue_ = true;
}

// A command's prompt can still be showing when its dialog ends, so the idle message is made due
// here too.
void CFrameWnd::onModalClosed() {
    if (showingPrompt_) idleMessageDue_ = true;
}

void CFrameWnd::EnableDocking(DWORD) {
    // Every side of a QMainWindow takes toolbars; the bars' own styles limit where they go.
}

void CFrameWnd::DockControlBar(CControlBar* bar) {
    auto* widget = dynamic_cast<QMainWindow*>(widgetOf(this));
    auto* toolBar = bar ? dynamic_cast<QToolBar*>(widgetOf(bar)) : nullptr;
    if (!widget || !toolBar) return;
    // A bar with no dock style goes to the top. If several sides are allowed, the order is top,
    // bottom, left, right: bottom and left together give bottom.
    const DWORD allowed = bar->dockStyle() ? bar->dockStyle() : CBRS_ALIGN_TOP;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    if (!(allowed & CBRS_ALIGN_TOP)) {
        if (allowed & CBRS_ALIGN_BOTTOM)
            area = Qt::BottomToolBarArea;
        else if (allowed & CBRS_ALIGN_LEFT)
            area = Qt::LeftToolBarArea;
        else if (allowed & CBRS_ALIGN_RIGHT)
            area = Qt::RightToolBarArea;
    }
    widget->addToolBar(area, toolBar);
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const {
    for (CControlBar* bar : controlBarsOf(this))
        if (bar->GetDlgCtrlID() == id) return bar;
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
    if (bar) bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CFrameWnd::ActivateFrame(int command) {
    QWidget* widget = widgetOf(this);
    if (!widget) return;
    if (command == SW_HIDE) {
        widget->hide();
        return;
    }
    // Restored first, since show() alone would leave a minimised window minimised.
    if (widget->isMinimized()) widget->showNormal();
    widget->show();
    // The offscreen platform has no stacking order (and says so on every raise).
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget->raise();
    widget->activateWindow();
}

void CFrameWnd::OnUpdateFrameTitle() {
    QWidget* widget = widgetOf(this);
    if (!widget) return;
    CString caption = frameTitle_;
    // A document titled "notes.txt" in a frame titled "Editor" gives "notes.txt - Editor"; without
    // a document the frame's title stands alone.
    if (CDocument* document = GetActiveDocument())
        caption = document->GetTitle() + L" - " + frameTitle_;
    const QString text = afx::qstr(caption);
    if (widget->windowTitle() != text) widget->setWindowTitle(text);
}

void CFrameWnd::DragAcceptFiles(BOOL accept) {
    if (QWidget* widget = widgetOf(this)) widget->setAcceptDrops(accept != FALSE);
}

void DragAcceptFiles(CWnd* wnd, BOOL accept) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(wnd)) frame->DragAcceptFiles(accept);
}

void CFrameWnd::onFileDropped(const wchar_t* path) {
    // Opened after the drop has finished: the open may ask questions in dialogs of its own.
    const CString file = path;
    // Captures a copy of the path, since the caller's text may be gone by then, and not this
    // frame, which may be closed before the timer fires; the main window is looked up afresh.
    QTimer::singleShot(0, qApp, [file] {
        CWinApp* app = AfxGetApp();
        if (!app) return;
        if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd)) frame->ActivateFrame();
        app->OpenDocumentFile(file.c_str());
    });
}

void CFrameWnd::onActivationChanged(bool active) {
    const int state = active ? int(WA_ACTIVE) : int(WA_INACTIVE);
    // Repeated reports of the same state are dropped, so the view hears of real changes only.
    if (state == lastActivation_) return;
    lastActivation_ = state;
    if (activeView_) {
        activeView_->OnActivateFrame(UINT(state), this);
        // activeView_ is tested again because OnActivateFrame() may have changed or closed the
        // view.
        if (active && activeView_ && activeView_->hasWindow()) activeView_->SetFocus();
    }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    for (CControlBar* bar : controlBarsOf(this))
        if (bar->IsWindowVisible()) bar->OnUpdateCmdUI(this, TRUE);
    // While a menu is open its prompt stays; the flag remains set, so a later idle pass shows the
    // idle message.
    if (idleMessageDue_ && !QApplication::activePopupWidget()) {
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
    // Tried after dispatchOwnCommand(), so a handler found there takes precedence over these. The
    // indicators have an update handler but no command, and the zero row ends the table.
    static constexpr CommandEntry framework[] = {
        {ID_VIEW_TOOLBAR, command<&CFrameWnd::OnViewToolbar>,
         update<&CFrameWnd::OnUpdateControlBarMenu>},
        {ID_VIEW_STATUS_BAR, command<&CFrameWnd::OnViewStatusBar>,
         update<&CFrameWnd::OnUpdateControlBarMenu>},
        {ID_INDICATOR_CAPS, nullptr, update<&CFrameWnd::OnUpdateKeyIndicator>},
        {ID_INDICATOR_NUM, nullptr, update<&CFrameWnd::OnUpdateKeyIndicator>},
        {ID_INDICATOR_SCRL, nullptr, update<&CFrameWnd::OnUpdateKeyIndicator>},
        {0, nullptr, nullptr},
    };
    // The active view first (which offers it to its document), then the frame, then the
    // application. A handler may close the frame: nothing here is touched after one ran.
    if (CView* view = activeView_; view && view->OnCmdMsg(id, ui)) return TRUE;
    if (dispatchOwnCommand(id, ui)) return TRUE;
    if (dispatchTable(framework, id, ui)) return TRUE;
    if (CWinApp* app = AfxGetApp()) return app->OnCmdMsg(id, ui);
    return FALSE;
}

void CFrameWnd::OnViewToolbar() {
    if (CControlBar* bar = GetControlBar(AFX_IDW_TOOLBAR))
        ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::OnViewStatusBar() {
    if (CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR))
        ShowControlBar(bar, !bar->IsWindowVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
    // Looks the bar up by the command's own id, which works only while ID_VIEW_TOOLBAR and
    // ID_VIEW_STATUS_BAR equal the ids of the bars they switch.
    CControlBar* bar = GetControlBar(ui->m_nID);
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsWindowVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) {
    const int key = ui->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
                    : ui->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                    : VK_SCROLL;
    // The low bit of GetKeyState() tells whether a lock key is on; the sign, used for Shift, Ctrl
    // and Alt in PreTranslateMessage(), tells whether a key is held down.
    ui->Enable((GetKeyState(key) & 1) != 0);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    // An open menu or modal dialog keeps its keys: no accelerator of the frame may fire behind it.
    if (!msg || !accelerators_ || menuOrModalOpen()) return FALSE;
    const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !character) return FALSE;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const AcceleratorEntry& entry : accelerators_->entries) {
        const bool virtualKey = (entry.flags & FVIRTKEY) != 0;
        // Virtual key entries match key-down messages and the others match characters, so one key
        // press cannot satisfy the same entry twice.
        if (virtualKey ? !keyDown : !character) continue;
        if (entry.key != msg->wParam) continue;
        // Shift and Ctrl must match exactly: Ctrl+Shift+S does not fire an entry for Ctrl+S.
        // Character entries skip this test because the character already reflects both keys.
        if (virtualKey &&
            (shift != ((entry.flags & FSHIFT) != 0) || control != ((entry.flags & FCONTROL) != 0)))
            continue;
        if (alt != ((entry.flags & FALT) != 0)) continue;
        // Consumed even when the command is disabled now, as the window system does.
        AfxRunCommand(*this, entry.command);
        return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnClose() {
    CDocument* document = GetActiveDocument();
    // The document is asked before anything else and can refuse. A close put off below has
    // therefore been agreed to already, and closeAfterModalLoops() does not ask again.
    if (document && !document->CanCloseFrame(this)) return;
    if (QApplication::activeModalWidget()) {
        afx::closeAfterModalLoops(widgetOf(this));
        return;
    }
    closeNow();
}

void CFrameWnd::closeAfterModalLoops() {
    closeNow();
}

void CFrameWnd::closeNow() {
    CDocument* document = GetActiveDocument();
    CWinApp* app = AfxGetApp();
    // Only the main frame closes by way of its document; any other frame, or one without a
    // document, just destroys its window.
    if (document && app && app->m_pMainWnd == this) {
        // Takes the frame (and this object) with it.
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy() {
    // Cleared before the base class goes on, so commands and activation changes arriving during
    // the teardown no longer reach the view.
    activeView_ = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy() {
    CWinApp* app = AfxGetApp();
    // Worked out before the delete, because the destructor clears m_pMainWnd and the comparison
    // would then fail.
    const bool mainWindow = app && app->m_pMainWnd == this;
    delete this;
    // The main window is gone: the program's message loop ends. Only a running loop is told:
    // an exit without one would end every modal loop that starts later at once.
    if (mainWindow && afx::messageLoopRunning)
        QCoreApplication::exit(app->exitCode < 0 ? 0 : app->exitCode);
}
