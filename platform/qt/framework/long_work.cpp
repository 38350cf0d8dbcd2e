// Long work as the user sees it: the frame's message pane tells how far it got, a busy
// cursor shows, the windows repaint, and Escape and the close box stop it. Nothing else starts
// meanwhile: the keys, clicks and wheel turns and the messages posted wait, in order, and once the
// work has ended they are delivered one by one as if they came only now, keys to where keys
// go then (a dialog the first of them opened, say). The close box's close comes in its turn,
// and so does whatever the user does while they are delivered.

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "platform/base/long_work.h"
#include "platform/framework/app.h"
#include "platform/framework/bars.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/qt/framework/long_work.h"
#include "platform/qt/posted_message.h"
#include "platform/qt/windows/window_impl.h"

namespace afx {
namespace {

// A mouse button's press or release, as it came. Kept as values: a copy of the event would
// share its point with the device, which later events move on.
struct HeldClick {
    QEvent::Type type;
    QPointF position, scenePosition, globalPosition;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    const QPointingDevice* device;
    quint64 timestamp;
};

// A turn of the wheel, kept as values for the same reason.
struct HeldWheel {
    QPointF position, globalPosition;
    QPoint pixelDelta, angleDelta;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    Qt::ScrollPhase phase;
    bool inverted;
    const QPointingDevice* device;
    quint64 timestamp;
};

// A key, a click, a turn of the wheel or a posted message that arrived while the work ran.
struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event; // a key or a posted message
    std::optional<HeldClick> click;
    std::optional<HeldWheel> wheel;

    QEvent::Type type() const {
        return click ? click->type : wheel ? QEvent::Wheel : event->type();
    }
    // Delivers it to "to" as if it came only now.
    void deliver(QObject* to) {
        if (wheel) {
            QWheelEvent made(wheel->position, wheel->globalPosition, wheel->pixelDelta,
                             wheel->angleDelta, wheel->buttons, wheel->modifiers, wheel->phase,
                             wheel->inverted, Qt::MouseEventNotSynthesized, wheel->device);
            made.setTimestamp(wheel->timestamp);
            QCoreApplication::sendEvent(to, &made);
            return;
        }
        if (!click) {
            QCoreApplication::sendEvent(to, event.get());
            return;
        }
        QMouseEvent made(click->type, click->position, click->scenePosition, click->globalPosition,
                         click->button, click->buttons, click->modifiers, click->device);
        made.setTimestamp(click->timestamp);
        QCoreApplication::sendEvent(to, &made);
    }
};

CFrameWnd* mainFrame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
}

// Input kept for later: what the user typed, clicked and scrolled.
bool isKeptInput(QEvent::Type type) {
    switch (type) {
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// What the main frame's message pane says now, if it has one.
std::optional<CString> messagePaneText() {
    CFrameWnd* frame = mainFrame();
    auto* bar =
        frame ? dynamic_cast<CStatusBar*>(frame->GetControlBar(AFX_IDW_STATUS_BAR)) : nullptr;
    if (!bar) return std::nullopt;
    const int pane = bar->CommandToIndex(ID_SEPARATOR);
    return bar->GetPaneText(pane >= 0 ? pane : 0);
}

// The close box of one of the program's windows: each close they get is the user's, since the
// program destroys its windows rather than close them. A dialog gets a close too as it ends
// itself after its button or Escape, and a tooltip as it hides; those are no close box.
bool isCloseBox(QObject* receiver, const QEvent* event) {
    if (event->type() != QEvent::Close || !receiver->isWidgetType()) return false;
    const auto* widget = static_cast<const QWidget*>(receiver);
    return widget->isWindow() && qobject_cast<const QDialog*>(widget) == nullptr &&
           windowOf(widget) != nullptr;
}

bool isClose(const HeldEvent& held) {
    return held.event && held.event->type() == PostedMessageEvent::eventType() &&
           static_cast<const PostedMessageEvent&>(*held.event).msg.message == WM_CLOSE;
}

// Where a held event goes when its turn comes: keys to the modal dialog running then (keys
// typed ahead belong to the window that takes keys now), everything else where it was sent.
QObject* receiverNow(const HeldEvent& held) {
    const QEvent::Type type = held.type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease)
        if (QWidget* modal = QApplication::activeModalWidget())
            if (QWindow* window = modal->windowHandle()) return window;
    return held.receiver.data();
}

// Receives the events that ask for the next held event; goes with the application.
class Courier : public QObject {
public:
    explicit Courier(std::function<void()> onEvent)
        : QObject(QCoreApplication::instance()), onEvent_(std::move(onEvent)) {}
    static QEvent::Type eventType() {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() != eventType()) return QObject::event(event);
        onEvent_();
        return true;
    }

private:
    std::function<void()> onEvent_;
};

class ToolkitDisplay : public LongWorkDisplay {
public:
    void began() override {
        running_ = true;
        cancel_ = false;
    }
    void show(const CString& text) override {
        if (!shown_) {
            shown_ = true;
            QApplication::setOverrideCursor(Qt::BusyCursor);
            before_ = messagePaneText();
        }
        if (CFrameWnd* frame = mainFrame()) frame->SetMessageText(text.c_str());
    }
    void pump() override {
        // Sockets wait: a second instance's request would start other work in the middle.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    bool cancelRequested() const override { return cancel_; }
    void ended(bool shown) override {
        running_ = false;
        if (shown_) {
            QApplication::restoreOverrideCursor();
            shown_ = false;
        }
        // The message pane says again what it said before the work showed its progress.
        if (shown)
            if (CFrameWnd* frame = mainFrame())
                frame->SetMessageText(before_ ? before_->c_str() : nullptr);
        before_.reset();
        if (!held_.empty()) scheduleNext();
    }

    bool takes(QObject* receiver, QEvent* event) {
        if (!running_) return !held_.empty() && queuesBehindHeld(receiver, event);
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            // Escape stops the work; it is no key for the windows afterwards.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                if (type == QEvent::KeyPress) cancel_ = true;
                return true;
            }
        }
        if (isKeptInput(type)) {
            hold(receiver, event);
            return true;
        }
        if (isUserInput(type)) return true;
        if (isCloseBox(receiver, event)) {
            event->ignore();
            cancel_ = true;
            // Then, in its turn, the window closes as usual, asking first if its text changed.
            CFrameWnd* frame = mainFrame();
            if (frame && !std::exchange(closeHeld_, true)) {
                MSG close;
                close.hwnd = frame;
                close.message = WM_CLOSE;
                if (QWidget* widget = widgetOf(frame)) holdMessage(widget, close);
            }
            return true;
        }
        if (type == PostedMessageEvent::eventType()) {
            holdMessage(receiver, static_cast<PostedMessageEvent*>(event)->msg);
            return true;
        }
        return false;
    }

private:
    // While the held events are replayed, what the user does meanwhile waits behind them: keys
    // and clicks, and the close box. What the replay itself sets off passes: the held event on
    // its way to the widgets and what Qt makes of it for them (a click's press for the widget
    // under it, which Qt marks spontaneous), and the keys and clicks of a dialog it opened.
    // The window system's own reach the window before any widget, marked spontaneous.
    // Outside a delivery nothing is the replay's own.
    bool queuesBehindHeld(QObject* receiver, QEvent* event) {
        const QEvent::Type type = event->type();
        if (delivering_ > 0 &&
            (!event->spontaneous() || (type != QEvent::Close && receiver->isWidgetType())))
            return false;
        if (isKeptInput(type)) {
            hold(receiver, event);
            return true;
        }
        // Claimed, so that Qt's shortcuts do not act on a key now that is typed later.
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (isCloseBox(receiver, event)) {
            event->ignore();
            hold(receiver, event);
            return true;
        }
        return false;
    }

    // Keeps a key or a click; when memory runs out it is lost and the work goes on.
    void hold(QObject* receiver, QEvent* event) {
        try {
            HeldEvent held{receiver, nullptr, std::nullopt, std::nullopt};
            if (auto* turn = dynamic_cast<QWheelEvent*>(event))
                held.wheel =
                    HeldWheel{turn->position(),   turn->globalPosition(), turn->pixelDelta(),
                              turn->angleDelta(), turn->buttons(),        turn->modifiers(),
                              turn->phase(),      turn->inverted(),       turn->pointingDevice(),
                              turn->timestamp()};
            else if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
                held.click = HeldClick{
                    mouse->type(),           mouse->position(),       mouse->scenePosition(),
                    mouse->globalPosition(), mouse->button(),         mouse->buttons(),
                    mouse->modifiers(),      mouse->pointingDevice(), mouse->timestamp()};
            else
                held.event.reset(event->clone());
            held_.push_back(std::move(held));
        } catch (const std::bad_alloc&) {
        }
    }
    void holdMessage(QObject* receiver, const MSG& msg) {
        try {
            held_.push_back(
                {receiver, std::make_unique<PostedMessageEvent>(msg), std::nullopt, std::nullopt});
        } catch (const std::bad_alloc&) {
        }
    }

    // The next held event is asked for at low priority: it comes after what the event before
    // it posted (the frame's close after a Quit).
    void scheduleNext() {
        if (nextScheduled_) return;
        if (!courier_) courier_ = new Courier([this] { deliverNext(); });
        nextScheduled_ = true;
        QCoreApplication::postEvent(courier_, new QEvent(Courier::eventType()),
                                    Qt::LowEventPriority);
    }

    void deliverNext() {
        nextScheduled_ = false;
        // Other long work began meanwhile: what is held waits until that one has ended too.
        if (running_ || held_.empty()) return;
        HeldEvent next = std::move(held_.front());
        held_.pop_front();
        if (isClose(next)) closeHeld_ = false;
        // Scheduled before the event is delivered: one that opens a dialog delivers the rest
        // from inside the dialog's loop.
        if (!held_.empty()) scheduleNext();
        if (QObject* receiver = receiverNow(next)) {
            ++delivering_;
            struct Done {
                int& depth;
                ~Done() { --depth; }
            } done{delivering_};
            next.deliver(receiver);
        }
    }

    bool running_ = false;
    bool shown_ = false;
    std::optional<CString> before_; // the message pane's text before the progress showed
    bool cancel_ = false;
    bool nextScheduled_ = false;
    bool closeHeld_ = false; // one close waits already: pressing the box again adds none
    int delivering_ = 0;     // held events being delivered now (one inside another's dialog)
    QPointer<Courier> courier_;
    std::deque<HeldEvent> held_;
};

ToolkitDisplay& display() {
    static ToolkitDisplay shown;
    return shown;
}

} // namespace

void installLongWorkDisplay() {
    setLongWorkDisplay(&display());
}

bool longWorkTakesEvent(QObject* receiver, QEvent* event) {
    return display().takes(receiver, event);
}

} // namespace afx
