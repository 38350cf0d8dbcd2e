#include "platform/qt/emergency_exit.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/framework/desktop_entry_text.h"

namespace afx {
extern bool messageLoopRunning;
}

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// What the toolkit's platform plugins say just before they end the process because the
// display's connection broke.
constexpr const char* connectionLost[] = {
    "The X11 connection broke",
    "The Wayland connection broke",
};

// The signal handler only writes the signal's number here; the event loop reads it. Nothing
// that allocates, locks or writes a file runs inside the handler.
int signalPipe[2] = {-1, -1};
QtMessageHandler previousHandler = nullptr;
bool ended = false;

// The same byte for a watcher thread, in case the event loop never gets to it.
int watchPipe[2] = {-1, -1};
// How long the event loop has to end the program itself before the watcher does it.
constexpr auto eventLoopGrace = std::chrono::seconds(3);

void onSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    static_cast<void>(::write(signalPipe[1], &number, 1) == 1);
    if (watchPipe[1] >= 0) static_cast<void>(::write(watchPipe[1], &number, 1) == 1);
    errno = saved;
}

std::string programName() {
    CWinApp* app = AfxGetApp();
    return app ? toFileSystemPath(app->programName) : std::string("program");
}

// Lets the program keep what would be lost, and writes what the platform itself still holds
// back. Once, whichever way the end comes.
void keepWhatWouldBeLost() {
    // The event loop and the watcher may both get here: one keeps the text, the other waits.
    static std::mutex keeping;
    const std::lock_guard<std::mutex> only(keeping);
    if (ended) return;
    ended = true;
    CWinApp* app = AfxGetApp();
    if (!app) return;
    try {
        app->SaveEmergencyCopy();
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s: the unsaved text could not be kept\n", programName().c_str());
    }
    try {
        app->flushRecentFiles();
        AfxFinishShellRegistration();
    } catch (const std::exception&) {
    }
    std::fflush(stderr);
}

// The default action of the signal, so that whoever started the program sees it end by that
// signal; no destructor and no exit handler runs.
[[noreturn]] void endBySignal(int signal) {
    keepWhatWouldBeLost();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

// The toolkit would now run exit(1), whose destructors touch the connection that is gone and
// end the process by a crash signal; it ends here instead, plainly.
//
// The toolkit may say so from more than one thread at once (Wayland reads its connection on a
// thread of its own): the first one writes the copy and ends the process, the others wait for
// that. One that says so again while the copy is being written is ending already.
[[noreturn]] void endWithoutDisplay(const char* how) {
    static std::mutex ending;
    thread_local bool endingHere = false;
    if (endingHere) ::_exit(1);
    endingHere = true;
    const std::lock_guard<std::mutex> only(ending);
    keepWhatWouldBeLost();
    std::fprintf(stderr, "%s: %s; the program ends\n", programName().c_str(), how);
    std::fflush(stderr);
    ::_exit(1);
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (previousHandler) previousHandler(type, context, text);
    if (type != QtWarningMsg && type != QtCriticalMsg && type != QtFatalMsg) return;
    for (const char* start : connectionLost)
        if (text.startsWith(QLatin1String(start)))
            endWithoutDisplay("the connection to the display was lost");
}

// exit() from inside the message loop is nobody's normal end (the loop returns first): a
// part of the toolkit gave up.
void onExit() {
    if (afx::messageLoopRunning && !ended)
        endWithoutDisplay("the toolkit ended the program while its window was open");
}

} // namespace

namespace afx {

void installEmergencyExit() {
    if (signalPipe[0] >= 0) return;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        unsigned char number = 0;
        if (::read(signalPipe[0], &number, 1) == 1) endBySignal(number);
    });
    // A program whose one thread is stuck (a read that never returns, say) never gets back to
    // its event loop: the watcher then keeps the text and ends it by the signal all the same.
    if (::pipe2(watchPipe, O_CLOEXEC) == 0) {
        std::thread([] {
            unsigned char number = 0;
            while (::read(watchPipe[0], &number, 1) != 1)
                if (errno != EINTR) return;
            std::this_thread::sleep_for(eventLoopGrace);
            endBySignal(number);
        }).detach();
    }
    for (int signal : endingSignals) {
        struct sigaction old {};
        ::sigaction(signal, nullptr, &old);
        // A signal the program was started to ignore (nohup) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        struct sigaction handler {};
        handler.sa_handler = onSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESTART;
        ::sigaction(signal, &handler, nullptr);
    }
    previousHandler = qInstallMessageHandler(onMessage);
    std::atexit(onExit);
}

} // namespace afx
