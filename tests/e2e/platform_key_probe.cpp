// A real window that writes down the key messages it receives, for the end-to-end check of the
// platform's keyboard translation under X. Usage: platform_key_probe LOG. It ends on the
// character 'q' or after 60 seconds.

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/base/messages.h"
#include "platform/testing/driver.h"
#include "platform/windows/wnd.h"

namespace {

// Shows a small window through the test driver and logs the key and character messages that reach
// its WindowProc, each with the Num Lock and Shift state at that moment. WindowProc sets done on
// the closing character, and main checks it between pumps of the message queue. The exit status is
// 0 after that character, 1 on a timeout or when no window could be made, and 2 for bad usage or a
// log that cannot be opened.
class ProbeWindow : public CWnd {
public:
    explicit ProbeWindow(std::FILE* log) : log_(log) {}
    bool done = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const char* name = message == WM_KEYDOWN      ? "KEYDOWN"
                           : message == WM_SYSKEYDOWN ? "SYSKEYDOWN"
                           : message == WM_CHAR       ? "CHAR"
                           : message == WM_SYSCHAR    ? "SYSCHAR"
                           : message == WM_DEADCHAR   ? "DEADCHAR"
                                                      : nullptr;
        if (name != nullptr) {
            // The low bit of GetKeyState is the toggle state, which suits Num Lock; a negative
            // value means the key is held, which suits Shift.
            std::fprintf(log_, "%s %04X %08X numlock=%d shift=%d\n", name, unsigned(wParam),
                         unsigned(lParam), GetKeyState(VK_NUMLOCK) & 1, GetKeyState(VK_SHIFT) < 0);
            std::fflush(log_);
        }
        // The message must be tested too: 'q' is 0x71, which in a WM_KEYDOWN is the code of F2.
        if (message == WM_CHAR && wParam == 'q') done = true;
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::FILE* log_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG\n", argv[0]);
        return 2;
    }
    std::FILE* log = std::fopen(argv[1], "w");
    if (log == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    TestDriver::init();
    ProbeWindow window(log);
    if (!TestDriver::createWindow(window, 320, 200)) return 1;
    window.SetWindowText(L"Platform key probe");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!window.done && std::chrono::steady_clock::now() < deadline) {
        TestDriver::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fclose(log);
    return window.done ? 0 : 1;
}
