/*
 * Keeps at most one piece of pending work and runs it through flush, called by the timer or
 * directly.
 */
#include "platform/qt/deferred_task.h"

#include <QCoreApplication>

#include <utility>

DeferredTask::DeferredTask(int delayMs) : delayMs_(delayMs) {}

void DeferredTask::schedule(std::function<void()> work) {
    work_ = std::move(work);
    if (QCoreApplication::instance() == nullptr) {
        flush();
        return;
    }
    if (!timer_) {
        timer_ = new QTimer(QCoreApplication::instance());
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, [this] { flush(); });
    }
    // Counted from the loop's next turn: a file given at start-up is loaded by then.
    QTimer::singleShot(0, timer_, [this] {
        // The work may have been flushed before this turn came.
        if (work_) timer_->start(delayMs_);
    });
}

void DeferredTask::flush() {
    // Emptied before the call, so the work can schedule a successor without losing it or running
    // twice.
    std::function<void()> work = std::exchange(work_, nullptr);
    if (timer_) timer_->stop();
    if (work) work();
}
