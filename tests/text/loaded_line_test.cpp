// Lines read from a file keep their bytes packed one after the other until they are edited.
// Nothing of that may show: a loaded line edits exactly like a line made from its text, an edit
// never touches its neighbours' bytes, and every block goes back however the lines leave.

#include "editor/text/block_pool.h"
#include "editor/text/text_list.h"
#include "tests/text/text_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace textsupport;

namespace {

std::string textOf(const TextLine& line) {
    return line.text ? std::string(line.text, std::size_t(line.length)) : std::string();
}

// Lines around the block pool's largest size and the steps of the growth rule.
Lines sampleLines() {
    Lines lines;
    for (std::size_t length : {0, 1, 2, 14, 15, 16, 17, 30, 100, 238, 239, 254, 255, 256, 300})
        lines.push_back(std::string(length, char('a' + length % 26)));
    return lines;
}

std::string fileOf(const Lines& lines) {
    std::string content;
    for (const auto& line : lines)
        content += line + "\n";
    return content;
}

struct Edit {
    const char* name;
    std::function<void(TextLine&)> apply;
};

const Edit edits[] = {
    {"append a byte", [](TextLine& l) { l.appendChar('#'); }},
    {"append past several growth steps",
     [](TextLine& l) {
         for (int i = 0; i < 40; ++i)
             l.appendChar(char('0' + i % 10));
     }},
    {"insert a byte at the start", [](TextLine& l) { l.insertChar(0, '^'); }},
    {"insert its own text", [](TextLine& l) { l.insertText(l.length / 2, l.text); }},
    {"erase the first byte", [](TextLine& l) { l.eraseChar(0); }},
    {"erase past the end", [](TextLine& l) { l.eraseChar(l.length); }},
    {"cut to half", [](TextLine& l) { l.truncate(l.length / 2); }},
    {"cut to nothing", [](TextLine& l) { l.truncate(0); }},
    {"cut nothing", [](TextLine& l) { l.truncate(l.length); }},
    {"replace with a shorter text", [](TextLine& l) { l.setText("xy", 2); }},
    {"replace with a text of the same length",
     [](TextLine& l) { l.setText(std::string(std::size_t(l.length), 'S').c_str(), l.length); }},
    {"replace with a longer text",
     [](TextLine& l) { l.setText(std::string(400, 'L').c_str(), 400); }},
    {"drop the buffer", [](TextLine& l) { l.setText(nullptr, 0); }},
    {"reserve more", [](TextLine& l) { l.reserve(l.capacity + 1); }},
    {"trim after appending blanks",
     [](TextLine& l) {
         for (int i = 0; i < 20; ++i)
             l.appendChar(' ');
         l.trimRight();
     }},
    {"grow then shrink back",
     [](TextLine& l) {
         int length = l.length;
         for (int i = 0; i < 300; ++i)
             l.appendChar('g');
         l.truncate(length);
     }},
};

TEST(LoadedLines, EditExactlyLikeLinesMadeFromTheirTextAndLeaveTheirNeighboursAlone) {
    const Lines lines = sampleLines();
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        TextList list;
        MemoryFile file(fileOf(lines));
        ASSERT_TRUE(list.load(&file));
        // Every loaded line is edited where it lies, neighbours packed on both sides.
        Lines expected;
        std::vector<int> capacities;
        for (L2ListHeader* node = list.header.next; node != &list.header; node = node->next) {
            auto& loaded = *static_cast<TextLine*>(node);
            TextLine made(textOf(loaded).c_str());
            ASSERT_EQ(loaded.capacity, made.capacity);
            edit.apply(loaded);
            edit.apply(made);
            EXPECT_EQ(textOf(loaded), textOf(made));
            EXPECT_EQ(loaded.capacity, made.capacity);
            EXPECT_EQ(loaded.text == nullptr, made.text == nullptr);
            if (loaded.text) {
                EXPECT_EQ(loaded.text[loaded.length], 0);
            }
            expected.push_back(textOf(made));
        }
        EXPECT_EQ(linesOf(list), expected);
    }
}

TEST(LoadedLines, GiveBackEveryBlockHoweverTheyLeave) {
    const std::size_t before = blockpool::liveBlocks();
    {
        // Several megabytes, so the lines fill more than one of the pool's segments.
        Lines big;
        for (int i = 0; i < 60000; ++i)
            big.push_back(std::string(std::size_t(i % 120), char('a' + i % 26)));
        TextList list;
        MemoryFile first(fileOf(big));
        ASSERT_TRUE(list.load(&first));
        // Some lines move to buffers of their own, some go one by one, the rest with the list.
        list.moveTo(0);
        for (int i = 0; list.currentLine(); ++i) {
            if (i % 5 == 0) {
                list.removeAfter();
                continue;
            }
            if (i % 3 == 0) list.currentLine()->appendChar('!');
            list.moveForward();
        }
        EXPECT_EQ(list.count, 48000);
        // A second load into the same list reuses what the first one left.
        MemoryFile second(fileOf(sampleLines()));
        ASSERT_TRUE(list.load(&second));
        EXPECT_EQ(linesOf(list), sampleLines());
        TextList other;
        MemoryFile third(fileOf(big));
        ASSERT_TRUE(other.load(&third));
        list.clear();
        EXPECT_EQ(linesOf(other), big);
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

} // namespace
