#pragma once
// Work that can wait until the program is up, such as writing files nobody reads at once: it
// runs a moment after the event loop next turns, or when flushed (as the program ends),
// whichever comes first, and once. Scheduling again replaces work still pending.

#include <QPointer>
#include <QTimer>

#include <functional>

class DeferredTask {
public:
    explicit DeferredTask(int delayMs);
    void schedule(std::function<void()> work);
    // Runs pending work now.
    void flush();
    bool pending() const { return bool(work_); }

private:
    int delayMs_;
    std::function<void()> work_;
    QPointer<QTimer> timer_; // made with the first work; goes with the application
};
