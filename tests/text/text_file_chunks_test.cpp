// The readers against a byte-by-byte model of the reading rules, for inputs cut into pieces of
// every size and for random bytes, and the round trip through the writers.

#include "editor/text/text_list.h"
#include "tests/text/text_support.h"

#include <gtest/gtest.h>
#include <random>

using namespace textsupport;

namespace {

// The reading rules one byte at a time, in a work line that grows by the line's own rules.
Lines modelRead(const std::string& input, bool ctrlZEnds) {
    Lines lines;
    TextLine work("");
    char previous = 0;
    int column = 0;
    auto store = [&] {
        work.trimRight();
        lines.emplace_back(work.text); // up to the first NUL
    };
    for (char b : input) {
        if (ctrlZEnds && b == 26) break;
        if (b == '\n') {
            store();
            work.text[0] = 0;
            work.length = 0;
            column = 0;
        } else {
            if (previous == '\r') {
                work.appendChar('\r');
                ++column;
            }
            if (b == '\t') {
                for (int n = 8 - column % 8; n > 0; --n, ++column)
                    work.appendChar(' ');
            } else if (b != '\r') {
                work.appendChar(b);
                ++column;
            }
        }
        previous = b;
    }
    if (work.length > 0) store();
    return lines;
}

Lines trimmed(Lines lines) {
    for (auto& line : lines)
        line.erase(line.find_last_not_of(" \t\n\v\f\r") + 1);
    return lines;
}

// Filler with a pattern of bytes put at an offset, so the pattern lands on a piece boundary.
std::string withPatternAt(std::size_t size, std::size_t at, const std::string& pattern) {
    std::string input;
    for (std::size_t i = 0; i < size; ++i)
        input += i % 97 == 96 ? '\n' : char('a' + i % 7);
    input.replace(at, pattern.size(), pattern);
    return input;
}

TEST(TextFileChunks, EveryByteRuleHoldsAcrossPieceBoundaries) {
    const std::string patterns[] = {"\r\n", "\r",   "\r\r\n", "\r\r",  "\t",  std::string(1, '\0'),
                                    "\x1a", "  \n", " \r\n",  "\r\tx", "\r\0"};
    const std::size_t boundaries[] = {512, 65536, 131072};
    for (std::size_t boundary : boundaries) {
        for (int offset = -3; offset <= 2; ++offset) {
            for (const auto& pattern : patterns) {
                for (std::size_t extra : {std::size_t(0), std::size_t(700)}) {
                    std::size_t at = boundary + offset;
                    // Ending right after the pattern puts it last in the input too.
                    std::size_t size = extra ? at + extra : at + pattern.size();
                    std::string input = withPatternAt(size, at, pattern);
                    SCOPED_TRACE(testing::Message() << "pattern " << testing::PrintToString(pattern)
                                                    << " at " << at << " of " << size);
                    EXPECT_EQ(loadThroughStream(input), modelRead(input, true));
                    Lines expected = modelRead(input, false);
                    for (std::size_t chunk :
                         {std::size_t(511), std::size_t(512), std::size_t(513), std::size_t(65536)})
                        EXPECT_EQ(loadThroughFile(input, chunk), expected) << "pieces of " << chunk;
                    if (boundary == 512) {
                        EXPECT_EQ(loadThroughFile(input, 1), expected);
                    }
                }
            }
        }
    }
}

TEST(TextFileChunks, AHugeLineWithoutLineEndIsOneLine) {
    std::string input(3 * 1024 * 1024 + 5, 'x');
    input[1024 * 1024] = '\t';
    input += "  ";
    Lines lines = loadThroughStream(input);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], modelRead(input, true)[0]);
    EXPECT_EQ(loadThroughFile(input, 4096), lines);
}

// Random bytes, rich in the bytes that have rules.
std::string randomInput(std::mt19937& random) {
    static const char alphabet[] = {0, 9, 10, 13, 26, 32, char(255), 'a', 'b', 11, 12, char(160)};
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
    std::uniform_int_distribution<int> size(0, 3000);
    std::string input(std::size_t(size(random)), ' ');
    for (char& b : input)
        b = alphabet[pick(random)];
    return input;
}

TEST(TextFileRoundTrip, RandomBytesLoadAsTheModelSaysAndSaveToAFixedPoint) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> chunk(1, 700);
    for (int round = 0; round < 300; ++round) {
        std::string input = randomInput(random);
        SCOPED_TRACE(testing::Message() << "round " << round);
        Lines fromStream = loadThroughStream(input);
        ASSERT_EQ(fromStream, modelRead(input, true));
        Lines fromFile = loadThroughFile(input, std::size_t(chunk(random)));
        ASSERT_EQ(fromFile, modelRead(input, false));

        for (const Lines* first : {&fromStream, &fromFile}) {
            TextList list;
            append(list, *first);
            std::string saved = saveThroughStream(list);
            ASSERT_EQ(saveThroughFile(list), saved);
            // A line cut at a NUL may end in white space, which the next load trims; without
            // NULs the lines come back unchanged.
            Lines second = loadThroughFile(saved, std::size_t(chunk(random)));
            ASSERT_EQ(second, trimmed(*first));
            if (input.find('\0') == std::string::npos) {
                ASSERT_EQ(second, *first);
            }
            if (first == &fromStream) {
                ASSERT_EQ(loadThroughStream(saved), second);
            }

            TextList again;
            append(again, second);
            std::string savedAgain = saveThroughStream(again);
            ASSERT_EQ(loadThroughFile(savedAgain), second);
            ASSERT_EQ(saveThroughStream(again), savedAgain);
            if (second == *first) {
                ASSERT_EQ(savedAgain, saved);
            }
        }
    }
}

} // namespace
