/*
 * Hosts a document and view class in a live frame, and drives that frame from outside the way a
 * user or another process would. TestHost builds a HostApp and passes it to startProgram, which
 * runs the start-up through AfxWinInit, and its destructor ends it through stopProgram; a program
 * with its own application object calls that pair directly. The free functions find the frame's Qt
 * widget and act on its menus or send it events. Actions finish with TestDriver::pump, so their
 * effects on the event queue are worked off before the test looks at the result.
 */
#include "platform/testing/harness.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinterInfo>
#include <QUrl>
#include <QtTest/qtestspontaneevent.h>

#include <string>

#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/resources.h"
#include "platform/framework/view.h"
#include "platform/qt/framework/app_shell_open.h"
#include "platform/qt/framework/menu.h"
#include "platform/qt/framework/shell_channel.h"
#include "platform/qt/local_socket.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/testing/driver.h"

namespace {
// The minimal program: InitInstance as a framework program's, with the host's classes.
class HostApp : public CWinApp {
public:
    // The base class is initialized first, so it reads appName while options is still whole; only
    // afterwards is options moved into the member.
    HostApp(const CRuntimeClass* document, const CRuntimeClass* view, HostOptions options)
        : CWinApp(options.appName), document_(document), view_(view), options_(std::move(options)) {
    }

    // A FALSE from here ends up as TestHost::started() being false. Resources are installed before
    // the template that refers to resourceId is made, and the registry key is set before the
    // profile settings are loaded. The main window is touched only after ProcessShellCommand has
    // succeeded, since that step opens the first document and its frame.
    BOOL InitInstance() override {
        if (options_.resources) AfxSetResources(*options_.resources);
        SetRegistryKey(options_.registryKey);
        LoadStdProfileSettings(4);
        const CRuntimeClass* frame =
            options_.frameClass ? options_.frameClass : CRuntimeClass::of<CFrameWnd>("CFrameWnd");
        AddDocTemplate(new CSingleDocTemplate(options_.resourceId, document_, frame, view_));
        if (options_.enableShellOpen) EnableShellOpen();
        if (options_.registerShellFileTypes) RegisterShellFileTypes(TRUE);
        CCommandLineInfo info;
        ParseCommandLine(info);
        if (!ProcessShellCommand(info)) return FALSE;
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        if (options_.acceptDroppedFiles) DragAcceptFiles(m_pMainWnd, TRUE);
        return TRUE;
    }

    const HostOptions& options() const { return options_; }

private:
    // Held as plain pointers and never deleted here, so both classes must outlive the application
    // object.
    const CRuntimeClass* document_;
    const CRuntimeClass* view_;
    HostOptions options_;
};

// Null only when the frame's widget is not a QMainWindow. QMainWindow::menuBar() makes an empty
// bar when there is none, so a non-null result does not prove that the frame has a menu.
QMenuBar* menuBarOf(CFrameWnd* frame) {
    auto* window = dynamic_cast<QMainWindow*>(widgetOf(frame));
    return window ? window->menuBar() : nullptr;
}

// Runs the update of every popup, as opening each would.
void updateAllMenus(CFrameWnd* frame) {
    if (QMenuBar* bar = menuBarOf(frame))
        afx::forEachMenu(bar, [frame](QMenu* menu) {
            afx::updateMenu(menu, *frame);
            return true;
        });
}
} // namespace

TestHost::TestHost(const CRuntimeClass* documentClass, const CRuntimeClass* viewClass,
                   HostOptions options) {
    // startProgram calls init again, so init has to tolerate being repeated.
    TestDriver::init();
    // Copied out now because options is moved into the HostApp below and must not be read after
    // that.
    const int width = options.clientWidth;
    const int height = options.clientHeight;
    const std::vector<std::wstring> arguments = options.arguments;
    app_ = std::make_unique<HostApp>(documentClass, viewClass, std::move(options));
    started_ = startProgram(*app_, arguments);
    // Both sizes must be positive: 1000 by 0 leaves the view as the frame laid it out.
    if (started_ && width > 0 && height > 0)
        if (CView* v = view()) TestDriver::resizeClient(v, width, height);
    TestDriver::pump();
}

// The application is ended while its object still exists; app_ frees it only after this body. This
// also runs after a failed start, as app_ is set either way.
TestHost::~TestHost() {
    if (app_) stopProgram(*app_);
    TestDriver::pump();
}

// Null when there is no main window or when it is not a CFrameWnd, so callers check the result.
CFrameWnd* TestHost::frame() const {
    return dynamic_cast<CFrameWnd*>(app_->m_pMainWnd);
}

CView* TestHost::view() const {
    CFrameWnd* f = frame();
    return f ? f->GetActiveView() : nullptr;
}

// Goes through the template, not the view, so it does not depend on which view is active.
CDocument* TestHost::document() const {
    CDocTemplate* docTemplate = app_->docTemplate();
    return docTemplate ? docTemplate->document() : nullptr;
}

bool TestHost::openFile(const std::wstring& path) {
    const bool opened = app_->OpenDocumentFile(path.c_str()) != nullptr;
    TestDriver::pump();
    return opened;
}

// The null path asks the template for an untitled document instead of a file. Without a template
// the result is false.
bool TestHost::newDocument() {
    CDocTemplate* docTemplate = app_->docTemplate();
    const bool made = docTemplate && docTemplate->OpenDocumentFile(nullptr) != nullptr;
    TestDriver::pump();
    return made;
}

// False covers both a missing frame and a command that did not run; check frame() to tell them
// apart.
bool TestHost::runCommand(UINT id) {
    CFrameWnd* f = frame();
    const bool ran = f && AfxRunCommand(*f, id);
    TestDriver::pump();
    return ran;
}

bool TestHost::isCommandEnabled(UINT id) {
    CFrameWnd* f = frame();
    return f && AfxIsCommandEnabled(*f, id);
}

// The frame may be gone once the message returns, so f is not used again; call frame() afresh
// afterwards.
void TestHost::close() {
    if (CFrameWnd* f = frame()) f->SendMessage(WM_CLOSE);
    TestDriver::pump();
}

bool startProgram(CWinApp& app, const std::vector<std::wstring>& arguments) {
    TestDriver::init();
    const bool started = AfxWinInit(app, arguments) != FALSE;
    TestDriver::pump();
    return started;
}

int stopProgram(CWinApp& app) {
    const int code = AfxWinTerm(app);
    TestDriver::pump();
    return code;
}

// Every early return hands back the default state, whose found is false. The update handlers run
// before the lookup, so the flags and text read below are current ones.
MenuItemState menuItemState(CFrameWnd* frame, UINT id) {
    MenuItemState state;
    QMenuBar* bar = menuBarOf(frame);
    if (!bar) return state;
    updateAllMenus(frame);
    QAction* action = afx::findMenuAction(bar, id);
    if (!action) return state;
    state.found = true;
    state.enabled = action->isEnabled();
    state.checked = action->isChecked();
    state.text = afx::wstr(action->text());
    state.shortcut = afx::wstr(action->shortcut().toString());
    return state;
}

// Enabled is tested after the update, so a command that its handler has just disabled is refused.
// The action is not used after trigger(), since the command may change the menus.
bool chooseMenuItem(CFrameWnd* frame, UINT id) {
    QMenuBar* bar = menuBarOf(frame);
    if (!bar) return false;
    updateAllMenus(frame);
    QAction* action = afx::findMenuAction(bar, id);
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    TestDriver::pump();
    return true;
}

// An index outside the bar, or an entry without a popup, gives an empty list. Only this popup is
// updated, and its actions are listed afterwards so that the update's changes show. Hidden items
// are left out and a separator becomes "-": New, a separator and Exit give three texts.
std::vector<std::wstring> menuItemTexts(CFrameWnd* frame, int popupIndex) {
    std::vector<std::wstring> texts;
    QMenuBar* bar = menuBarOf(frame);
    if (!bar || popupIndex < 0 || popupIndex >= bar->actions().size()) return texts;
    QMenu* menu = bar->actions().at(popupIndex)->menu();
    if (!menu) return texts;
    afx::updateMenu(menu, *frame);
    for (QAction* action : menu->actions())
        if (action->isVisible())
            texts.push_back(action->isSeparator() ? L"-" : afx::wstr(action->text()));
    return texts;
}

void hoverMenuItem(CFrameWnd* frame, UINT id) {
    QMenuBar* bar = menuBarOf(frame);
    if (!bar) return;
    updateAllMenus(frame);
    if (QAction* action = afx::findMenuAction(bar, id)) {
        // What a menu does for the item under the mouse.
        action->hover();
        // Sends the action's status tip to the frame's widget as a QStatusTipEvent. A disabled
        // item gets this too, as nothing here tests for it.
        action->showStatusText(widgetOf(frame));
    }
    TestDriver::pump();
}

// Calls the frame's handlers directly: first an empty tip, then the notice that the menu closed.
// It hides no popup itself, and frame must not be null.
void closeMenus(CFrameWnd* frame) {
    frame->onStatusTip(L"");
    frame->onMenuClosed();
    TestDriver::pump();
}

// Gives the leftmost popup that is visible, counting bar entries from 0 as menuItemTexts does, or
// -1 when none is open.
int openMenuIndex(CFrameWnd* frame) {
    QMenuBar* bar = menuBarOf(frame);
    if (!bar) return -1;
    const QList<QAction*> actions = bar->actions();
    for (qsizetype i = 0; i < actions.size(); ++i)
        if (actions[i]->menu() && actions[i]->menu()->isVisible()) return int(i);
    return -1;
}

bool dropFiles(CFrameWnd* frame, const std::vector<std::wstring>& paths) {
    QWidget* widget = widgetOf(frame);
    if (!widget) return false;
    // Both events keep only a pointer to this data, so it has to live until the second sendEvent
    // has returned.
    QMimeData data;
    QList<QUrl> urls;
    for (const std::wstring& path : paths)
        urls << QUrl::fromLocalFile(afx::qstr(path));
    data.setUrls(urls);
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    // Drag events start out ignored, so this holds unless a handler accepted the drag; a refused
    // drag gets no drop.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    TestDriver::pump();
    return drop.isAccepted();
}

std::wstring frameCaption(CFrameWnd* frame) {
    QWidget* widget = widgetOf(frame);
    return widget ? afx::wstr(widget->windowTitle()) : std::wstring();
}

std::wstring shellOpenSocketPath(const CWinApp& app) {
    return afx::wstr(afx::shellOpenServerName(app));
}

// Gives -1 when the address cannot be made, the connection fails or the request is not sent whole.
// On success release() hands the descriptor to the caller, who passes it to finishShellOpen or
// closes it.
int beginShellOpen(const CWinApp& app, const std::wstring& path,
                   const std::vector<std::wstring>& switches) {
    sockaddr_un address{};
    if (!afx::makeAddress(afx::shellOpenServerName(app), address)) return -1;
    afx::Fd socket = afx::connectTo(address, 1000);
    QStringList given;
    for (const std::wstring& each : switches)
        given.append(afx::qstr(each));
    if (!socket || !afx::sendAll(socket.get(), afx::shellOpenRequest(afx::qstr(path), given)))
        return -1;
    return socket.release();
}

// Takes over the descriptor and closes it on return, so the caller must not close it again. The 3
// is the length of "OK\n".
std::string finishShellOpen(int socket, int milliseconds) {
    afx::Fd owned(socket);
    return afx::readAtLeast(owned.get(), 3, milliseconds).toStdString();
}

std::wstring shellOpenDisplayIdentity(const std::string& platform, const std::string& display,
                                      const std::string& waylandDisplay,
                                      const std::string& runtimeFolder) {
    return afx::wstr(afx::displayIdentity(
        QString::fromStdString(platform), QByteArray::fromStdString(display),
        QByteArray::fromStdString(waylandDisplay), QByteArray::fromStdString(runtimeFolder)));
}

bool shellOpenFolderIsPrivate(const std::string& path) {
    return afx::isPrivateFolder(QByteArray::fromStdString(path));
}

bool hasDefaultPrinter() {
    // Lets a test ask about printers before it has started any host.
    TestDriver::init();
    return !QPrinterInfo::defaultPrinter().isNull();
}

void pressCloseBox(CWnd* topLevel) {
    // Without a window the target is the active modal widget; if there is none either, nothing
    // happens.
    QWidget* widget = topLevel ? widgetOf(topLevel) : QApplication::activeModalWidget();
    if (!widget) return;
    // A close event the user made, as the window manager delivers it.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(widget, &close);
    TestDriver::pump();
}
