// A loaded text goes back at once when its storage holds nothing but its lines, and line by
// line otherwise. Either way every line is gone afterwards and nothing else is touched: no
// block stays handed out, a line of a kind of its own is destroyed through its destructor, and
// another text, also one swapped with it, keeps every byte.

#include "editor/text/block_pool.h"
#include "editor/text/text_list.h"
#include "tests/text/text_support.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace textsupport;

namespace {

int kindDestroyed = 0;

// A line of a kind of its own, as large as a plain one.
struct CountedLine : TextLine {
    ~CountedLine() override { ++kindDestroyed; }
};
static_assert(sizeof(CountedLine) == sizeof(TextLine));

// Empty lines, short ones, lines of every block size and some longer than the pool's blocks.
std::string mixedText() {
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        if (i % 3 == 0)
            text += "\n";
        else if (i % 97 == 0)
            text += std::string(300 + i % 50, 'L') + "\n";
        else
            text += std::string(std::size_t(1 + i % 200), char('a' + i % 26)) + "\n";
    }
    return text;
}

std::string shortLines() {
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += i % 2 ? "\n" : "line " + std::to_string(i) + "\n";
    return text;
}

void load(TextList& list, const std::string& content, int threads) {
    std::FILE* stream = fmemopen(const_cast<char*>(content.data()), content.size(), "rb");
    ASSERT_TRUE(stream);
    ASSERT_TRUE(list.load(stream, {}, 0, ReadPlan{threads, 4096}));
    std::fclose(stream);
}

TextLine& lineAt(TextList& list, int index) {
    list.moveTo(index);
    return *list.currentLine();
}

struct Edit {
    const char* name;
    std::function<void(TextList&)> apply;
};

const Edit edits[] = {
    {"Untouched", [](TextList&) {}},
    {"TypedIntoEveryKindOfLine",
     [](TextList& list) {
         for (int i = 0; i < list.count; i += 7)
             lineAt(list, i).insertChar(0, 'x');
     }},
    {"LinesMadeForItInserted",
     [](TextList& list) {
         for (int i = 0; i < 50; ++i) {
             list.moveTo(i * 11);
             TextLine* line = list.newLine();
             line->setText("new", 3);
             list.insertBefore(line);
         }
     }},
    {"LinesRemoved",
     [](TextList& list) {
         for (int i = 0; i < 40; ++i) {
             list.moveTo(i * 13);
             list.removeAfter();
         }
     }},
    {"ALineFromOutsideInserted",
     [](TextList& list) {
         list.moveTo(5);
         list.insertBefore(new TextLine("from the shared pool"));
     }},
    {"ALineGrownBeyondThePoolsBlocks",
     [](TextList& list) { lineAt(list, 4).setText(std::string(5000, 'g').c_str(), 5000); }},
    {"ALineGrownBeyondThemAndCutBack",
     [](TextList& list) {
         TextLine& line = lineAt(list, 4);
         line.setText(std::string(5000, 'g').c_str(), 5000);
         line.truncate(3);
     }},
    {"EveryLongLineCut",
     [](TextList& list) {
         for (int i = 0; i < list.count; ++i)
             if (lineAt(list, i).length > 200) lineAt(list, i).truncate(10);
     }},
    {"ALineOfAKindOfItsOwnInserted",
     [](TextList& list) {
         list.moveTo(9);
         list.insertBefore(new CountedLine);
     }},
    {"ALineOfAKindOfItsOwnInsertedAndRemoved",
     [](TextList& list) {
         list.moveTo(9);
         list.insertAfter(new CountedLine);
         list.removeAfter();
     }},
};

class ReleaseAfterAnEdit : public testing::TestWithParam<std::tuple<Edit, int>> {};

TEST_P(ReleaseAfterAnEdit, LeavesNoBlockAndSparesTheOtherText) {
    const auto& [edit, threads] = GetParam();
    const std::size_t before = blockpool::liveBlocks();
    int kinds = 0;
    {
        TextList other;
        load(other, shortLines(), threads);
        const Lines otherLines = linesOf(other);
        TextList list;
        load(list, mixedText(), threads);
        edit.apply(list);
        kindDestroyed = 0;
        for (L2ListHeader* node = list.header.next; node != &list.header; node = node->next)
            kinds += dynamic_cast<CountedLine*>(node) != nullptr;
        list.clear();
        EXPECT_EQ(list.count, 0);
        EXPECT_EQ(list.header.next, &list.header);
        EXPECT_EQ(linesOf(other), otherLines);
        // The list is whole again: a new text can be made in it and goes too.
        list.moveTo(0);
        TextLine* line = list.newLine();
        line->setText("again", 5);
        list.insertBefore(line);
        EXPECT_EQ(linesOf(list), Lines{"again"});
    }
    EXPECT_EQ(kindDestroyed, kinds);
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, ReleaseAfterAnEdit,
                         testing::Combine(testing::ValuesIn(edits), testing::Values(1, 4)),
                         [](const testing::TestParamInfo<std::tuple<Edit, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "On" +
                                    std::to_string(std::get<1>(info.param)) + "Threads";
                         });

TEST(Release, OfOneOfTwoSwappedTextsLeavesTheOtherWhole) {
    const std::size_t before = blockpool::liveBlocks();
    {
        TextList first, second;
        load(first, mixedText(), 4);
        load(second, shortLines(), 3);
        const Lines secondLines = linesOf(second);
        first.swap(second);
        second.clear(); // the text loaded first
        EXPECT_EQ(linesOf(first), secondLines);
        lineAt(first, 0).insertText(0, "still editable ");
        EXPECT_EQ(linesOf(first).front(), "still editable line 0");
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

TEST(Release, OfALoadIntoANonEmptyListTakesTheOldLinesToo) {
    const std::size_t before = blockpool::liveBlocks();
    {
        TextList list;
        append(list, {"from", "the", "shared", "pool"});
        load(list, mixedText(), 4);
        load(list, shortLines(), 1);
        EXPECT_EQ(linesOf(list).size(), 3000u);
    }
    EXPECT_EQ(blockpool::liveBlocks(), before);
}

} // namespace
