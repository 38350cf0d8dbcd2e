// The program's entry and the application thread: the toolkit, the message hook, idle time,
// the message loop and the end of the program.

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

#include <cstdlib>
#include <cstring>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/framework/desktop_entry_text.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/resources.h"
#include "platform/framework/translation.h"
#include "platform/qt/application.h"
#include "platform/qt/emergency_exit.h"
#include "platform/qt/framework/app_shell_open.h"
#include "platform/qt/framework/frame_widget.h"
#include "platform/qt/framework/long_work.h"
#include "platform/qt/framework/menu.h"
#include "platform/qt/keyboard_translate.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {
// The frame a window belongs to, or the main window.
CFrameWnd* frameOf(CWnd* wnd) {
    for (CWnd* w = wnd; w; w = w->GetParent())
        if (auto* frame = dynamic_cast<CFrameWnd*>(w)) return frame;
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
}

// The mnemonic keys of Qt's own buttons in English ("&Yes", "&No"), which a translation of
// Qt's moves to its own letters.
UINT englishMnemonicKey(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes:
        return 'Y';
    case QMessageBox::No:
        return 'N';
    default:
        return 0;
    }
}

// The window system's default for system keys: F10 opens the frame's menu bar at its first
// menu, Alt with a letter or digit the menu whose mnemonic it is.
void onSystemKey(CWnd* wnd, UINT virtualKey, LPARAM) {
    if (GetKeyState(VK_CONTROL) < 0) return;
    const bool f10 = virtualKey == VK_F10 && GetKeyState(VK_SHIFT) >= 0;
    const bool mnemonic = GetKeyState(VK_MENU) < 0 && ((virtualKey >= 'A' && virtualKey <= 'Z') ||
                                                       (virtualKey >= '0' && virtualKey <= '9'));
    if (!f10 && !mnemonic) return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // In a dialog the mnemonic presses its button; the frame's menu stays shut.
        if (!mnemonic) return;
        auto* box = qobject_cast<QMessageBox*>(modal);
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() &&
                afx::isMnemonicKey(virtualKey, button->text(),
                                   box ? englishMnemonicKey(box->standardButton(button)) : 0)) {
                button->click();
                return;
            }
        return;
    }
    CFrameWnd* frame = frameOf(wnd);
    auto* widget = frame ? dynamic_cast<QMainWindow*>(widgetOf(frame)) : nullptr;
    if (!widget || !widget->menuBar()) return;
    for (QAction* action : widget->menuBar()->actions()) {
        if (!action->isVisible() || !action->isEnabled()) continue;
        if (f10 ||
            afx::isMnemonicKey(virtualKey, action->text(), afx::writtenMnemonicKey(action))) {
            widget->menuBar()->setActiveAction(action);
            return;
        }
    }
}

void onIdle() {
    CWinApp* app = AfxGetApp();
    // A modal loop has its own idle time: the frame's bars wait until it ends.
    if (!app || QApplication::activeModalWidget()) return;
    for (LONG count = 0; count < 16 && app->OnIdle(count); ++count) {
    }
}

// The command line as the program's own start will read it: the framework's switches and the
// program's, parsed once by the one parser, so that what the start needs (a display or none)
// is decided by the same rules that run it.
CCommandLineInfo parsedCommandLine(CWinApp& app, int argc, char** argv) {
    app.arguments.clear();
    for (int i = 1; i < argc; ++i)
        app.arguments.push_back(fromFileSystemPath(argv[i]));
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    return info;
}

// The print switches need no display: without one they still print.
bool onlyPrints(const CCommandLineInfo& info) {
    return info.m_nShellCommand == CCommandLineInfo::FilePrint ||
           info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Closes what the program left open, without asking: the end has been decided.
void closeEverything(CWinApp& app) {
    if (CDocTemplate* docTemplate = app.docTemplate())
        if (CDocument* document = docTemplate->document()) {
            document->OnCloseDocument();
        }
    if (app.m_pMainWnd && app.m_pMainWnd->hasWindow()) app.m_pMainWnd->DestroyWindow();
    app.m_pMainWnd = nullptr;
    afx::stopShellOpenServer();
}
} // namespace

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    CWnd* main = m_pMainWnd;
    // The message's window and its parents, up to the main window (its accelerators).
    for (CWnd* wnd = msg->hwnd; wnd; wnd = wnd->GetParent()) {
        if (wnd->PreTranslateMessage(msg)) return TRUE;
        if (wnd == main) return FALSE;
    }
    // A window outside the main window (a dialog of its own): the main window last.
    return main && main->hasWindow() ? main->PreTranslateMessage(msg) : FALSE;
}

BOOL CWinThread::OnIdle(LONG count) {
    if (count == 0)
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) frame->OnIdleUpdateCmdUI();
    return FALSE;
}

namespace afx {
bool messageLoopRunning = false;
}

int CWinThread::Run() {
    if (m_pMainWnd && m_pMainWnd->hasWindow()) {
        afx::messageLoopRunning = true;
        QApplication::exec();
        afx::messageLoopRunning = false;
    }
    return ExitInstance();
}

int CWinThread::ExitInstance() {
    return 0;
}

BOOL AfxWinInit(CWinApp& app, const std::vector<CString>& arguments) {
    app.arguments = arguments;
    if (app.m_pszAppName.empty() || app.appNameFromResources) {
        app.appNameFromResources = true;
        app.m_pszAppName = AfxLoadString(AFX_IDS_APP_TITLE);
        if (app.m_pszAppName.empty()) app.m_pszAppName = app.programName;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    // The windows name the program's desktop entry (Wayland's app_id), so the desktop shows
    // the entry's name and icon for them.
    QGuiApplication::setDesktopFileName(afx::qstr(AfxDesktopFileId(app.appName())));
    // The framework's own file dialogs: the same on every desktop, and scriptable in tests.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    setMessageFilter([](MSG& msg) {
        // Qt's own dialogs (message boxes, file and print dialogs) belong to no window of ours:
        // like the window system's, they run their own loops and keep their keys.
        if (msg.hwnd == nullptr) return false;
        CWinApp* current = AfxGetApp();
        return current && current->PreTranslateMessage(&msg) != FALSE;
    });
    setIdleHandler(onIdle);
    setSysKeyHandler(onSystemKey);
    afx::installLongWorkDisplay();
    return app.InitInstance();
}

int AfxWinTerm(CWinApp& app) {
    closeEverything(app);
    const int code = app.ExitInstance();
    setMessageFilter({});
    setIdleHandler({});
    setSysKeyHandler({});
    return code;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("no application object\n", stderr);
        return 1;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const CCommandLineInfo commandLine = parsedCommandLine(*app, argc, argv);
    if (commandLine.onlyWritesText()) {
        createTextOnlyApplication(argc, argv);
    } else {
        if (!platform && !hasDisplay() && onlyPrints(commandLine)) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else if ((!platform || std::strcmp(platform, "xcb") == 0) && !hasDisplay()) {
            // Qt would abort; a desktop program without a desktop says so and ends.
            const char* name = argc > 0 && argv[0] ? argv[0] : "program";
            const CString text = afx::formatted(
                afx::tr("usage", L"%1: no display to show the window on (DISPLAY is not set)\n"),
                {fromFileSystemPath(name)});
            std::fputs(toFileSystemPath(text).c_str(), stderr);
            return 1;
        }
        createApplication(argc, argv);
        afx::installEmergencyExit();
    }
    if (argc > 0 && argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        app->programName = fromFileSystemPath(slash ? slash + 1 : argv[0]);
    }
    std::vector<CString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(fromFileSystemPath(argv[i]));
    if (!AfxWinInit(*app, arguments)) {
        const bool decided = app->exitCode >= 0;
        const int code = AfxWinTerm(*app);
        // Qt is gone before the application object: the registration cannot wait for it.
        AfxFinishShellRegistration();
        return decided ? code : 1;
    }
    const int code = app->Run();
    closeEverything(*app);
    setMessageFilter({});
    setIdleHandler({});
    AfxFinishShellRegistration();
    return code;
}
