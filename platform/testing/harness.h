#pragma once
// Hosting a document class and a view class in a real frame for tests, through the framework's
// own single-document template, as a minimal program made of them would:
//
//   HostOptions options;
//   options.clientWidth = 1000;
//   options.clientHeight = 700;
//   TestHost host(CQuillDoc::runtimeClass(), CQuillView::runtimeClass(), options);
//   auto* view = host.viewAs<CQuillView>();
//   TestDriver::key("Down");
//
// The host's application object is the program's one CWinApp while the host lives; its start-up
// is InitInstance's usual one (settings, template, shell command line, show, drops). A program's
// own application object runs through startProgram / stopProgram instead.

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/app.h"
#include "platform/windows/runtime.h"

class CDocument;
class CFrameWnd;
class CView;
struct ResourceSet;

struct HostOptions {
    std::vector<std::wstring> arguments; // the command line; none: a new document
    UINT resourceId = 128;               // of the template, the frame's menu, accelerators ...
    const CRuntimeClass* frameClass = nullptr; // null: a plain CFrameWnd
    int clientWidth = 0;                       // the view's client size; 0: as the frame makes it
    int clientHeight = 0;
    const wchar_t* registryKey = L"Local AppWizard-Generated Applications";
    const wchar_t* appName = L"TestHost";
    const ResourceSet* resources = nullptr; // installed before the start when given
    bool enableShellOpen = false;
    bool registerShellFileTypes = false;
    bool acceptDroppedFiles = true;
};

class TestHost {
public:
    TestHost(const CRuntimeClass* documentClass, const CRuntimeClass* viewClass,
             HostOptions options = {});
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    // Closes what is left without asking and ends the application object.
    ~TestHost();

    bool started() const { return started_; }
    CWinApp& app() { return *app_; }
    CFrameWnd* frame() const;
    CView* view() const;
    CDocument* document() const;
    template <class T> T* viewAs() const { return dynamic_cast<T*>(view()); }
    template <class T> T* documentAs() const { return dynamic_cast<T*>(document()); }

    // The framework's routes: a file through the template and Serialize (asking the document
    // first), and a new document.
    bool openFile(const std::wstring& path);
    bool newDocument();
    // A command through the frame's route (view, document, frame, application), refused when
    // its update handler disables it; true when a handler ran.
    bool runCommand(UINT id);
    bool isCommandEnabled(UINT id);
    // The close box: WM_CLOSE to the frame, which may ask and stay.
    void close();

private:
    std::unique_ptr<CWinApp> app_;
    bool started_ = false;
};

// A program's own application object, started as its entry point would start it (the message
// hook, idle updates, InitInstance with these arguments) and ended as its exit would end it.
bool startProgram(CWinApp& app, const std::vector<std::wstring>& arguments = {});
int stopProgram(CWinApp& app);

// A menu item of a frame as the user would see it when its menu opens (the update handlers run
// first, as before a menu opens).
struct MenuItemState {
    bool found = false;
    bool enabled = false;
    bool checked = false;
    std::wstring text;     // as given, "&Open...\tCtrl+O"
    std::wstring shortcut; // a Qt shortcut of the item: always empty, keys are accelerators
};
MenuItemState menuItemState(CFrameWnd* frame, UINT id);
// Chooses the item as the user would: its command runs unless disabled. False when there is no
// such item or it is disabled.
bool chooseMenuItem(CFrameWnd* frame, UINT id);
// The texts of one popup of the menu bar (index from the left), after its update.
std::vector<std::wstring> menuItemTexts(CFrameWnd* frame, int popupIndex);
// Highlights the item as the mouse would (its prompt goes to the message pane) and leaves it.
void hoverMenuItem(CFrameWnd* frame, UINT id);
void closeMenus(CFrameWnd* frame);

// Drops files on the frame as a file manager would (a synthesized drop of file URLs), then lets
// the framework open what it takes. False when the frame refused the drag.
bool dropFiles(CFrameWnd* frame, const std::vector<std::wstring>& paths);
// The close box of a top-level window, as the user presses it (null: the dialog that is open).
void pressCloseBox(CWnd* topLevel = nullptr);
// The frame's caption.
std::wstring frameCaption(CFrameWnd* frame);

// Where the application's instance listens for the shell's open requests.
std::wstring shellOpenSocketPath(const CWinApp& app);
// Hands the listening instance a request for path, with the program's own switches given for it
// ("--NAME=WORD"), as a second instance started with --shell-open would, without waiting for
// its answer (the instance answers once its event loop turns). Returns the connected socket, to
// read the answer from and close; -1 when nobody listens.
int beginShellOpen(const CWinApp& app, const std::wstring& path,
                   const std::vector<std::wstring>& switches = {});
// The instance's answer on that socket ("OK\n" when it took the request), waiting at most
// milliseconds; closes the socket.
std::string finishShellOpen(int socket, int milliseconds);
// The display a channel is made for, from a platform's name and the environment's DISPLAY,
// WAYLAND_DISPLAY and XDG_RUNTIME_DIR: equal names are one display.
std::wstring shellOpenDisplayIdentity(const std::string& platform, const std::string& display,
                                      const std::string& waylandDisplay,
                                      const std::string& runtimeFolder);
// Whether a folder may hold the channel: a directory (not a link), the user's, closed to others.
bool shellOpenFolderIsPrivate(const std::string& path);
// Whether the system has a default printer (tests that print to one skip without).
bool hasDefaultPrinter();
