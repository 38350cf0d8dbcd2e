/*
 * Feeds Qt's event stream through Windows-style message handling. The notify override sees an
 * event first: running long work may claim it, key presses and posted messages become messages,
 * and what remains goes to QApplication. Posted messages pass through dispatchQueuedMessage, where
 * the installed filter can consume them ahead of the window. Filter, idle handler and system-key
 * handler are file-level hooks replaced through setters, and an empty hook is skipped.
 */
#include "platform/qt/application.h"

#include <QAbstractEventDispatcher>
#include <QFont>
#include <QKeyEvent>

#include "platform/qt/framework/accessible_text.h"
#include "platform/qt/framework/long_work.h"
#include "platform/qt/framework/translation.h"
#include "platform/qt/keyboard_input.h"
#include "platform/qt/posted_message.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/windows/message_context.h"

namespace {

MessageFilter messageFilter;
IdleHandler idleHandler;
SysKeyHandler sysKeyHandler;
bool inIdle = false;
quint64 delivered = 0;
bool testModeOn = false;

// The faces the programs name, as the metric-compatible faces installed here.
constexpr const char* fontSubstitutions[][2] = {
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"MS Shell Dlg", "Liberation Sans"},
    {"MS Shell Dlg 2", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

PlatformApplication::PlatformApplication(int& argc, char** argv) : QApplication(argc, argv) {}

PlatformApplication::~PlatformApplication() = default;

bool PlatformApplication::notify(QObject* receiver, QEvent* event) {
    // Counted ahead of the early returns, so events claimed by long work or consumed as messages
    // move the count too.
    ++delivered;
    // Comes before the switch so that Escape during long work means stop instead of reaching key
    // handling. Posted messages held there are posted again when the work ends and then pass
    // through here normally.
    if (afx::longWorkTakesEvent(receiver, event)) return true;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Qt's own dialogs answer their mnemonics (Alt+Y) through the shortcut map.
        if (isToolkitDialogKey(receiver)) break;
        // Claimed for the widget: Qt's shortcut map never acts on a key by itself.
        event->accept();
        // With the override accepted, Qt sends the key on as an ordinary KeyPress, which the next
        // case handles.
        return true;
    case QEvent::KeyPress:
        // The callback names the base class's notify, so a key handed on to Qt does not re-enter
        // this override and get handled twice.
        if (receiver->isWidgetType() &&
            handleKeyPress(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event),
                           [this](QObject* r, QEvent* e) { return QApplication::notify(r, e); }))
            return true;
        break;
    case QEvent::KeyRelease:
        if (receiver->isWidgetType()) noteKeyRelease(static_cast<QKeyEvent*>(event));
        break;
    default:
        if (event->type() == PostedMessageEvent::eventType()) {
            // A copy, because the filter takes the message by reference and may change it.
            MSG msg = static_cast<PostedMessageEvent*>(event)->msg;
            // A window destroyed since the post no longer receives it.
            if (receiver->isWidgetType() && windowOf(static_cast<QWidget*>(receiver)) == msg.hwnd)
                dispatchQueuedMessage(msg);
            // The event is spent even if the filter consumed it or its window is gone.
            return true;
        }
        break;
    }
    return QApplication::notify(receiver, event);
}

void createTextOnlyApplication(int& argc, char** argv) {
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

PlatformApplication& createApplication(int& argc, char** argv) {
    if (auto* existing = dynamic_cast<PlatformApplication*>(QCoreApplication::instance()))
        return *existing;
    // Whole scale factors only: at 1.25 or 1.5 rows land on half pixels and scrolled pixels
    // no longer line up.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Built after the policy call, which Qt honours only before the application object exists.
    // Under Round, 1.25 becomes 1 and 1.5 becomes 2.
    auto* app = new PlatformApplication(argc, argv);
    for (auto& row : fontSubstitutions)
        QFont::insertSubstitution(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]));
    installAccessibleViews();
    afx::installToolkitTranslation();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app,
                         [] { runIdleHandler(); });
    return *app;
}

void setMessageFilter(MessageFilter filter) {
    messageFilter = std::move(filter);
}
bool hasMessageFilter() {
    return bool(messageFilter);
}
quint64 deliveredEventCount() {
    return delivered;
}

bool filterMessage(MSG& msg) {
    return messageFilter && messageFilter(msg);
}

bool dispatchQueuedMessage(MSG& msg) {
    // The filter runs before the null check, so it also sees messages without a window.
    if (filterMessage(msg) || msg.hwnd == nullptr) return false;
    sendWindowMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    return true;
}

void setIdleHandler(IdleHandler handler) {
    idleHandler = std::move(handler);
}

void runIdleHandler() {
    if (inIdle || !idleHandler) return;
    inIdle = true;
    // Clears the flag on scope exit, even if the handler throws; otherwise idle work would stay
    // blocked. The flag matters because a modal loop opened by the handler reaches aboutToBlock
    // again.
    struct Reset {
        ~Reset() { inIdle = false; }
    } reset;
    idleHandler();
}

void setSysKeyHandler(SysKeyHandler handler) {
    sysKeyHandler = std::move(handler);
}

void runSysKeyHandler(CWnd* wnd, UINT virtualKey, LPARAM lParam) {
    if (sysKeyHandler) sysKeyHandler(wnd, virtualKey, lParam);
}

void setTestMode(bool on) {
    testModeOn = on;
}
bool testMode() {
    return testModeOn;
}
