/*
 * Implements the window calls on top of Qt widgets and routes each message to its handler. A
 * message enters at WindowProc, which unpacks its parameters and calls a virtual On... method; the
 * base versions of most of these go through Default to DefWindowProc, which runs the toolkit's own
 * handling or a built-in default. Creation, sizing, visibility and painting calls go to the widget
 * or to the WindowImpl held in impl_, and do nothing useful without one. A handler may destroy its
 * window while a message is being sent, so code that sends one checks again before it touches the
 * window.
 */
#include "platform/windows/wnd.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>

#include "platform/drawing/dc.h"
#include "platform/qt/application.h"
#include "platform/qt/posted_message.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/windows/message_context.h"

namespace {

// The background a window erases to when it has no erase handler of its own.
constexpr COLORREF defaultBackground = RGB(255, 255, 255);

// Each half is sign-extended, because a point left of or above the origin has negative
// coordinates: a low word of 0xFFFF becomes x = -1, not 65535.
CPoint pointFrom(LPARAM lParam) {
    return CPoint(static_cast<std::int16_t>(LOWORD(std::uintptr_t(lParam))),
                  static_cast<std::int16_t>(HIWORD(std::uintptr_t(lParam))));
}

UINT repeatOf(LPARAM lParam) {
    return LOWORD(std::uintptr_t(lParam));
}
UINT flagsOf(LPARAM lParam) {
    return HIWORD(std::uintptr_t(lParam));
}

} // namespace

CWnd::CWnd() = default;

// The widget pointer and the ownership flag are copied out first, since detach drops the link that
// leads to them. No WM_DESTROY is sent from here: in a base destructor the derived handlers are
// already gone.
CWnd::~CWnd() {
    if (impl_ && impl_->widget) {
        QWidget* widget = impl_->widget;
        bool owns = impl_->ownsWidget;
        WindowImpl::detach(this);
        if (owns) {
            widget->hide();
            // Later: the destructor may run inside one of the widget's own event handlers.
            widget->deleteLater();
        }
    }
}

// Fails at once when a parent is given that has no widget; a null parent makes a top-level window.
// Inverted rectangles give an empty size: left 10 and right 4 yield width 0.
BOOL CWnd::CreateChild(CWnd* parent, const RECT& rect, UINT id) {
    QWidget* parentWidget = parent != nullptr ? widgetOf(parent) : nullptr;
    if (parent != nullptr && parentWidget == nullptr) return FALSE;
    CRect r(rect);
    int width = std::max(0, int(r.Width()));
    int height = std::max(0, int(r.Height()));
    WindowImpl& impl = WindowImpl::createSurface(this, parentWidget);
    // Set before WM_CREATE goes out, so that the handler can already read it through GetDlgCtrlID.
    impl.controlId = id;
    impl.widget->setGeometry(r.left, r.top, width, height);

    CREATESTRUCT cs;
    cs.x = r.left;
    cs.y = r.top;
    cs.cx = width;
    cs.cy = height;
    cs.parent = parent;
    // A handler result of -1 cancels the creation. cs lives on this stack frame, so a handler must
    // not keep the pointer.
    if (sendWindowMessage(this, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // The handler may have destroyed the window without returning -1; impl must not be used before
    // this check.
    if (!hasWindow()) return FALSE;
    // The window system sends the first size right after creation.
    impl.lastSizeSent = QSize(width, height);
    // Width goes in the low word and height in the high word: 300 by 200 gives 200 * 65536 + 300 =
    // 13107500.
    sendWindowMessage(this, WM_SIZE, SIZE_RESTORED,
                      LPARAM(WORD(width)) | (LPARAM(WORD(height)) << 16));
    if (hasWindow()) impl_->widget->show();
    return hasWindow() ? TRUE : FALSE;
}

// Works in passes: collect the tree, send WM_DESTROY while the windows are still attached, detach
// them, then call PostNcDestroy. Only the top widget is deleted here; Qt deletes its child widgets
// with it.
BOOL CWnd::DestroyWindow() {
    if (!hasWindow()) return FALSE;
    // This window and every window inside it, parents first, as the window system destroys
    // them. A handler may destroy others on the way: each is checked before it is used.
    struct Entry {
        CWnd* wnd;
        QPointer<QWidget> widget;
        // Compares the stored CWnd pointer without dereferencing it, so the test holds up even
        // when a handler has deleted that object.
        bool valid() const { return widget && windowOf(widget) == wnd; }
    };
    QWidget* top = impl_->widget;
    bool ownsTop = impl_->ownsWidget;
    std::vector<Entry> tree{{this, top}};
    for (QWidget* child : top->findChildren<QWidget*>())
        if (CWnd* wnd = windowOf(child)) tree.push_back({wnd, child});

    for (Entry& entry : tree)
        if (entry.valid()) sendWindowMessage(entry.wnd, WM_DESTROY, 0, 0);
    std::vector<CWnd*> destroyed;
    // Walking backwards detaches children before parents: a tree of frame, view, control is
    // detached as control, view, frame.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if (it->valid()) {
            WindowImpl::detach(it->wnd);
            destroyed.push_back(it->wnd);
        }
    if (tree.front().widget && ownsTop) {
        QWidget* widget = tree.front().widget;
        widget->hide();
        // Later: this may run inside one of the widget's own event handlers.
        widget->deleteLater();
    }
    // Children first; this window last, since PostNcDestroy may delete it.
    for (CWnd* wnd : destroyed)
        wnd->PostNcDestroy();
    return TRUE;
}

// impl_ can be present while its widget is gone, because the QPointer turns null when Qt deletes
// the widget.
bool CWnd::hasWindow() const {
    return impl_ && impl_->widget;
}

// Widgets that back no window are skipped, so the result may be several widget levels up.
CWnd* CWnd::GetParent() const {
    QWidget* widget = widgetOf(this);
    if (widget == nullptr) return nullptr;
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget())
        if (CWnd* wnd = windowOf(w)) return wnd;
    return nullptr;
}

// A window is not its own child. The loop cannot run off the top, since a widget without a parent
// always counts as a window in Qt.
BOOL CWnd::IsChild(const CWnd* wnd) const {
    const QWidget* self = widgetOf(this);
    const QWidget* widget = wnd != nullptr ? widgetOf(wnd) : nullptr;
    if (self == nullptr || widget == nullptr) return FALSE;
    // A dialog's widget has its owner as parent, but is a window of its own.
    for (; !widget->isWindow(); widget = widget->parentWidget())
        if (widget->parentWidget() == self) return TRUE;
    return FALSE;
}

UINT CWnd::GetDlgCtrlID() const {
    return impl_ ? impl_->controlId : 0;
}

void CWnd::GetClientRect(RECT* rect) const {
    if (rect == nullptr) return;
    QRect r = impl_ ? impl_->clientRect() : QRect();
    *rect = RECT{0, 0, r.width(), r.height()};
}

void CWnd::MoveWindow(const RECT& rect) {
    if (!hasWindow()) return;
    CRect r(rect);
    impl_->widget->setGeometry(r.left, r.top, std::max(0, int(r.Width())),
                               std::max(0, int(r.Height())));
}

// Returns the visibility before the call, not success. Every command other than SW_HIDE just shows
// the widget.
BOOL CWnd::ShowWindow(int command) {
    if (!hasWindow()) return FALSE;
    BOOL wasVisible = impl_->widget->isVisible();
    impl_->widget->setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    return hasWindow() && impl_->widget->isVisible();
}

void CWnd::SetFocus() {
    if (hasWindow()) impl_->widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::SetWindowText(const wchar_t* text) {
    if (hasWindow())
        impl_->widget->setWindowTitle(text ? QString::fromWCharArray(text) : QString());
}

CString CWnd::GetWindowText() const {
    return hasWindow() ? impl_->widget->windowTitle().toStdWString() : CString();
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    if (impl_) impl_->invalidate(rect, erase != FALSE);
}

void CWnd::ValidateRect(const RECT* rect) {
    if (impl_) impl_->validate(rect);
}

void CWnd::ScrollWindow(int dx, int dy, const RECT* scrollRect, const RECT* clipRect) {
    if (impl_) impl_->scroll(dx, dy, scrollRect, clipRect);
}

void CWnd::UpdateWindow() {
    if (impl_) impl_->paintNow();
}

// Qt owns the event once posted and drops it if the widget is deleted first. TRUE means queued,
// not handled.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hasWindow()) return FALSE;
    MSG msg;
    msg.hwnd = this;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    QCoreApplication::postEvent(impl_->widget, new PostedMessageEvent(msg));
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return sendWindowMessage(this, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(UINT(wParam), LOWORD(std::uintptr_t(lParam)), HIWORD(std::uintptr_t(lParam)));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(UINT(wParam), repeatOf(lParam), flagsOf(lParam));
        return 0;
    case WM_KEYUP:
        OnKeyUp(UINT(wParam), repeatOf(lParam), flagsOf(lParam));
        return 0;
    case WM_SYSKEYDOWN:
        OnSysKeyDown(UINT(wParam), repeatOf(lParam), flagsOf(lParam));
        return 0;
    case WM_CHAR:
        OnChar(UINT(wParam), repeatOf(lParam), flagsOf(lParam));
        return 0;
    case WM_SYSCHAR:
        OnSysChar(UINT(wParam), repeatOf(lParam), flagsOf(lParam));
        return 0;
    case WM_DEADCHAR:
        OnDeadChar(UINT(wParam), repeatOf(lParam), flagsOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(UINT(wParam), pointFrom(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        return OnMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                            pointFrom(lParam));
    case WM_MOUSEHWHEEL:
        OnMouseHWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam),
                      pointFrom(lParam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Takes the parameters from the message being handled, so a handler that changes its own arguments
// does not affect the default processing. Outside a message for this window it returns 0.
LRESULT CWnd::Default() {
    MessageContext* context = currentMessage();
    if (context == nullptr || context->wnd != this) return 0;
    return DefWindowProc(context->message, context->wParam, context->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A message made from a toolkit event: its default processing is the toolkit's own.
    MessageContext* context = currentMessage();
    // The toolkit's handling runs at most once per message, and only for unchanged parameters. The
    // flag is set before the call, so a nested or repeated request falls through to the switch
    // below.
    if (context != nullptr && context->wnd == this && context->message == message &&
        context->wParam == wParam && context->lParam == lParam && context->toolkitDefault &&
        !context->defaultDone) {
        context->defaultDone = true;
        context->toolkitDefault();
        if (message == WM_SYSKEYDOWN) runSysKeyHandler(this, UINT(wParam), lParam);
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        // PostNcDestroy may delete this object, so no member may be touched after this call.
        DestroyWindow();
        return 0;
    case WM_ERASEBKGND: {
        auto* dc = reinterpret_cast<CDC*>(wParam);
        if (dc == nullptr) return 0;
        RECT client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, defaultBackground);
        return 1;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        return 0;
    }
    case WM_SYSKEYDOWN:
        runSysKeyHandler(this, UINT(wParam), lParam);
        return 0;
    default:
        return 0;
    }
}

// The default result for WM_CREATE is 0, which lets creation go on.
int CWnd::OnCreate(CREATESTRUCT*) {
    return int(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return BOOL(Default());
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnDeadChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return BOOL(Default());
}
void CWnd::OnMouseHWheel(UINT, short, CPoint) {
    Default();
}
void CWnd::OnClose() {
    Default();
}
// Only the low word of wParam, the command id, is passed on.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    return OnCmdMsg(LOWORD(wParam), nullptr);
}
void CWnd::PostNcDestroy() {}

// Answers a single query and returns FALSE for any other action or a null param, which must point
// to a UINT. A negative line count becomes 0, as the conversion to unsigned would otherwise turn
// -1 into 4294967295.
BOOL SystemParametersInfo(UINT action, UINT, void* param, UINT) {
    if (action != SPI_GETWHEELSCROLLLINES || param == nullptr) return FALSE;
    *static_cast<UINT*>(param) = UINT(std::max(QApplication::wheelScrollLines(), 0));
    return TRUE;
}
