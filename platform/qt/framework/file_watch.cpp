// The file watch on Qt: QFileSystemWatcher on the file and on its folder (the file's own watch
// ends when it is renamed or removed; the folder's tells when the name comes back), a single
// shot timer that gathers a burst of events into one call.

#include "platform/framework/file_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/long_work.h"

namespace afx {
namespace {

// The quiet after an event that ends a burst, and the longest a burst is gathered for.
constexpr int quietMs = 200;
constexpr int longestBurstMs = 900;
// How soon a change that came during a modal dialog or long work is looked at again.
constexpr int busyRetryMs = 250;

bool eventsTurnedOff() {
    const char* off = std::getenv("AFX_TEST_NO_FILE_WATCH");
    return off && std::strcmp(off, "1") == 0;
}

} // namespace

struct FileWatch::Body {
    explicit Body(std::function<void()> changed) : changed_(std::move(changed)) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [this] { burstOver(); });
        QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged,
                         [this](const QString&) { eventCame(); });
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged,
                         [this](const QString&) { eventCame(); });
        arming_.setSingleShot(true);
        QObject::connect(&arming_, &QTimer::timeout, [this] { arm(); });
    }

    // The toolkit's side is armed from the event loop, not inside the load or save that asked
    // for it, where memory may be running out.
    void watch(const std::string& path) {
        wanted_ = path;
        timer_.stop();
        arming_.start(0);
    }

    void arm() {
        if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
        if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
        file_ = QString::fromUtf8(wanted_.data(), qsizetype(wanted_.size()));
        if (file_.isEmpty() || eventsTurnedOff()) return;
        watcher_.addPath(QFileInfo(file_).absolutePath());
        rearm();
    }

    void eventCame() {
        if (!timer_.isActive()) burst_.start();
        const int left = longestBurstMs - int(burst_.elapsed());
        timer_.start(std::clamp(left, 0, quietMs));
    }

    // The file's own watch, again, when the name names a file now.
    void rearm() {
        if (!watcher_.files().contains(file_) && QFileInfo::exists(file_)) watcher_.addPath(file_);
    }

    void burstOver() {
        rearm();
        // The program may be asking something, or saving this very file: later.
        if (QApplication::activeModalWidget() || LongWork::current()) {
            timer_.start(busyRetryMs);
            return;
        }
        changed_();
    }

    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
    QTimer timer_;
    QTimer arming_;
    QElapsedTimer burst_;
    std::string wanted_;
    QString file_;
};

FileWatch::FileWatch(std::function<void()> changed) {
    if (!QCoreApplication::instance()) return;
    // The toolkit's objects do not survive running out of memory while they are made: without
    // room to spare there is no watch (the checks at activation and at the save remain).
    void* room = std::malloc(64 * 1024);
    if (!room) return;
    std::free(room);
    body_ = std::make_unique<Body>(std::move(changed));
}

FileWatch::~FileWatch() = default;

void FileWatch::watch(const std::string& path) {
    path_ = path;
    if (body_) body_->watch(path);
}

} // namespace afx
