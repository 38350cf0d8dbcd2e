// Finding a word on the 100 MB text whose only match is on its last line, forward from the
// first line, and counting every match, against `grep -F -c` of the same word over the same file
// (read from the page cache, warm): the medians of several rounds, with the ratios and their
// bars. LC_ALL=C for grep, so that it compares bytes as the search does.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/text/bench_inputs.h"
#include "bench/text/median_time.h"
#include "editor/text/text_list.h"
#include "editor/text/text_search.h"

namespace {

constexpr int rounds = 7;

struct Word {
    const char* name;
    std::string bytes;   // as the file holds it
    std::string pattern; // as typed: another case
};

} // namespace

int main() {
    // The word at the very end: the Latin one is nowhere else in the text, which has no Latin
    // letters; the Russian one (ёлка, searched as ЁЛКА) likewise.
    const Word words[] = {
        {"latin", "needle", "NEEDLE"},
        {"cyrillic", "\xB8\xEB\xEA\xE0", "\xA8\xCB\xCA\xC0"},
    };
    const std::filesystem::path file = benchOutputFile("search_text");
    std::filesystem::copy_file(benchInputFile(BenchInput::text), file,
                               std::filesystem::copy_options::overwrite_existing);
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        out << "the end: " << words[0].bytes << ' ' << words[1].bytes << "\r\n";
    }
    TextList lines;
    {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in || !lines.load(in)) {
            std::fprintf(stderr, "cannot load %s\n", file.c_str());
            return 1;
        }
        std::fclose(in);
    }
    std::printf("%d lines, %.0f MB; medians of %d rounds\n", lines.count,
                double(std::filesystem::file_size(file)) / 1e6, rounds);
    std::printf("%-10s %-22s %10s %10s %7s %5s\n", "word", "operation", "ours ms", "grep ms",
                "ratio", "bar");
    bool allWithin = true;
    {
        // What only going over the lines costs: the floor of any search through them.
        std::int64_t sum = 0;
        const double touch = medianSeconds(rounds, [&] {
            for (L2ListHeader* node = lines.header.next; node != &lines.header; node = node->next) {
                const auto* line = static_cast<const TextLine*>(node);
                for (int i = 0; i < line->length; i += 64)
                    sum += line->text[i];
            }
        });
        std::printf("reading a byte of every 64 of every line: %.1f ms (%lld)\n", touch * 1e3,
                    static_cast<long long>(sum & 1));
    }
    for (const Word& word : words) {
        const std::string grep =
            "LC_ALL=C grep -F -c '" + word.bytes + "' '" + file.string() + "' >/dev/null";
        (void)std::system(grep.c_str()); // the page cache warm
        const double floor = medianSeconds(rounds, [&] { (void)std::system(grep.c_str()); });
        struct Operation {
            const char* name;
            MatchCase matchCase;
            bool count;
        };
        const Operation operations[] = {
            {"next, ignoring case", MatchCase::ignore, false},
            {"next, matching case", MatchCase::exact, false},
            {"count, ignoring case", MatchCase::ignore, true},
        };
        for (const Operation& op : operations) {
            const TextSearch search(op.matchCase == MatchCase::ignore ? word.pattern : word.bytes,
                                    op.matchCase);
            std::int64_t found = 0;
            const double ours = medianSeconds(rounds, [&] {
                if (op.count) {
                    L2ListHeader* node = lines.header.next;
                    found = search.countInLines(node, &lines.header, lines.count);
                } else {
                    found = search.next(lines, 0, 0, SearchDirection::forward, nullptr).row;
                }
            });
            const bool right = op.count ? found == 1 : found == lines.count - 1;
            const double ratio = ours / floor;
            allWithin = allWithin && right && ratio <= 1.5;
            std::printf("%-10s %-22s %10.1f %10.1f %7.2f %5s%s\n", word.name, op.name, ours * 1e3,
                        floor * 1e3, ratio, "1.5", right ? "" : "  WRONG RESULT");
        }
    }
    std::filesystem::remove(file);
    std::printf(allWithin ? "every ratio within its bar\n" : "SOME RATIO ABOVE ITS BAR\n");
    return allWithin ? 0 : 1;
}
