// Long work as the user sees it: the frame's message pane tells how far it got, a busy
// cursor shows, the windows repaint, and of the user's input only Escape and the close box
// count, both as "stop". Events that would start other work meanwhile (posted messages) wait
// until it has ended.

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "platform/base/long_work.h"
#include "platform/framework/app.h"
#include "platform/framework/bars.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/qt/long_work_input.h"
#include "platform/qt/posted_message.h"
#include "platform/qt/window_impl.h"

namespace afx {
namespace {

struct HeldMessage {
    QPointer<QObject> receiver;
    MSG msg;
};

CFrameWnd* mainFrame() {
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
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

class ToolkitDisplay : public LongWorkDisplay {
public:
    void began() override {
        running_ = true;
        cancel_ = false;
        closeWanted_ = false;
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
        std::vector<HeldMessage> held;
        held.swap(held_);
        for (HeldMessage& message : held)
            if (message.receiver)
                QCoreApplication::postEvent(message.receiver, new PostedMessageEvent(message.msg));
        // The window was closed while the work ran: now it closes as usual, asking first if
        // its text changed.
        if (std::exchange(closeWanted_, false))
            if (CFrameWnd* frame = mainFrame()) PostMessageW(frame, WM_CLOSE, 0, 0);
    }

    bool takes(QObject* receiver, QEvent* event) {
        if (!running_) return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) cancel_ = true;
            return true;
        }
        if (isUserInput(type)) return true;
        if (type == QEvent::Close && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->isWindow()) {
            event->ignore();
            cancel_ = true;
            closeWanted_ = true;
            return true;
        }
        if (type == PostedMessageEvent::eventType()) {
            held_.push_back({receiver, static_cast<PostedMessageEvent*>(event)->msg});
            return true;
        }
        return false;
    }

private:
    bool running_ = false;
    bool shown_ = false;
    std::optional<CString> before_; // the message pane's text before the progress showed
    bool cancel_ = false;
    bool closeWanted_ = false;
    std::vector<HeldMessage> held_;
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
