// Waiting for a window's first paint: its expose event is seen by an application filter; the
// toolkit paints the window while handling that event, so the work posted from there runs
// after the paint.

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <utility>

#include "platform/framework/first_paint.h"
#include "platform/qt/windows/window_impl.h"

namespace {

// A window that never shows (minimised, say) must not keep the work waiting for ever.
constexpr int longestWaitMs = 1500;

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work)
        : QObject(QCoreApplication::instance()), window_(window), work_(std::move(work)) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(longestWaitMs, this, [this] { run(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_ && watched == window_->windowHandle() &&
            window_->windowHandle()->isExposed())
            // Posted: the paint of this expose comes first.
            QTimer::singleShot(0, this, [this] { run(); });
        return false;
    }

private:
    void run() {
        if (done_) return;
        done_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        std::function<void()> work = std::exchange(work_, nullptr);
        const bool windowLives = !window_.isNull();
        deleteLater();
        if (windowLives && work) work();
    }

    QPointer<QWidget> window_;
    std::function<void()> work_;
    bool done_ = false;
};

} // namespace

void AfxRunAfterFirstPaint(CWnd* window, std::function<void()> work) {
    QWidget* widget = widgetOf(window);
    if (widget) widget = widget->window();
    if (!widget) return;
    new FirstPaintWatch(widget, std::move(work));
}
