#pragma once
// Long work on the user-interface thread (reading, writing or printing a big text): after it
// has run a moment it shows how far it got in the frame's message pane, keeps the windows
// painting, and stops when the user presses Escape or closes the window. Short work shows
// nothing. Free of Qt: the platform's toolkit side plugs in as a LongWorkDisplay.

#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/base/cstring.h"

namespace afx {

// Work that ends sooner than this shows no progress at all.
inline constexpr std::chrono::milliseconds longWorkShownAfter{300};

class LongWorkDisplay;

class LongWork {
public:
    // The message names the work and the file: "Reading" and "/tmp/a.txt" show as
    // "Reading a.txt… 42%". Both must outlive the work. Allocates nothing: starting long work
    // never fails, and neither does reporting it when memory runs out.
    LongWork(const wchar_t* verb, const CString& path);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // How far the work got in bytes (total 0: not known). False once the user asked to stop:
    // the work then ends as soon as it can, leaving what it would change as it was.
    bool report(std::int64_t done, std::int64_t total);
    // A step told in words of its own ("Printing page 3 of 40"); false likewise.
    bool step(const CString& text);
    bool cancelled() const { return cancelled_; }

    // A callback for the text readers and writers that reports to this work.
    std::function<bool(std::int64_t, std::int64_t)> progress();
    // The innermost work running now; null when none runs.
    static LongWork* current();

private:
    bool tick(const CString* text, std::int64_t done, std::int64_t total);

    const wchar_t* verb_;
    const CString& path_;
    LongWork* outer_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point lastPump_{};
    bool shown_ = false;
    bool cancelled_ = false;
    int lastPercent_ = -1;
    CString lastText_;
};

// While one lives, the running work can no longer be stopped: a file is being rewritten in
// place, and stopping would leave it half old, half new. The windows still paint.
class NoCancel {
public:
    NoCancel();
    ~NoCancel();
    NoCancel(const NoCancel&) = delete;
    NoCancel& operator=(const NoCancel&) = delete;
};

// The toolkit's side of long work.
class LongWorkDisplay {
public:
    virtual ~LongWorkDisplay() = default;
    // The outermost work began: from now on the user's input goes to the work, not the windows.
    virtual void began() = 0;
    // The work has run long enough to be seen: shows text (again whenever it changes).
    virtual void show(const CString& text) = 0;
    // Lets the windows repaint and the user's Escape or close arrive.
    virtual void pump() = 0;
    // Whether the user asked to stop the work.
    virtual bool cancelRequested() const = 0;
    // The outermost work ended; shown: whether its progress was shown.
    virtual void ended(bool shown) = 0;
};

void setLongWorkDisplay(LongWorkDisplay* display);

// The clock that decides when work has run long enough to be shown; tests make it jump.
// Empty: the steady clock.
using LongWorkClock = std::function<std::chrono::steady_clock::time_point()>;
void setLongWorkClock(LongWorkClock clock);

} // namespace afx
