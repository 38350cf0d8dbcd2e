/*
 * Keeps running works as a chain of nested objects and turns their reports into calls on the
 * installed display. report and step both go through tick, which shows nothing for the first 300
 * ms, then shows changed text, lets the windows run and asks whether to stop. The chain, display,
 * clock and no-cancel depth are unlocked globals, so works must end in reverse order of starting
 * and stay on one thread.
 */
#include "platform/base/long_work.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace afx {
namespace {

// How often the windows get a turn while the work is shown: smooth enough to repaint, rare
// enough to cost the work nothing.
constexpr std::chrono::milliseconds pumpEvery{40};

LongWork* innermost = nullptr;
LongWorkDisplay* display = nullptr;
LongWorkClock clock;
int noCancelDepth = 0;

std::chrono::steady_clock::time_point now() {
    return clock ? clock() : std::chrono::steady_clock::now();
}

} // namespace

LongWork::LongWork(const wchar_t* verb, const CString& path)
    : verb_(verb), path_(path), outer_(innermost), start_(now()) {
    innermost = this;
    if (!outer_ && display) display->began();
}

LongWork::~LongWork() {
    innermost = outer_;
    if (outer_) {
        // An inner work's message gives way to the outer one's at its next report.
        outer_->lastPercent_ = -1;
        // With no last text, the outer work shows its words again even if its percent is still the
        // unknown -1.
        outer_->lastText_.clear();
        outer_->shown_ = outer_->shown_ || shown_;
    } else if (display) {
        display->ended(shown_);
    }
}

bool LongWork::report(std::int64_t done, std::int64_t total) {
    return tick(nullptr, done, total);
}

bool LongWork::step(const CString& text) {
    return tick(&text, 0, 0);
}

std::function<bool(std::int64_t, std::int64_t)> LongWork::progress() {
    return [this](std::int64_t done, std::int64_t total) { return report(done, total); };
}

LongWork* LongWork::current() {
    return innermost;
}

bool LongWork::tick(const CString* text, std::int64_t done, std::int64_t total) {
    if (cancelled_) return false;
    if (!display) return true;
    const auto time = now();
    if (shown_ || time - start_ >= longWorkShownAfter) {
        CString shownText;
        try {
            if (text) {
                shownText = *text;
            } else {
                // 1500 of 2000 bytes gives 75, done beyond total stays at 100, and an unknown
                // total gives -1, which shows no percent.
                const int percent =
                    total > 0 ? int(std::min<std::int64_t>(done * 100 / total, 100)) : -1;
                if (percent != lastPercent_ || lastText_.empty()) {
                    lastPercent_ = percent;
                    const std::size_t slash = path_.find_last_of(L'/');
                    shownText = CString(verb_) + L" " +
                                (slash == CString::npos ? path_ : path_.substr(slash + 1)) +
                                L"\u2026";
                    if (percent >= 0) shownText += L" " + std::to_wstring(percent) + L"%";
                }
            }
            if (!shownText.empty() && shownText != lastText_) {
                lastText_ = shownText;
                display->show(shownText);
            }
        } catch (const std::exception&) {
            // Out of memory for the words: the work goes on unseen.
        }
        // The first tick past the delay pumps at once, whatever lastPump_ holds.
        if (!shown_ || time - lastPump_ >= pumpEvery) {
            shown_ = true;
            lastPump_ = time;
            display->pump();
        }
    }
    // Asked after the pump, which is what lets Escape arrive. While a NoCancel lives the display
    // is not asked; the first tick after it asks again.
    if (noCancelDepth == 0 && display->cancelRequested()) cancelled_ = true;
    return !cancelled_;
}

NoCancel::NoCancel() {
    ++noCancelDepth;
}

NoCancel::~NoCancel() {
    --noCancelDepth;
}

void setLongWorkDisplay(LongWorkDisplay* shown) {
    display = shown;
}

void setLongWorkClock(LongWorkClock ticks) {
    clock = std::move(ticks);
}

} // namespace afx
