#pragma once
// Runs the programs without a display (QT_QPA_PLATFORM=offscreen): sends keys and clicks through
// the same path as real input, pumps the event loop, and reads a window's pixels, its pending
// update region and the log of the invalidations and scrolls it received.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/messages.h"
#include "platform/base/types.h"
#include "platform/windows/paint_log.h"

class CWnd;
class CWinApp;

class TestDriver {
public:
    // Creates the toolkit's application once per process (on useTestDisplay's platform) and
    // puts the platform into test mode (no native dialogs, dialogs answered by tests).
    static void init();
    // The platform the tests and the programs they start run on: offscreen, unless the run
    // names one in QT_QPA_PLATFORM. A DISPLAY or WAYLAND_DISPLAY that the run inherited is
    // not taken: a test never puts windows on the user's desktop, nor fails for want of one.
    static void useTestDisplay();

    // Makes wnd a top-level painted window with that client size (WM_CREATE, WM_SIZE), shows and
    // activates it, and pumps. False when the window could not be made.
    static bool createWindow(CWnd& wnd, int width, int height);

    // Runs the program's InitInstance as the entry point would, without entering the loop.
    static bool startApp(CWinApp& app, const std::vector<std::wstring>& arguments = {});
    // Closes the main window as the close box would, pumps, and runs ExitInstance.
    static void stopApp(CWinApp& app);

    // Processes every pending event: posted messages, paints, timers due now.
    static void pump();
    // Runs the idle-time update handlers now (the event loop does this before it sleeps).
    static void runIdle();

    // Installs the application's message filter (what PreTranslateMessage is called from); true
    // consumes the message. An empty function removes it.
    static void setMessageFilter(std::function<bool(MSG&)> filter);

    // Opens an empty modal dialog and runs insideLoop from within its modal loop (keys sent there
    // go to the dialog), then closes it if still open. With dialogWindow, the dialog backs that
    // window for the duration. Returns the dialog's result (0 when insideLoop did not end it).
    static int withModalDialog(const std::function<void()>& insideLoop,
                               CWnd* dialogWindow = nullptr);

    // One key press and release, to the focused window of the active window (or of the modal
    // dialog running), through the platform's input path: native key events with the X keycode
    // and keysym an X server with a US layout (a Russian one for Cyrillic names) would send, and
    // the presses and releases of the modifiers around them. keys: an X keysym name with
    // modifiers, e.g. "a", "A" (Shift+a), "Return", "Ctrl+Shift+Delete", "Alt+x", "F10",
    // "Escape", "Cyrillic_ef", "Shift+Tab", "dead_acute". A keypad name names the key: "KP_Down"
    // and "KP_2" are the same key, which gives KP_2 with Num Lock on and KP_Down with it off.
    // repeats > 0 adds that many auto-repeated presses before the release. An unknown name
    // aborts the test.
    static void key(const std::string& keys, int repeats = 0);
    // Each character typed as a key press producing that text.
    static void type(const std::wstring& text);
    static void setNumLock(bool on);
    static void setCapsLock(bool on);

    // A left click at client coordinates of the window.
    static void click(CWnd* wnd, int x, int y);
    // A turn of the wheel over the window's client point (x, y), as the toolkit reports it: an
    // angle in eighths of a degree (120 a notch; y > 0 away from the user, x > 0 to the left),
    // with pixel set a touchpad's pixels with no angle. modifiers: "Shift", "Ctrl" or "".
    static void wheel(CWnd* wnd, int x, int y, int angleX, int angleY,
                      const std::string& modifiers = "", bool pixel = false);
    // Resizes a top-level window, or the client area of a child window's top-level window so
    // that the child gets the given client size.
    static void resizeClient(CWnd* wnd, int width, int height);
    static void activate(CWnd* topLevel);
    // Presses a top-level window's close box: the toolkit's close event, not WM_CLOSE itself.
    static void pressCloseBox(CWnd* topLevel);
    static void deactivate(CWnd* topLevel);

    // The window's backing surface, as last painted (0xFFFFFFFF outside it).
    static COLORREF pixel(CWnd* wnd, int x, int y);
    // The pixel as the toolkit shows it: from the window's backing store once it has one (what
    // reaches the screen), else from a grab of the widget (0xFFFFFFFF outside it).
    static COLORREF shownPixel(CWnd* wnd, int x, int y);
    // Whether the window draws straight into the toolkit's backing store (unscaled X11 and
    // offscreen) rather than into an image of its own.
    static bool drawsIntoBackingStore(CWnd* wnd);
    static bool savePng(CWnd* wnd, const std::string& path);
    // What still waits for repaint, as a list of rectangles, and whether it is to be erased.
    static std::vector<CRect> updateRegion(CWnd* wnd);
    static bool erasePending(CWnd* wnd);
    static const std::vector<PaintLogEntry>& paintLog(CWnd* wnd);
    static void clearPaintLog(CWnd* wnd);
    // How many paint cycles the window has run.
    static int paintCount(CWnd* wnd);

    // Assistive technology, as a client reads a window through the toolkit's accessibility.
    // While listening, a client counts as present and the announcements are recorded: kind is
    // "caret" (offset: the caret's, asked anew as the platform's bridge asks), "insert",
    // "remove" (offset and text), "replace" (text: the inserted) or "name".
    struct AccessibleEvent {
        std::string kind;
        int offset = 0;
        std::wstring text;
        bool operator==(const AccessibleEvent&) const = default;
    };
    static void listenAccessibility(bool on);
    static std::vector<AccessibleEvent> takeAccessibleEvents();
    struct AccessibleReading {
        std::string role; // "editable text", or another role's name
        std::wstring name;
        bool editable = false, readOnly = false, multiLine = false;
        std::wstring text;
        int count = 0;
        int caret = 0;
        int selections = 0;
        std::wstring attributes; // the run at offset 0
        int runStart = 0, runEnd = 0;
    };
    static AccessibleReading readAccessible(CWnd* wnd);
    // The piece around offset: boundary "char", "word" or "line"; side -1 before, 0 at, 1 after.
    struct AccessiblePiece {
        int start = 0, end = 0;
        std::wstring text;
        bool operator==(const AccessiblePiece&) const = default;
    };
    static AccessiblePiece accessibleTextAt(CWnd* wnd, int offset, const std::string& boundary,
                                            int side = 0);
    static void setAccessibleCaret(CWnd* wnd, int offset);
    // Where the character at offset is drawn, and the offset at a point, in client coordinates
    // (the toolkit gives and takes screen coordinates).
    static CRect accessibleCharacterRect(CWnd* wnd, int offset);
    static int accessibleOffsetAt(CWnd* wnd, int x, int y);
};
