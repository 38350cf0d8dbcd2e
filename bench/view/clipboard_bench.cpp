// A wheel notch on a 100 MB text against the caret's step of three lines that scrolls the page
// as far, and a paste of 10 MB against loading the same 10 MB from its file: the medians of
// several rounds on the platform's headless surface, with the ratios and their bars.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/text/bench_inputs.h"
#include "bench/text/median_time.h"
#include "bench/view/filled_text.h"
#include "platform/base/codepage.h"
#include "platform/testing/driver.h"
#include "platform/windows/clipboard.h"
#include "tests/view/view_host.h"

namespace {

bool within(const char* what, double ours, double floor, double bar) {
    const double ratio = ours / floor;
    std::printf("%-44s %10.3f ms %10.3f ms %7.2f %5.2f\n", what, ours * 1e3, floor * 1e3, ratio,
                bar);
    return ratio <= bar;
}

} // namespace

int main() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    TestDriver::init();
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
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        CString text(bytes.size(), L'\0');
        text.resize(std::size_t(MultiByteToWideChar(1251, 0, bytes.data(), int(bytes.size()),
                                                    text.data(), int(text.size()))));
        afx::setClipboardText(text);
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
        std::printf("10 MB: %zu bytes, %d lines pasted\n", bytes.size(), lines);
        all &= within("a paste of 10 MB, a load of the same file", paste, load, 1.5);
    }
    std::printf(all ? "every ratio within its bar\n" : "SOME RATIO ABOVE ITS BAR\n");
    return all ? 0 : 1;
}
