#pragma once
// Runs the programs without a display (QT_QPA_PLATFORM=offscreen): sends keys and clicks through
// the same path as real input, pumps the event loop, and reads a window's pixels, its pending
// update region and the log of the invalidations and scrolls it received.

#include <string>
#include <vector>

#include "platform/base/types.h"

class CWnd;
class CWinApp;

struct PaintLogEntry {
    enum Kind { Invalidate, Scroll, Validate };
    Kind kind;
    bool whole = false; // Invalidate with a null rectangle
    CRect rect;         // Invalidate / Validate: the rectangle, clipped to nothing
    bool erase = false;
    int dx = 0, dy = 0; // Scroll
    CRect scrollRect, clipRect;
};

class TestDriver {
public:
    // Creates the toolkit's application once per process (offscreen unless a display is set)
    // and puts the platform into test mode (no native dialogs, dialogs answered by tests).
    static void init();

    // Runs the program's InitInstance as the entry point would, without entering the loop.
    static bool startApp(CWinApp& app, const std::vector<std::wstring>& arguments = {});
    // Closes the main window as the close box would, pumps, and runs ExitInstance.
    static void stopApp(CWinApp& app);

    // Processes every pending event: posted messages, paints, timers due now.
    static void pump();
    // Runs the idle-time update handlers now (the event loop does this before it sleeps).
    static void runIdle();

    // One key press and release, to the focused window of the active window, through the
    // platform's input path. spec: an X keysym name with modifiers, e.g. "a", "A", "Return",
    // "Ctrl+Shift+Delete", "Alt+x", "F10", "KP_Down", "KP_2", "Escape", "Cyrillic_ef",
    // "Shift+Tab". repeats > 0 adds that many auto-repeated presses before the release.
    static void key(const std::string& spec, int repeats = 0);
    // Each character typed as a key press producing that text.
    static void type(const std::wstring& text);
    static void setNumLock(bool on);
    static void setCapsLock(bool on);

    // A left click at client coordinates of the window.
    static void click(CWnd* wnd, int x, int y);
    // Resizes a top-level window, or the client area of a child window's top-level window so
    // that the child gets the given client size.
    static void resizeClient(CWnd* wnd, int width, int height);
    static void activate(CWnd* topLevel);
    static void deactivate(CWnd* topLevel);

    // The window's backing surface, as last painted.
    static COLORREF pixel(CWnd* wnd, int x, int y);
    static bool savePng(CWnd* wnd, const std::string& path);
    // What still waits for repaint, as a list of rectangles.
    static std::vector<CRect> updateRegion(CWnd* wnd);
    static const std::vector<PaintLogEntry>& paintLog(CWnd* wnd);
    static void clearPaintLog(CWnd* wnd);
    // How many paint cycles the window has run.
    static int paintCount(CWnd* wnd);
};
