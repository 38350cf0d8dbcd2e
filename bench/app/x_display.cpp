// The X server the start-up benchmarks watch, and the private Xvfb it may be.

#include "bench/app/x_display.h"

#include <xcb/xcbext.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Puts the process on an X display and drives other programs' windows there over one xcb
// connection. ensureXvfb has to run before the first call of xServer(), because the constructor
// connects to whatever DISPLAY names at that moment. The constructor asks for map events on the
// root window; mappedWindowOf drains them into a record that otherWindowOf searches and forget
// empties. The child's process id links ensureXvfb with stopXvfb, and stays 0 when the display was
// there already.
pid_t xvfbPid = 0;
xcb_extension_t xtest = {"XTEST", 0};

// XTEST's FakeInput request, written out: the xtest library's headers are not installed.
struct FakeInput {
    std::uint8_t major = 0, minor = 2; // both filled in by xcb
    // X counts request length in units of four bytes: 36 / 4 = 9.
    std::uint16_t length = 9;
    std::uint8_t type = 0, detail = 0;
    std::uint8_t pad0[2] = {};
    std::uint32_t time = XCB_CURRENT_TIME;
    xcb_window_t root = XCB_NONE;
    std::uint8_t pad1[8] = {};
    std::int16_t rootX = 0, rootY = 0;
    std::uint8_t pad2[7] = {};
    std::uint8_t device = 0;
};
// The struct goes out as raw bytes, so padding added by a changed field would shift what the
// server reads: 4 + 4 + 4 + 4 + 8 + 4 + 7 + 1 = 36.
static_assert(sizeof(FakeInput) == 36);
} // namespace

// The server tells its number when it is ready.
void ensureXvfb() {
    if (std::getenv("DISPLAY")) return;
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    xvfbPid = fork();
    if (xvfbPid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        // A scaled run (QT_SCALE_FACTOR) gets a screen as much larger: the windows keep their
        // logical size and must fit on it whole.
        const char* factor = std::getenv("QT_SCALE_FACTOR");
        // An unset or unreadable factor ends up as 1. A factor of 1.5 gives a screen of 1920x1536,
        // and the upper bound of 4 gives 5120x4096.
        const double scale = std::clamp(factor ? std::atof(factor) : 1.0, 1.0, 4.0);
        const std::string screen =
            std::to_string(int(1280 * scale)) + "x" + std::to_string(int(1024 * scale)) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only when the exec fails. _exit leaves the parent's copied stdio buffers and
        // exit handlers alone, and the write end closes with the child, which the parent sees as
        // end of file.
        _exit(127);
    }
    // While the parent held this end open, the read below would wait forever for a child that had
    // died.
    close(fds[1]);
    char number[16] = {};
    // Blocks until the number arrives. The last byte stays zero so that strcspn finds an end. A
    // failed fork also ends up here, as a read of 0 bytes.
    ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) {
        std::fprintf(stderr, "Xvfb did not start\n");
        std::exit(1);
    }
    std::string display = ":";
    // "99\n" becomes ":99".
    display.append(number, std::strcspn(number, "\n"));
    setenv("DISPLAY", display.c_str(), 1);
}

void stopXvfb() {
    // Neither 0 (nothing started) nor -1 (fork failed) may reach kill, where both address more
    // than one process.
    if (xvfbPid > 0) {
        kill(xvfbPid, SIGTERM);
        waitpid(xvfbPid, nullptr, 0);
    }
}

XServer::XServer() : connection_(xcb_connect(nullptr, nullptr)) {
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(connection_)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        std::exit(1);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // On the root window this mask reports the mapping of its direct children, the top-level
    // windows. Windows mapped before this request are not reported.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    pidAtom_ = atom("_NET_WM_PID");
    xcb_flush(connection_);
}
XServer::~XServer() {
    xcb_disconnect(connection_);
}

xcb_window_t XServer::mappedWindowOf(pid_t pid) {
    // Takes what has arrived without waiting, so callers poll. The last match wins, and mapped_ is
    // not kept per pid: call forget() before watching another program.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit marks events sent by another client and is masked off before the comparison.
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            // Override-redirect windows, such as menus and tooltips, bypass the window manager and
            // do not count as the program's windows.
            if (!map->override_redirect && pidOf(map->window) == pid) {
                mapped_ = map->window;
                windows_.push_back(map->window);
            }
        }
        std::free(event);
    }
    return mapped_;
}

xcb_window_t XServer::otherWindowOf(pid_t pid, xcb_window_t main) {
    // Called for its effect: it brings windows_ up to date before the search, which returns the
    // earliest one that differs.
    mappedWindowOf(pid);
    for (xcb_window_t window : windows_)
        if (window != main) return window;
    return 0;
}

void XServer::focus(xcb_window_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection_);
}

bool XServer::pressControlWith(xcb_keysym_t keysym) {
    constexpr xcb_keysym_t controlL = 0xFFE3;
    // Both codes are looked up before anything is pressed, so a missing key cannot leave Control
    // held down.
    const xcb_keycode_t control = keycodeOf(controlL), key = keycodeOf(keysym);
    if (!hasXtest() || !control || !key) return false;
    fakeKey(XCB_KEY_PRESS, control);
    fakeKey(XCB_KEY_PRESS, key);
    fakeKey(XCB_KEY_RELEASE, key);
    fakeKey(XCB_KEY_RELEASE, control);
    xcb_flush(connection_);
    return true;
}

bool XServer::painted(xcb_window_t window, std::uint32_t colour) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
        &std::free);
    // The minimum size keeps the strip inside the window and at least 16 * 4 / 10 = 6 rows high. A
    // window that is gone has no geometry and counts as not painted.
    if (!geometry || geometry->width < 16 || geometry->height < 16) return false;
    const int x = geometry->width - 6;
    // For a window of 800x600 the strip is column 794, rows 180 to 419.
    const int top = geometry->height * 3 / 10;
    const int height = geometry->height * 4 / 10;
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                                          std::int16_t(x), std::int16_t(top), 1,
                                          std::uint16_t(height), ~0u),
                            nullptr),
        &std::free);
    if (!image) return false;
    // Takes each pixel as four bytes. The unused top byte is masked off below, so colour must have
    // its own top byte zero.
    const int length = xcb_get_image_data_length(image.get()) / 4;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.get()));
    int matching = 0;
    for (int i = 0; i < length; ++i)
        matching += (pixels[i] & 0xFFFFFF) == colour;
    // At least 60 % must match: 144 of 240 rows. Without the length test an empty image would pass
    // as 0 >= 0.
    return length > 0 && matching * 10 >= length * 6;
}

bool XServer::captionHolds(xcb_window_t window, const std::string& text) {
    // The limit of 1024 counts four-byte units, so up to 4096 bytes are searched. Any property
    // type is accepted and the bytes are compared undecoded.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply) return false;
    const std::string caption(static_cast<const char*>(xcb_get_property_value(reply.get())),
                              std::size_t(xcb_get_property_value_length(reply.get())));
    return caption.find(text) != std::string::npos;
}

void XServer::forget() {
    // Map events still waiting in the queue are not dropped; the next mappedWindowOf records them.
    mapped_ = 0;
    windows_.clear();
}

bool XServer::hasXtest() {
    // Must be asked before fakeKey: xcb shuts down the connection when a request names an
    // extension the server lacks.
    std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(connection_, xcb_query_extension(connection_, 5, xtest.name),
                                  nullptr),
        &std::free);
    return reply && reply->present;
}

xcb_keycode_t XServer::keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_keyboard_mapping_reply(
            connection_,
            xcb_get_keyboard_mapping(connection_, setup->min_keycode, std::uint8_t(count)),
            nullptr),
        &std::free);
    if (!reply || reply->keysyms_per_keycode == 0) return 0;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int length = xcb_get_keyboard_mapping_keysyms_length(reply.get());
    // The reply is a table with one row of keysyms per keycode. With a lowest code of 8 and 7
    // keysyms a row, index 205 is row 29, keycode 37. A match in a shifted column gives the key
    // too, but Shift is not pressed for it.
    for (int i = 0; i < length; ++i)
        if (keysyms[i] == keysym)
            return xcb_keycode_t(setup->min_keycode + i / reply->keysyms_per_keycode);
    return 0;
}

void XServer::fakeKey(std::uint8_t type, xcb_keycode_t key) {
    FakeInput request;
    request.type = type;
    request.detail = key;
    // Two parts (the request and an empty one), the extension, FakeInput's opcode 2, and 1 for a
    // request without a reply.
    static const xcb_protocol_request_t protocol = {2, &xtest, 2, 1};
    iovec parts[4] = {}; // xcb needs two of its own in front
    parts[2] = {&request, sizeof request};
    xcb_send_request(connection_, 0, parts + 2, &protocol);
}

xcb_atom_t XServer::atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : 0;
}

pid_t XServer::pidOf(xcb_window_t window) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    // A missing property or one of another type has no value here. The 0 returned matches no real
    // program's pid.
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return pid_t(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
}

XServer& xServer() {
    static XServer instance;
    return instance;
}
