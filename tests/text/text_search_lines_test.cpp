// Finding text over many lines as a loaded text holds them, its lines' bytes one after another
// in memory, and as edits leave them, each line in a buffer of its own: every search and count
// agrees with a plain comparison of every line. LANG=C: the lines are code page 1251 bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "editor/text/text_search.h"
#include "tests/text/text_support.h"

namespace {

using textsupport::Lines;
using textsupport::linesOf;

// The lines read from a file that holds them each with an LF.
void load(TextList& list, const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + '\n';
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    ASSERT_TRUE(list.load(file));
    std::fclose(file);
    ASSERT_EQ(linesOf(list), lines);
}

// Every match of the pattern, line by line, in order.
std::vector<MatchPlace> everyMatch(const Lines& lines, const std::string& pattern,
                                   MatchCase matchCase) {
    auto same = [&](char a, char b) {
        if (matchCase == MatchCase::exact) return a == b;
        return TextSearch::fold(static_cast<unsigned char>(a)) ==
               TextSearch::fold(static_cast<unsigned char>(b));
    };
    std::vector<MatchPlace> matches;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        for (std::size_t at = 0; at + pattern.size() <= line.size(); ++at) {
            bool all = true;
            for (std::size_t k = 0; k < pattern.size() && all; ++k)
                all = same(line[at + k], pattern[k]);
            if (all) matches.push_back({int(row), int(at)});
        }
    }
    return matches;
}

bool before(const MatchPlace& a, int row, int col) {
    return a.row < row || (a.row == row && a.col < col);
}

struct Expected {
    MatchPlace place;
    bool wrapped;
};

// What a search from (row, col) finds, from the list of every match.
Expected expectedNext(const std::vector<MatchPlace>& matches, int row, int col, int count,
                      SearchDirection direction) {
    if (direction == SearchDirection::forward) {
        for (const MatchPlace& m : matches)
            if (!before(m, row, col + 1)) return {m, false};
        return {matches.empty() ? MatchPlace{} : matches.front(), true};
    }
    for (auto m = matches.rbegin(); m != matches.rend(); ++m)
        if (before(*m, row, col)) return {*m, false};
    if (row >= count) return {};
    return {matches.empty() ? MatchPlace{} : matches.back(), true};
}

// Searches from every match, from a spread of other places and from the end-of-text row, both
// ways, and counts in slices of an odd number of lines.
void checkEverySearch(TextList& list, const std::string& pattern, MatchCase matchCase,
                      const char* what) {
    SCOPED_TRACE(what);
    const Lines lines = linesOf(list);
    const TextSearch search(pattern, matchCase);
    const std::vector<MatchPlace> matches = everyMatch(lines, pattern, matchCase);
    std::vector<MatchPlace> from = matches;
    for (int row = 0; row < list.count; row += 1 + list.count / 37)
        for (int col : {-1, 0, 3, 1000})
            from.push_back({row, col});
    from.push_back({list.count, 0});
    for (const MatchPlace& start : from)
        for (SearchDirection direction : {SearchDirection::forward, SearchDirection::backward}) {
            const Expected expected =
                expectedNext(matches, start.row, start.col, list.count, direction);
            bool wrapped = false;
            const MatchPlace place = search.next(list, start.row, start.col, direction, &wrapped);
            ASSERT_EQ(place, expected.place)
                << pattern << " from " << start.row << ":" << start.col
                << (direction == SearchDirection::forward ? " forward" : " backward");
            ASSERT_EQ(wrapped, expected.wrapped) << pattern << " from " << start.row;
        }
    for (int slice : {1, 7, 1000, list.count + 1}) {
        std::int64_t total = 0;
        L2ListHeader* node = list.header.next;
        for (int counted = 0; counted < list.count; counted += slice)
            total += search.countInLines(node, &list.header, slice);
        EXPECT_EQ(node, &list.header);
        EXPECT_EQ(total, std::int64_t(matches.size())) << pattern << " in slices of " << slice;
    }
}

// Lines of a few letters, Ё and ё among them, with empty and long lines.
Lines randomLines(std::mt19937& random, int count) {
    const std::string letters = "aAbB \xA8\xB8";
    Lines lines;
    for (int i = 0; i < count; ++i) {
        const int kind = int(random() % 10);
        const int length = kind == 0 ? 0 : kind == 1 ? int(random() % 300) : int(random() % 40);
        std::string line;
        for (int k = 0; k < length; ++k)
            line += letters[random() % letters.size()];
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(SearchManyLines, AgreesWithEveryLinesOwnMatchesLoadedAndEdited) {
    std::mt19937 random(29);
    const std::string patterns[] = {
        "a",
        "\xA8",
        "ab",
        "Ab",
        "\xB8\xB8",
        "a\xB8"
        "b",
        "bAbA",
        "aaaaa",
        std::string(60, 'a'),
    };
    for (int round = 0; round < 4; ++round) {
        TextList list;
        load(list, randomLines(random, 400));
        // Some lines edited, each then with a buffer of its own among the loaded ones.
        if (round % 2 == 1) {
            list.moveTo(0);
            for (L2ListHeader* node = list.header.next; node != &list.header; node = node->next)
                if (random() % 5 == 0) {
                    auto* line = static_cast<TextLine*>(node);
                    const std::string text = std::string(line->text, std::size_t(line->length)) +
                                             (random() % 2 ? "ab" : "");
                    line->setText(text.data(), int(text.size()));
                }
        }
        for (const std::string& pattern : patterns)
            for (MatchCase matchCase : {MatchCase::ignore, MatchCase::exact})
                checkEverySearch(list, pattern, matchCase, round % 2 ? "edited" : "loaded");
    }
}

// The edges of the first look at the rarest byte: matches at a line's first and last places, the
// rare byte again and again without a match, a one-byte pattern, a pattern longer than its
// line, and candidates in every mix of cases.
TEST(SearchManyLines, FindsMatchesAtTheEdgesOfTheLinesAndOfTheirCandidates) {
    const std::string yo = "\xB8", YO = "\xA8"; // ё, Ё
    const std::string elka = "\xB8\xEB\xEA\xE0", ELKA = "\xA8\xCB\xCA\xC0";
    struct Case {
        const char* what;
        Lines lines;
        std::string pattern;
        MatchCase matchCase;
    };
    const Case cases[] = {
        {"at the start of lines",
         {"needle" + std::string(90, 'x'), "needle", "xneedle"},
         "NEEDLE",
         MatchCase::ignore},
        {"at the end of lines",
         {std::string(90, 'x') + "needle", "x needle", "needle"},
         "needle",
         MatchCase::exact},
        {"the rare byte repeated with no match",
         {std::string(200, yo[0]), YO + YO + YO + "x", elka.substr(0, 3) + elka.substr(0, 3)},
         elka,
         MatchCase::ignore},
        {"the rare byte repeated inside a match",
         {std::string(70, yo[0]) + "x" + yo + yo, "x" + yo + yo, yo + yo + "x"},
         "x" + yo + yo,
         MatchCase::ignore},
        {"a one-byte pattern",
         {YO, "", "a" + yo + "b" + YO, std::string(100, 'a') + yo},
         yo,
         MatchCase::ignore},
        {"a one-byte pattern with case",
         {YO, "a" + yo + "b" + YO, std::string(100, 'a') + YO},
         YO,
         MatchCase::exact},
        {"longer than its line", {"needl", "eedle", "", "needle"}, "needle", MatchCase::ignore},
        {"split by a line end", {"nee", "dle", "x", "ne", "edle"}, "needle", MatchCase::ignore},
        {"mixed-case candidates",
         {ELKA, elka, "\xA8\xEB\xCA\xE0", "\xB8\xCB\xEA\xC0",
          "\xA8\xCB\xCA"
          "a",
          elka + ELKA},
         "\xB8\xCB\xEA\xC0",
         MatchCase::ignore},
        {"mixed-case candidates with case",
         {ELKA, elka, "\xB8\xCB\xEA\xC0" + ELKA},
         "\xB8\xCB\xEA\xC0",
         MatchCase::exact},
    };
    for (const Case& c : cases) {
        TextList list;
        load(list, c.lines);
        checkEverySearch(list, c.pattern, c.matchCase, c.what);
    }
}

// More than one piece of the text's bytes: lines of 63 bytes, so that the pieces end at rows a
// power of two apart, with matches at the rows around every such border.
TEST(SearchManyLines, FindsEveryMatchOfATextLongerThanOnePieceOfItsBytes) {
    Lines lines(20'000, std::string(63, 'x'));
    for (int row : {0, 1, 4095, 4096, 4097, 8191, 8192, 12'345, 16'383, 16'384, 19'999}) {
        lines[std::size_t(row)].replace(0, 2, "ab");
        lines[std::size_t(row)].replace(61, 2, "AB");
    }
    TextList list;
    load(list, lines);
    checkEverySearch(list, "ab", MatchCase::ignore, "long");
    checkEverySearch(list, "xa", MatchCase::exact, "never");
}

// Empty lines without a buffer among the loaded ones, as an edit leaves them: the search goes
// on past them both ways.
TEST(SearchManyLines, GoesPastEmptyLinesWithoutABuffer) {
    TextList list;
    load(list, {"ab", "", "ba", "ab", "b"});
    for (int row : {4, 3, 1, 0}) {
        list.moveTo(row);
        list.insertBefore(new TextLine);
    }
    checkEverySearch(list, "ab", MatchCase::ignore, "without buffers");
    checkEverySearch(list, "b", MatchCase::exact, "without buffers");
}

// A pattern that holds a NUL finds it inside a line and never across the NULs that end the
// loaded lines' bytes.
TEST(SearchManyLines, APatternWithANulMatchesOnlyInsideALine) {
    TextList list;
    load(list, {"ab", "cd", "ab", "cd"});
    list.moveTo(2);
    const std::string inside("b\0c", 3);
    list.currentLine()->setText("ab\0cd", 5);
    checkEverySearch(list, inside, MatchCase::exact, "a NUL");
    const TextSearch search(inside, MatchCase::exact);
    EXPECT_EQ(search.next(list, 0, 0, SearchDirection::forward, nullptr), (MatchPlace{2, 1}));
}

} // namespace
