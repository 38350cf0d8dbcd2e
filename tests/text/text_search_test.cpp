// Finding text in the lines: forward and backward from a place, going on from the other end,
// case folding over code page 1251's letters, and matches that never span a line end.

#include <gtest/gtest.h>

#include <string>

#include "editor/text/text_search.h"
#include "tests/text/text_support.h"

namespace {

using textsupport::append;

// Tests TextSearch from the smallest part upward: fold on single bytes, then firstIn, lastIn and
// countIn on the raw bytes of one line, then next over the rows of a TextList. The expected places
// stand in tables, except in one sweep that works them out with a plain byte comparison. That
// sweep calls fold itself, so it cannot notice a wrong fold; the table of letters does.
std::string cp1251(std::initializer_list<int> values) {
    return textsupport::bytes(values);
}

TEST(TextSearch, FoldsTheLettersOfTheCodePageAndNothingElse) {
    struct Case {
        int capital, small;
    };
    const Case letters[] = {
        {'A', 'a'},   {'Z', 'z'},   {0xC0, 0xE0}, {0xDF, 0xFF}, {0xA8, 0xB8}, // А а, Я я, Ё ё
        {0xB2, 0xB3}, {0xAF, 0xBF}, {0xAA, 0xBA}, {0xA5, 0xB4}, {0xA1, 0xA2}, // І Ї Є Ґ Ў
        {0x80, 0x90}, {0x8A, 0x9A}, {0xA3, 0xBC}, {0xBD, 0xBE},
    };
    // Both halves of a pair must give the small one, so folding goes one way: 0xC0 gives 0xE0, and
    // 0xE0 stays 0xE0.
    for (const Case& c : letters) {
        EXPECT_EQ(TextSearch::fold(static_cast<unsigned char>(c.capital)), c.small) << c.capital;
        EXPECT_EQ(TextSearch::fold(static_cast<unsigned char>(c.small)), c.small) << c.small;
    }
    // Neither digits, signs, the other bytes of 0x80..0xBF nor the small letters change.
    for (int b : {int('0'), int('@'), int('['), int('`'), int('{'), 0x82, 0x84, 0x96, 0xA0, 0xA4,
                  0xA6, 0xA9, 0xB1, 0xB9})
        EXPECT_EQ(TextSearch::fold(static_cast<unsigned char>(b)), b) << b;
}

TEST(TextSearch, FindsInOneLineAtTheFirstAndLastPlaceWithOrWithoutCase) {
    struct Case {
        const char* what;
        std::string line, pattern;
        MatchCase matchCase;
        // from is the first start that firstIn may take, and before is the bound lastIn stays
        // below: in "one two one" a before of 8 gives 0, not the match that starts at 8. No match
        // is -1.
        int from, first, before, last;
        // Covers the whole line whatever from says, overlaps included: "aa" fits in "aaaa" at 0, 1
        // and 2, which makes 3.
        std::int64_t count;
    };
    // One word twice, in small letters at 0 and in capitals at 5. Ignoring case matches both; an
    // exact search for the capitals matches the second alone.
    const std::string russian = cp1251({0xB8, 0xEB, 0xEA, 0xE0, ' ', 0xA8, 0xCB, 0xCA, 0xC0});
    const Case cases[] = {
        {"plain", "one two one", "one", MatchCase::exact, 0, 0, 11, 8, 2},
        {"from past the first", "one two one", "one", MatchCase::exact, 1, 8, 8, 0, 2},
        {"case differs", "One two ONE", "one", MatchCase::exact, 0, -1, 11, -1, 0},
        {"case folded", "One two ONE", "oNe", MatchCase::ignore, 0, 0, 11, 8, 2},
        {"overlapping places", "aaaa", "aa", MatchCase::exact, 0, 0, 4, 2, 3},
        {"Ё and ё", russian, cp1251({0xA8, 0xCB, 0xCA, 0xC0}), MatchCase::ignore, 0, 0, 9, 5, 2},
        {"Ё is not ё with case", russian, cp1251({0xA8, 0xCB}), MatchCase::exact, 0, 5, 9, 5, 1},
        {"Е is not Ё", russian, cp1251({0xE5, 0xEB}), MatchCase::ignore, 0, -1, 9, -1, 0},
        {"longer than the line", "ab", "abc", MatchCase::exact, 0, -1, 2, -1, 0},
        {"at the very end of a long line", std::string(70, 'x') + "needle", "NEEDLE",
         MatchCase::ignore, 0, 70, 76, 70, 1},
        {"beside a long run of candidates", std::string(40, 'n') + "nE" + std::string(40, 'e'),
         "ne", MatchCase::ignore, 0, 40, 82, 40, 1},
    };
    for (const Case& c : cases) {
        const TextSearch search(c.pattern, c.matchCase);
        const int n = int(c.line.size());
        EXPECT_EQ(search.firstIn(c.line.data(), n, c.from), c.first) << c.what;
        EXPECT_EQ(search.lastIn(c.line.data(), n, c.before), c.last) << c.what;
        EXPECT_EQ(search.countIn(c.line.data(), n), c.count) << c.what;
    }
}

// Every place in lines of every length up to 80 and every offset: the vector loop and the
// byte loop agree with a plain comparison at each place.
TEST(TextSearch, AgreesWithAPlainComparisonAtEveryPlaceAndLength) {
    for (MatchCase matchCase : {MatchCase::exact, MatchCase::ignore}) {
        const TextSearch search("aBa", matchCase);
        for (int length = 0; length <= 80; ++length) {
            std::string line(std::size_t(length), 'b');
            for (int i = 0; i < length; i += 7)
                line[std::size_t(i)] = 'a';
            // Steps of 7 and 11 drift against each other, so the distance between marks varies.
            // Those at 47 and 49 and at 56 and 58 are two apart, which gives a line of 80 its
            // matches at 47 and 56 once case is ignored.
            for (int i = 3; i < length; i += 11)
                line[std::size_t(i)] = 'A';
            for (int from = 0; from <= length; ++from) {
                int expected = -1;
                // The bound keeps all three bytes inside the line, so the match at 47 first counts
                // at length 50. Stopping once expected is set keeps the lowest place.
                for (int at = from; at + 3 <= length && expected < 0; ++at) {
                    bool same = true;
                    for (int k = 0; k < 3; ++k) {
                        char want = "aBa"[k], have = line[std::size_t(at + k)];
                        if (matchCase == MatchCase::ignore) {
                            want = char(TextSearch::fold(static_cast<unsigned char>(want)));
                            have = char(TextSearch::fold(static_cast<unsigned char>(have)));
                        }
                        same = same && want == have;
                    }
                    if (same) expected = at;
                }
                EXPECT_EQ(search.firstIn(line.data(), length, from), expected)
                    << line << " from " << from;
            }
        }
    }
}

class SearchLines : public ::testing::Test {
protected:
    // These are rows 0 to 4, so row 5 in the cases is the end-of-text row. The empty row 2 lies in
    // the way of searches that cross the middle.
    void SetUp() override { append(lines, {"alpha", "beta gamma", "", "gamma delta", "omega"}); }
    TextList lines;
};

TEST_F(SearchLines, GoesOnFromThePlaceInEitherDirectionAndWrapsAtTheEnds) {
    struct Case {
        const char* what;
        std::string pattern;
        int row, col;
        SearchDirection direction;
        MatchPlace place;
        // Whether the search went past an end of the text. It is true as well when nothing is
        // found, as in the "absent" case, where the search has gone all the way round.
        bool wrapped;
    };
    using enum SearchDirection;
    const Case cases[] = {
        {"forward on the next line", "gamma", 0, 0, forward, {1, 5}, false},
        {"forward skips the match at the caret", "gamma", 1, 5, forward, {3, 0}, false},
        {"forward wraps to the start", "alpha", 2, 0, forward, {0, 0}, true},
        {"forward finds the caret's own match after a round", "omega", 4, 0, forward, {4, 0}, true},
        {"from the end-of-text row forward", "alpha", 5, 0, forward, {0, 0}, true},
        {"backward on the line before", "gamma", 3, 0, backward, {1, 5}, false},
        {"backward wraps to the end", "delta", 1, 0, backward, {3, 6}, true},
        {"from the end-of-text row backward", "omega", 5, 0, backward, {4, 0}, false},
        {"backward inside the caret's line", "a", 3, 4, backward, {3, 1}, false},
        {"absent", "zeta", 2, 0, forward, {}, true},
        {"no match spans a line end", "alphabeta", 0, 0, forward, {}, true},
        {"case is ignored", "GAMMA", 0, 0, forward, {1, 5}, false},
        {"a caret past its line's end", "gamma", 1, 40, forward, {3, 0}, false},
    };
    for (const Case& c : cases) {
        const TextSearch search(c.pattern, MatchCase::ignore);
        // Cleared for each case, so that a true left by the case before cannot pass for this one's
        // answer.
        bool wrapped = false;
        const MatchPlace place = search.next(lines, c.row, c.col, c.direction, &wrapped);
        EXPECT_EQ(place, c.place) << c.what;
        EXPECT_EQ(wrapped, c.wrapped) << c.what;
    }
}

TEST(SearchEmptyText, FindsNothing) {
    TextList lines;
    const TextSearch search("a", MatchCase::ignore);
    // With no lines, row 0 is already the end-of-text row. The null pointer stands for a caller
    // who does not ask about wrapping.
    EXPECT_FALSE(search.next(lines, 0, 0, SearchDirection::forward, nullptr).found());
    EXPECT_FALSE(search.next(lines, 0, 0, SearchDirection::backward, nullptr).found());
}

} // namespace
