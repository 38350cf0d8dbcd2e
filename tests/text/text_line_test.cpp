/*
 * Checks the text buffer of a single line: its bytes, its length, and the capacity that
 * construction, growth, replacement and cuts leave behind. Most tests are tables whose rows set up
 * a line, run one edit and hand the result to expectLine, which also checks the closing NUL.
 * Capacities follow from how the buffer came about: construction and a setText that needs a new
 * buffer take exactly the length plus one, reserve and the inserting edits grow in steps of 16,
 * and cuts may give room back. The memory tests compare the block pool's live count before and
 * after, so their lines must be destroyed in between.
 */
#include "editor/text/block_pool.h"
#include "editor/text/text_line.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Reads by length, so NULs inside the line are kept and compared.
std::string textOf(const TextLine& line) {
    return line.text ? std::string(line.text, std::size_t(line.length)) : std::string();
}

// Checks the buffer's invariants along the way: a NUL after the bytes, room for it.
void expectLine(const TextLine& line, const std::string& text, int capacity) {
    EXPECT_EQ(textOf(line), text);
    EXPECT_EQ(line.capacity, capacity);
    if (line.text) {
        // The closing NUL counts towards the capacity but not towards the length, so a full line
        // has a capacity of length + 1.
        EXPECT_LE(line.length + 1, line.capacity);
        EXPECT_EQ(line.text[line.length], 0);
    } else {
        EXPECT_EQ(line.length, 0);
    }
}

// A line with the given capacity holding text: grown by reserve, then filled without reallocating.
void fill(TextLine& line, int capacity, const std::string& text) {
    // From a line without buffer, reserve rounds up to a multiple of 16, so only such capacities
    // can be asked for here; the assertion catches others. A failed ASSERT leaves this helper but
    // not the test that called it.
    line.reserve(capacity);
    ASSERT_EQ(line.capacity, capacity);
    line.setText(text.data(), int(text.size()));
    ASSERT_EQ(line.capacity, capacity);
}

TEST(TextLineConstruction, GivesABufferOfExactlyTheTextPlusOne) {
    TextLine abc("abc");
    expectLine(abc, "abc", 4);
    TextLine empty("");
    expectLine(empty, "", 1);
    EXPECT_NE(empty.text, nullptr);
    // Null and "" differ: null gives no buffer and capacity 0, while "" gives a buffer of one byte
    // for the NUL.
    TextLine none(nullptr);
    expectLine(none, "", 0);
    EXPECT_EQ(none.text, nullptr);
    TextLine plain;
    EXPECT_EQ(plain.text, nullptr);
    EXPECT_EQ(plain.next, nullptr);
    EXPECT_EQ(plain.prev, nullptr);
}

// The constructor has no count to go by, so text with NULs inside must come through setText.
TEST(TextLineConstruction, StopsAtTheFirstNul) {
    TextLine line("ab\0cd");
    expectLine(line, "ab", 3);
}

struct GrowthCase {
    int startCapacity; // 0: no buffer
    int needed;
    int expected;
};

// The rows fit a step of an eighth of the old capacity, held between 16 and 1024, then the larger
// of that sum and the request, rounded up to 16. From 1024 the step is 128, giving 1152; from
// 100000 an eighth would be 12500, so 1024 applies and gives 101024. From 6 the sum is 22, rounded
// to 32. A request of 100 from 16 exceeds 32 and rounds to 112.
TEST(TextLineReserve, GrowsByAnEighthWithinLimitsInStepsOf16) {
    const GrowthCase cases[] = {
        {0, 2, 16}, {16, 17, 32},  {16, 100, 112}, {1024, 1025, 1152}, {8192, 8193, 9216},
        {6, 7, 32}, {0, 300, 304}, {32, 32, 32},   {32, 5, 32},        {100000, 100001, 101024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startCapacity << " asked for " << c.needed);
        TextLine line;
        if (c.startCapacity > 0) {
            std::string text(std::size_t(c.startCapacity - 1), 'q');
            // setText on a fresh line allocates exactly length + 1, which allows start capacities
            // such as 6 that reserve would round.
            line.setText(text.data(), int(text.size()));
            ASSERT_EQ(line.capacity, c.startCapacity);
        }
        const char* before = line.text;
        std::string kept = textOf(line);
        line.reserve(c.needed);
        expectLine(line, kept, c.expected);
        // A request that already fits must leave the buffer where it is, and a smaller one does
        // not shrink it.
        if (c.expected == c.startCapacity) {
            EXPECT_EQ(line.text, before);
        }
    }
}

TEST(TextLineReserve, RefusesASizeBeyondThe32BitCapacityAndKeepsTheLine) {
    TextLine line("abc");
    // Rounding INT_MAX up to a multiple of 16 gives 2147483648, one more than an int can hold. The
    // refusal has to come before the old buffer is given up.
    EXPECT_THROW(line.reserve(INT_MAX), std::length_error);
    expectLine(line, "abc", 4);
}

TEST(TextLineSetText, ReusesTheBufferOnlyWhenTheTextFitsWithItsNul) {
    TextLine line("abc"); // capacity 4
    const char* buffer = line.text;
    line.setText("xyz", 3);
    expectLine(line, "xyz", 4);
    EXPECT_EQ(line.text, buffer);
    // Four bytes and the NUL need 5, so a new buffer of exactly that size is made, without the
    // growth step.
    line.setText("wxyz", 4);
    expectLine(line, "wxyz", 5);
    // A negative count empties the line but keeps its buffer. A null text drops the buffer,
    // whatever the count says.
    line.setText("ab", -3);
    expectLine(line, "", 5);
    line.setText(nullptr, 3);
    expectLine(line, "", 0);
    EXPECT_EQ(line.text, nullptr);
}

TEST(TextLineSetText, TakesEveryByteOfTheCountIncludingNuls) {
    TextLine line;
    line.setText("a\0b", 3);
    EXPECT_EQ(line.length, 3);
    EXPECT_EQ(line.capacity, 4);
    EXPECT_EQ(std::string(line.text, 3), std::string("a\0b", 3));
}

TEST(TextLineSetText, AcceptsItsOwnTextAsSource) {
    TextLine line("abcdef");
    // Source and target overlap: bytes 2 to 4 move to 0 to 2 in the same buffer. The copy has to
    // allow for that, and the buffer must not be released before it is read.
    line.setText(line.text + 2, 3);
    expectLine(line, "cde", 7);
}

struct EditCase {
    const char* name;
    const char* start; // null: a line without buffer
    std::function<void(TextLine&)> edit;
    std::string text;
    int capacity;
};

// Insert positions outside the line are moved to the nearer end, while erasing outside it does
// nothing. "ab" has capacity 3, so inserting a byte grows it to 3 + 16 = 19, rounded to 32;
// without a buffer the result is 16. Inserting a line's own text makes the buffer grow while the
// source still points into it: "abc" at 1 gives "a", "abc", "bc".
TEST(TextLineEdits, FollowTheirRulesForPositionsAndCapacities) {
    const EditCase cases[] = {
        {"insert a byte into a line without buffer", nullptr,
         [](TextLine& l) { l.insertChar(0, 'x'); }, "x", 16},
        {"insert a byte past the end", "ab", [](TextLine& l) { l.insertChar(99, 'x'); }, "abx", 32},
        {"insert a byte before the start", "ab", [](TextLine& l) { l.insertChar(-5, 'x'); }, "xab",
         32},
        {"insert byte 0", "ab", [](TextLine& l) { l.insertChar(1, '\0'); }, std::string("a\0b", 3),
         32},
        {"insert a text", "abc", [](TextLine& l) { l.insertText(1, "XY"); }, "aXYbc", 32},
        {"insert an empty text", "abc", [](TextLine& l) { l.insertText(1, ""); }, "abc", 4},
        {"insert a null text", "abc", [](TextLine& l) { l.insertText(1, nullptr); }, "abc", 4},
        {"insert a text past the end", "abc", [](TextLine& l) { l.insertText(7, "de"); }, "abcde",
         32},
        {"insert a text before the start", "abc", [](TextLine& l) { l.insertText(-1, "de"); },
         "deabc", 32},
        {"insert a text up to its NUL", "abc", [](TextLine& l) { l.insertText(3, "d\0e"); }, "abcd",
         32},
        {"insert a line's own text", "abc", [](TextLine& l) { l.insertText(1, l.text); }, "aabcbc",
         32},
        {"insert a text into a line without buffer", nullptr,
         [](TextLine& l) { l.insertText(0, "hi"); }, "hi", 16},
        {"append a byte", "abc", [](TextLine& l) { l.appendChar('d'); }, "abcd", 32},
        {"append to a line without buffer", nullptr, [](TextLine& l) { l.appendChar('a'); }, "a",
         16},
        {"erase past the end", "ab", [](TextLine& l) { l.eraseChar(2); }, "ab", 3},
        {"erase before the start", "ab", [](TextLine& l) { l.eraseChar(-1); }, "ab", 3},
        {"erase in the middle", "abc", [](TextLine& l) { l.eraseChar(1); }, "ac", 4},
        {"erase from a line without buffer", nullptr, [](TextLine& l) { l.eraseChar(0); }, "", 0},
        {"trim blanks, tab and CR", "a \t\r", [](TextLine& l) { l.trimRight(); }, "a", 5},
        {"trim vertical tab and form feed", "a\v\f", [](TextLine& l) { l.trimRight(); }, "a", 4},
        {"trim a line of blanks", "   ", [](TextLine& l) { l.trimRight(); }, "", 4},
        {"trim stops at byte 160", "a\xA0", [](TextLine& l) { l.trimRight(); }, "a\xA0", 3},
        {"trim stops at a NUL", nullptr,
         [](TextLine& l) {
             // Built by count, because the constructor would stop at the NUL and leave no blank to
             // trim.
             l.setText("a\0 ", 3);
             l.trimRight();
         },
         std::string("a\0", 2), 4},
        {"trim an empty line", "", [](TextLine& l) { l.trimRight(); }, "", 1},
        {"trim a line without buffer", nullptr, [](TextLine& l) { l.trimRight(); }, "", 0},
        {"truncate beyond the end", "abc", [](TextLine& l) { l.truncate(10); }, "abc", 4},
        {"truncate a line without buffer", nullptr, [](TextLine& l) { l.truncate(0); }, "", 0},
        {"truncate to a negative length", "abc", [](TextLine& l) { l.truncate(-2); }, "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLine line(c.start);
        c.edit(line);
        expectLine(line, c.text, c.capacity);
    }
}

struct ShrinkCase {
    const char* name;
    int capacity;
    int length;
    std::function<void(TextLine&)> cut;
    int newLength;
    int newCapacity;
};

// Free room here is capacity minus length, with the NUL's byte included. Cutting 32 to 14 leaves
// 18, so the buffer shrinks to 15 rounded up to 16; cutting to 15 leaves 17 and keeps it. Truncate
// applies the rule even when the length stays the same, but a trim that removes nothing leaves the
// spare room alone.
TEST(TextLineShrink, GivesMemoryBackWhenMoreThan17BytesWouldStayFree) {
    const ShrinkCase cases[] = {
        {"truncate 32 to 14", 32, 20, [](TextLine& l) { l.truncate(14); }, 14, 16},
        {"truncate 32 to 15", 32, 20, [](TextLine& l) { l.truncate(15); }, 15, 32},
        {"trim 32 to 14", 32, 20,
         [](TextLine& l) {
             std::fill(l.text + 14, l.text + 20, ' ');
             l.trimRight();
         },
         14, 16},
        {"trim 32 to 15", 32, 20,
         [](TextLine& l) {
             std::fill(l.text + 15, l.text + 20, ' ');
             l.trimRight();
         },
         15, 32},
        {"truncate 48 to 30", 48, 40, [](TextLine& l) { l.truncate(30); }, 30, 32},
        {"truncate beyond the end still shrinks", 48, 20, [](TextLine& l) { l.truncate(100); }, 20,
         32},
        {"erase still shrinks", 48, 31, [](TextLine& l) { l.eraseChar(30); }, 30, 32},
        {"a trim that finds nothing keeps the buffer", 48, 20, [](TextLine& l) { l.trimRight(); },
         20, 48},
        {"an exact buffer never shrinks", 41, 40, [](TextLine& l) { l.truncate(40); }, 40, 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextLine line;
        std::string text(std::size_t(c.length), 'a');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = char('a' + i % 26);
        // A capacity of 41 cannot come from fill, since reserve would round it to 48.
        if (c.capacity == c.length + 1)
            line.setText(text.data(), c.length);
        else
            fill(line, c.capacity, text);
        c.cut(line);
        // Each cut takes bytes from the end, even the erase, which hits the last of 31 bytes. What
        // remains is therefore a prefix of the start text.
        expectLine(line, text.substr(0, std::size_t(c.newLength)), c.newCapacity);
    }
}

// A node that counts its destructions, so a test can see a line destroyed through its base.
struct LargeLine : TextLine {
    // The counter belongs to the test and must outlive the node, whose destructor writes to it.
    explicit LargeLine(int* destroyed) : destroyed_(destroyed) {}
    ~LargeLine() override { ++*destroyed_; }
    int* destroyed_;
    char padding[512] = {}; // beyond the block pool's sizes
};

TEST(TextLineMemory, ComesBackWhenLinesOfEverySizeAreDeletedThroughTheirBase) {
    std::size_t before = blockpool::liveBlocks();
    int destroyed = 0;
    {
        // The nodes and texts differ in size on purpose, to cover memory within the pool's sizes
        // and beyond them.
        L2ListHeader* nodes[] = {new TextLine("short"),
                                 new TextLine(std::string(5000, 'x').c_str()),
                                 new LargeLine(&destroyed), new TextLine};
        static_cast<TextLine*>(nodes[3])->reserve(200);
        static_cast<TextLine*>(nodes[2])->setText("grown", 5);
        // Shows that the count does move while the lines live; without this, equal counts at the
        // end would prove little.
        EXPECT_GT(blockpool::liveBlocks(), before);
        // The pointers are of the base type, so the virtual destructor has to lead to the line's
        // own, or its text buffer would stay allocated.
        for (L2ListHeader* node : nodes)
            delete node;
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

TEST(TextLineMemory, SurvivesManyLinesGrowingAndShrinkingThroughEveryBlockSize) {
    std::size_t before = blockpool::liveBlocks();
    {
        std::vector<std::unique_ptr<TextLine>> lines;
        for (int i = 0; i < 20000; ++i) {
            // Lengths run from 0 to 299, and each third line then grows by one byte, so blocks of
            // many sizes are taken and given back in turn.
            lines.emplace_back(
                new TextLine(std::string(std::size_t(i % 300), 'a' + i % 26).c_str()));
            if (i % 3 == 0) lines.back()->appendChar('#');
        }
        // Freeing the even lines first leaves gaps between blocks that are still in use.
        for (std::size_t i = 0; i < lines.size(); i += 2)
            lines[i].reset();
        for (std::size_t i = 1; i < lines.size(); i += 2) {
            auto& line = *lines[i];
            std::size_t length = std::size_t(line.length);
            ASSERT_EQ(textOf(line).find_first_not_of(char('a' + i % 26)),
                      i % 3 == 0 ? length - 1 : std::string::npos);
            // Emptying the line makes a buffer of more than 17 bytes move to a smaller one, just
            // before the line itself is destroyed.
            line.truncate(0);
        }
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

} // namespace
