#pragma once
// The application object on Qt and the hooks the framework installs into the message path.
//
// Every key press the application receives, for any window and inside any modal loop, becomes
// a WM_KEYDOWN or WM_SYSKEYDOWN that meets the message filter first; unconsumed, it goes to the
// window it is addressed to and is then translated into character messages, which meet the
// filter too. Qt's shortcut map never acts on its own in the programs' windows: every
// ShortcutOverride is accepted there (Qt's own dialogs keep their mnemonics).

#include <QApplication>

#include <functional>

#include "platform/base/messages.h"

class PlatformApplication : public QApplication {
public:
    PlatformApplication(int& argc, char** argv);
    ~PlatformApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Creates the one application object (high-DPI rounding, font substitutions, the idle signal)
// or returns the one that exists. argc and argv must outlive it.
PlatformApplication& createApplication(int& argc, char** argv);
// For a run that only writes text (--help, --version): the toolkit without its windowing, so
// nothing of the desktop (display, runtime folder, fonts) is touched.
void createTextOnlyApplication(int& argc, char** argv);

// The filter that sees every message the message loop would take from the queue (key-downs,
// characters, posted messages) before its window does; true consumes it. The framework installs
// one that calls AfxGetApp()->PreTranslateMessage. Empty: messages go straight to their window.
using MessageFilter = std::function<bool(MSG&)>;
void setMessageFilter(MessageFilter filter);
bool hasMessageFilter();
// Runs the filter on msg; true when it consumed the message.
bool filterMessage(MSG& msg);
// As the message loop handles a queued message: the filter, then (unless consumed) msg.hwnd's
// WindowProc. True when the window received it.
bool dispatchQueuedMessage(MSG& msg);

// Idle time: called each time the event loop is about to sleep, inside modal loops too (the
// handler decides what to skip while QApplication::activeModalWidget() is set), and by
// TestDriver::runIdle. Never re-entered.
using IdleHandler = std::function<void()>;
void setIdleHandler(IdleHandler handler);
void runIdleHandler();

// The default processing of WM_SYSKEYDOWN beyond what Qt does with the key (Qt's menu bar
// already reacts to Alt): the framework opens the frame's menu on F10 here.
using SysKeyHandler = std::function<void(CWnd* wnd, UINT virtualKey, LPARAM lParam)>;
void setSysKeyHandler(SysKeyHandler handler);
void runSysKeyHandler(CWnd* wnd, UINT virtualKey, LPARAM lParam);

// How many events the application has delivered: the test driver pumps until this stops moving.
quint64 deliveredEventCount();

// Test mode (set by TestDriver::init): no native dialogs; the framework answers dialogs from
// the test's queue instead of waiting for a user.
void setTestMode(bool on);
bool testMode();
