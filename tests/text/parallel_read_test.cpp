// A text read on several threads is the text one reader makes of it, wherever the blocks
// end: inside CR LF, inside a run of tabs, on a NUL, on a byte 26, inside a UTF-8 character,
// inside a line longer than a block. Failures and stops leave no block behind.

#include "editor/text/block_pool.h"
#include "editor/text/text_list.h"
#include "tests/text/text_support.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

using namespace textsupport;

namespace {

const int threadCounts[] = {1, 2, 3, 7, 16};
// Small blocks, so that their edges fall on every byte of the short lines below.
const std::size_t blockSizes[] = {1, 2, 3, 5, 8, 13, 16, 31, 64, 100, 4096};

// Lines rich in the bytes that have rules, one of each kind per line: "ж" and "€" are two and
// three bytes of UTF-8, the last a four-byte character.
const std::string sampleLines[] = {
    "plain line",
    "crlf\r\n",
    "\r\n",
    "lone\rcr",
    "tabs\t\t\tafter",
    "\t\t\t\t",
    "cr then tab\r\tx",
    std::string("nul\0cut\tafter", 13),
    "trailing   \t ",
    "\xD0\xB6\xD0\xB6 \xE2\x82\xAC\xE2\x82\xAC \xF0\x9F\x98\x80",
    "\n",
    "a line of some length that spans several of the small blocks at once, tabs\tand all",
};

std::string sampleText(int copies) {
    std::string text;
    for (int i = 0; i < copies; ++i)
        for (const std::string& line : sampleLines) {
            text += line;
            if (text.empty() || text.back() != '\n') text += '\n';
        }
    return text + "end\t"; // the last line has no LF
}

std::string withByteAt(std::string text, std::size_t at, char byte) {
    text.insert(at, 1, byte);
    return text;
}

Lines streamLoad(const std::string& content, const ReadPlan& plan) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), stream);
    std::rewind(stream);
    TextList list;
    EXPECT_TRUE(list.load(stream, {}, 0, plan));
    std::fclose(stream);
    EXPECT_EQ(list.currentIndex, list.count);
    return linesOf(list);
}

Lines fileLoad(const std::string& content, const ReadPlan& plan, std::size_t piece = SIZE_MAX) {
    MemoryFile file(content, piece);
    TextList list;
    EXPECT_TRUE(list.load(&file, {}, plan));
    EXPECT_EQ(list.currentIndex, list.count);
    return linesOf(list);
}

TEST(ParallelRead, GivesTheLinesOfOneReaderWhateverTheThreadsAndBlocks) {
    const std::string base = sampleText(3);
    // A byte 26 ends the stream's input, here or there; the file's route reads it as text.
    const std::string inputs[] = {base, withByteAt(base, 5, 26), withByteAt(base, 200, 26),
                                  std::string(5000, 'w') + "\n" + base + std::string(300, '\t')};
    const std::size_t before = blockpool::liveBlocks();
    for (const std::string& input : inputs) {
        const Lines fromStream = loadThroughStream(input);
        const Lines fromFile = loadThroughFile(input);
        for (int threads : threadCounts)
            for (std::size_t block : blockSizes) {
                SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block
                                                << ", input of " << input.size());
                const ReadPlan plan{threads, block};
                ASSERT_EQ(streamLoad(input, plan), fromStream);
                ASSERT_EQ(fileLoad(input, plan), fromFile);
                // A file that hands out less than asked fills each block from several reads.
                ASSERT_EQ(fileLoad(input, plan, 7), fromFile);
            }
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

TEST(ParallelRead, PutsEveryBlockEdgeOnEachByteOfTheTrickySequences) {
    // Each sequence lands on a block edge at each of its bytes: the block is 64 and the
    // sequence starts a few bytes before the edge.
    const std::string sequences[] = {
        "\r\n", "\t\t\t", std::string("a\0b", 3), "\x1a", "\xE2\x82\xAC", "\r\r\n", "  \r\n"};
    constexpr std::size_t block = 64;
    for (const std::string& sequence : sequences)
        for (std::size_t shift = 0; shift <= sequence.size() + 1; ++shift) {
            std::string input;
            while (input.size() < 10 * block) {
                std::string line(std::size_t(20 + input.size() % 37), 'q');
                input += line + "\n";
            }
            const std::size_t at = 3 * block - shift;
            input.replace(at, sequence.size(), sequence);
            SCOPED_TRACE(testing::Message() << testing::PrintToString(sequence) << " at " << at);
            const Lines fromStream = loadThroughStream(input);
            const Lines fromFile = loadThroughFile(input);
            for (int threads : threadCounts) {
                ASSERT_EQ(streamLoad(input, {threads, block}), fromStream) << threads;
                ASSERT_EQ(fileLoad(input, {threads, block}), fromFile) << threads;
            }
        }
}

TEST(ParallelRead, AReadErrorPassesThroughAndLeavesNoBlockBehind) {
    const std::size_t before = blockpool::liveBlocks();
    const std::string input = sampleText(40);
    for (int failAfter : {0, 1, 5, 30}) {
        MemoryFile file(input, 16);
        file.failAfterReads = failAfter;
        TextList list;
        EXPECT_THROW(list.load(&file, {}, {7, 32}), CFileException) << failAfter;
        // What was linked before the failure is a run of whole lines from the start.
        const Lines lines = linesOf(list);
        const Lines all = loadThroughFile(input);
        ASSERT_LE(lines.size(), all.size());
        EXPECT_TRUE(std::equal(lines.begin(), lines.end(), all.begin()));
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

TEST(ParallelRead, StopsWhenTheProgressSaysSoAndLeavesNoBlockBehind) {
    const std::size_t before = blockpool::liveBlocks();
    const std::string input = sampleText(200);
    int told = 0;
    const ByteProgress stopAtTheThird = [&told](std::int64_t, std::int64_t) { return ++told < 3; };
    {
        MemoryFile file(input);
        TextList list;
        EXPECT_THROW(list.load(&file, stopAtTheThird, {4, 100}), LoadCancelled);
        EXPECT_EQ(told, 3);
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

TEST(ParallelRead, LinesBuiltOnOtherThreadsEditAndGoLikeAnyOthers) {
    const std::size_t before = blockpool::liveBlocks();
    const std::string input = sampleText(100);
    {
        TextList list;
        MemoryFile file(input);
        ASSERT_TRUE(list.load(&file, {}, {7, 64}));
        Lines expected = linesOf(list);
        // Edits free and take blocks of the pages the threads filled, mixed with new ones.
        for (int row = 0; row < list.count; row += 3) {
            list.moveTo(row);
            list.currentLine()->appendChar('+');
            expected[std::size_t(row)] += '+';
        }
        for (int row = list.count - 1; row >= 0; row -= 4) {
            list.moveTo(row);
            list.removeAfter();
            expected.erase(expected.begin() + row);
        }
        list.moveTo(0);
        list.insertAfter(new TextLine("first"));
        expected.insert(expected.begin(), "first");
        EXPECT_EQ(linesOf(list), expected);
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

} // namespace

TEST(ParallelRead, FindsTheLineOfTheByte26ThatEndsAStreamWhateverTheThreadsAndBlocks) {
    // The 26 right after a line end, inside a line, after a line longer than a block, in a
    // line a NUL cut, and a second 26 that never counts; the file's route reads every 26.
    std::string plain;
    for (int i = 0; i < 40; ++i)
        plain += "line " + std::to_string(i) + "\n";
    const std::string z(1, '\x1A');
    struct Case {
        std::string input;
        std::int32_t ctrlZLine;
        std::int32_t lines;
    };
    const Case cases[] = {
        {plain, -1, 40},
        {z + plain, 0, 0},
        {plain + z + plain, 40, 40},
        {plain + "half" + z + "rest\n" + plain, 40, 41},
        {plain + std::string(300, 'w') + "\n" + "ab" + z + z, 41, 42},
        {plain + std::string(300, 'w') + z + plain, 40, 41},
        {plain + std::string("nul\0", 4) + "x" + z + "\n" + plain, 40, 41},
    };
    for (const Case& c : cases)
        for (int threads : threadCounts)
            for (std::size_t block : {std::size_t(16), std::size_t(64), std::size_t(4096)}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block
                                                << ", 26 on line " << c.ctrlZLine);
                std::FILE* stream = std::tmpfile();
                std::fwrite(c.input.data(), 1, c.input.size(), stream);
                std::rewind(stream);
                TextList list;
                ASSERT_TRUE(list.load(stream, {}, 0, {threads, block}));
                std::fclose(stream);
                EXPECT_EQ(list.ctrlZLine, c.ctrlZLine);
                EXPECT_EQ(list.count, c.lines);
                MemoryFile file(c.input);
                ASSERT_TRUE(list.load(&file, {}, {threads, block}));
                EXPECT_EQ(list.ctrlZLine, -1);
            }
}

TEST(ParallelRead, FindsTheFirstLineCutAtANulWhateverTheThreadsAndBlocks) {
    // The cut lines stand in a later chunk than the first, after a line longer than a block
    // (read on the reading thread) and inside one; a second cut must not move the first.
    std::string plain;
    for (int i = 0; i < 40; ++i)
        plain += "line " + std::to_string(i) + "\n";
    const std::string nul("x\0y\n", 4);
    struct Case {
        std::string input;
        std::int32_t firstCut;
    };
    const Case cases[] = {
        {plain, -1},
        {nul + plain, 0},
        {plain + nul + plain + nul, 40},
        {plain + std::string(300, 'w') + "\n" + nul, 41},
        {plain + std::string(300, 'w') + nul + plain + nul, 40},
    };
    for (const Case& c : cases)
        for (int threads : threadCounts)
            for (std::size_t block : {std::size_t(16), std::size_t(64), std::size_t(4096)}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, blocks of " << block
                                                << ", cut at " << c.firstCut);
                MemoryFile file(c.input);
                TextList list;
                ASSERT_TRUE(list.load(&file, {}, {threads, block}));
                EXPECT_EQ(list.firstCutLine, c.firstCut);
                // A list that is loaded again tells of its new text only.
                MemoryFile clean(plain);
                ASSERT_TRUE(list.load(&clean, {}, {threads, block}));
                EXPECT_EQ(list.firstCutLine, -1);
            }
}

// The line ends found and the first line with a tab are the whole file's, wherever its CRs and
// tabs fall: in any chunk, in a line longer than a block, in the bytes after a NUL.
TEST(ParallelRead, FindsTheLineEndsAndTheFirstTabWhateverTheThreadsAndBlocks) {
    std::string plain;
    for (int i = 0; i < 40; ++i)
        plain += "line " + std::to_string(i) + "\n";
    const std::string longLine = std::string(300, 'w') + "\n";
    struct Case {
        std::string input;
        LineEnds ends;
        std::int32_t firstTab;
    };
    const Case cases[] = {
        {plain, LineEnds::lf, -1},
        {plain + plain + "end", LineEnds::lf, -1},
        {plain + "a\r\n" + plain, LineEnds::crlf, -1},
        {plain + plain + "last\r", LineEnds::crlf, -1},
        {plain + "a\rb\n" + plain, LineEnds::crlf, -1},
        {plain + std::string(300, 'w') + "\r\n" + plain, LineEnds::crlf, -1},
        {plain + std::string("x\0\r\n", 4) + plain, LineEnds::crlf, -1},
        {"\ta\n" + plain, LineEnds::lf, 0},
        {plain + "a\tb\n" + plain + "\t\n", LineEnds::lf, 40},
        {plain + longLine + std::string(300, 'w') + "\t\n" + plain, LineEnds::lf, 41},
        {plain + std::string("x\0\t\n", 4) + plain + "\t\n", LineEnds::lf, 81},
        {"no line end at all", LineEnds::crlf, -1},
        {"", LineEnds::crlf, -1},
    };
    for (const Case& c : cases)
        for (int threads : threadCounts)
            for (std::size_t block : {std::size_t(16), std::size_t(64), std::size_t(4096)}) {
                SCOPED_TRACE(testing::Message()
                             << threads << " threads, blocks of " << block << ", tab at "
                             << c.firstTab << ", " << c.input.substr(0, 20));
                MemoryFile file(c.input);
                TextList list;
                ASSERT_TRUE(list.load(&file, {}, {threads, block}));
                EXPECT_EQ(list.endsFound(), c.ends);
                EXPECT_EQ(list.firstTabLine, c.firstTab);
                // A list that is loaded again tells of its new text only.
                MemoryFile clean("a\r\nb\r\n");
                ASSERT_TRUE(list.load(&clean, {}, {threads, block}));
                EXPECT_EQ(list.endsFound(), LineEnds::crlf);
                EXPECT_EQ(list.firstTabLine, -1);
            }
}
