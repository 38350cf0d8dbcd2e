#pragma once
// The X server the start-up benchmarks watch: a private Xvfb when no display is given, and one
// connection to it that sees the programs' windows map, paint and take a caption, and types
// keys through XTEST as a keyboard would.

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts a private Xvfb and sets DISPLAY, unless DISPLAY is set; stopXvfb ends the one started.
void ensureXvfb();
void stopXvfb();

class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The top-level window that pid mapped, once it has; 0 until then.
    xcb_window_t mappedWindowOf(pid_t pid);
    // A window other than main that pid mapped since forget(), such as a question; 0 if none.
    xcb_window_t otherWindowOf(pid_t pid, xcb_window_t main);
    // Gives the window the keyboard, as a window manager would when it is clicked.
    void focus(xcb_window_t window);
    // Presses Control and the key of keysym and lets both go, as the keyboard would: through
    // XTEST, to the window with the focus. False when the server lacks XTEST or the key.
    bool pressControlWith(xcb_keysym_t keysym);
    // Whether most of a vertical strip near the window's right edge has the colour (RGB as the
    // server stores it).
    bool painted(xcb_window_t window, std::uint32_t colour);
    // Whether the window's caption holds text.
    bool captionHolds(xcb_window_t window, const std::string& text);
    // Forgets the windows seen so far.
    void forget();

private:
    bool hasXtest();
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym);
    void fakeKey(std::uint8_t type, xcb_keycode_t key);
    xcb_atom_t atom(const char* name);
    pid_t pidOf(xcb_window_t window);

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = 0;
    xcb_window_t mapped_ = 0;
    std::vector<xcb_window_t> windows_; // every window of the program, in the order mapped
};

// The one connection of the run, made at first use.
XServer& xServer();
