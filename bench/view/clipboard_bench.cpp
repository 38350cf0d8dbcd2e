// A wheel notch on a 100 MB text against the caret's step of three lines that scrolls the page
// as far, and a paste of 10 MB against loading the same 10 MB from its file: the medians of
// several rounds on the platform's headless surface, with the ratios and their bars; then the
// peak memory of the paste and of the load, each in a fresh process (this program run again).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/text/bench_inputs.h"
#include "bench/text/median_time.h"
#include "bench/text/memory_probe.h"
#include "bench/view/filled_text.h"
#include "platform/base/codepage.h"
#include "platform/testing/driver.h"
#include "platform/windows/clipboard.h"
#include "tests/view/view_host.h"

namespace {

bool within(const char* what, double ours, double floor, double bar, const char* unit = "ms",
            double scale = 1e3) {
    const double ratio = ours / floor;
    std::printf("%-44s %10.3f %-3s %10.3f %-3s %7.2f %5.2f\n", what, ours * scale, unit,
                floor * scale, unit, ratio, bar);
    return ratio <= bar;
}

constexpr const char* pasteProbeSwitch = "--paste-memory-probe";

// The clipboard holding the 10 MB text as Unicode, as another program's copy would.
void putTextOnClipboard() {
    std::ifstream in(benchInputFile(BenchInput::text10MB), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    CString text(bytes.size(), L'\0');
    text.resize(std::size_t(MultiByteToWideChar(1251, 0, bytes.data(), int(bytes.size()),
                                                text.data(), int(text.size()))));
    afx::setClipboardText(text);
}

// The fresh process's side: the peak and the retained resident size of one paste into an empty
// text, above the size before it, in KiB.
void probePasteMemory() {
    putTextOnClipboard();
    ViewHost host;
    CQuillView& view = host.view();
    TestDriver::resizeClient(&view, 1000, 700);
    fill(host.document(), 0, "");
    view.placeCaret(0, 0);
    TestDriver::pump();
    resetPeak();
    const long start = statusKiB("VmRSS:");
    view.OnEditPaste();
    std::printf("%ld %ld %d\n", statusKiB("VmHWM:") - start, statusKiB("VmRSS:") - start,
                host.document().lines.count);
}

// Runs this program again for the peak of one paste, in MiB; 0 when it failed.
double pastePeakInFreshProcess() {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::FILE* child = ::popen(("'" + self + "' " + pasteProbeSwitch).c_str(), "r");
    long peak = 0, retained = 0;
    int lines = 0;
    if (child && std::fscanf(child, "%ld %ld %d", &peak, &retained, &lines) == 3)
        std::printf("a paste in a fresh process: %d lines, %.1f MiB at its peak, %.1f MiB kept\n",
                    lines, double(peak) / 1024, double(retained) / 1024);
    if (child) ::pclose(child);
    return double(peak) / 1024;
}

} // namespace

int main(int argc, char** argv) {
    if (runMemoryProbe(argc, argv)) return 0;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestDriver::init();
    if (argc > 1 && std::string(argv[1]) == pasteProbeSwitch) {
        probePasteMemory();
        return 0;
    }
    bool all = true;
    std::printf("%-44s %13s %13s %7s %5s\n", "", "ours", "against", "ratio", "bar");
    {
        ViewHost host;
        CQuillView& view = host.view();
        TestDriver::resizeClient(&view, 1000, 700);
        fill(host.document(), 2'000'000, "a line of text of about the length of the big text");
        view.placeCaret(0, 1'000'000);
        TestDriver::pump();
        constexpr int notches = 200;
        const double wheel = medianSeconds(7, [&] {
            for (int i = 0; i < notches; ++i)
                TestDriver::wheel(&view, 500, 300, 0, i % 2 == 0 ? -120 : 120);
        });
        const double caret = medianSeconds(7, [&] {
            for (int i = 0; i < notches; ++i) {
                const Viewport& page = view.viewport();
                view.placeCaret(0, i % 2 == 0 ? int(page.lastRow()) + 3 : page.topRow - 3);
                TestDriver::pump();
            }
        });
        all &= within("a wheel notch, 3 rows (per notch)", wheel / notches, caret / notches, 1.5);
    }
    {
        const auto file = benchInputFile(BenchInput::text10MB);
        putTextOnClipboard();
        const double load = medianSeconds(5, [&] {
            TextList list;
            std::FILE* stream = std::fopen(file.c_str(), "rb");
            list.load(stream);
            std::fclose(stream);
        });
        ViewHost host;
        CQuillView& view = host.view();
        TestDriver::resizeClient(&view, 1000, 700);
        int lines = 0;
        const double paste = medianSeconds(5, [&] {
            fill(host.document(), 0, "");
            view.placeCaret(0, 0);
            view.OnEditPaste();
            lines = host.document().lines.count;
        });
        std::printf("10 MB: %zu bytes, %d lines pasted\n",
                    std::size_t(std::filesystem::file_size(file)), lines);
        all &= within("a paste of 10 MB, a load of the same file", paste, load, 1.5);
    }
    {
        // A paste must not need more memory than loading the same text.
        const MemoryUse load = measureInFreshProcess(Reader::ours, BenchInput::text10MB);
        std::printf("a load in a fresh process: %ld lines, %.1f MiB at its peak, %.1f MiB kept\n",
                    load.lines, load.peakMiB, load.retainedMiB);
        all &= within("peak memory of the paste, of the load", pastePeakInFreshProcess(),
                      load.peakMiB, 1.0, "MiB", 1.0);
    }
    std::printf(all ? "every ratio within its bar\n" : "SOME RATIO ABOVE ITS BAR\n");
    return all ? 0 : 1;
}
