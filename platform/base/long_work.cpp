#include "platform/base/long_work.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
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

// For tests of the real programs: AFX_TEST_LONG_WORK_SECONDS in the environment makes every
// work of a known size last about that long, so that a test can act while it runs. Unset, as
// in every ordinary run, work goes as fast as it can.
std::chrono::duration<double> stretch() {
    static const std::chrono::duration<double> seconds = [] {
        const char* text = std::getenv("AFX_TEST_LONG_WORK_SECONDS");
        const double value = text ? std::strtod(text, nullptr) : 0.0;
        return std::chrono::duration<double>(value > 0 && value <= 600 ? value : 0.0);
    }();
    return seconds;
}

// Waits until the share of the stretched time that the work has done is over.
void keepPace(std::chrono::steady_clock::time_point start, std::int64_t done, std::int64_t total) {
    if (stretch().count() <= 0 || total <= 0) return;
    const auto due = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 stretch() * (double(done) / double(total)));
    const auto ahead = due - std::chrono::steady_clock::now();
    if (ahead > std::chrono::milliseconds(1)) std::this_thread::sleep_for(ahead);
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
    keepPace(start_, done, total);
    const auto time = now();
    if (shown_ || time - start_ >= longWorkShownAfter) {
        CString shownText;
        try {
            if (text) {
                shownText = *text;
            } else {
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
        if (!shown_ || time - lastPump_ >= pumpEvery) {
            shown_ = true;
            lastPump_ = time;
            display->pump();
        }
    }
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
