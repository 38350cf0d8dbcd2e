// Every row of the key table reached by its keys, pressed through the platform's input path:
// each combination must reach the row that runs the operation it names, and do exactly what
// running that row through the dispatch does, from a text and caret where every operation
// leaves something different.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/app/quill_fixture.h"
#include "tests/view/view_ops.h"

namespace {

struct KeyCase {
    const char* keys;
    bool numLock;
    int row; // of the key table, from 1
    void (CQuillView::*handler)();

    const KeyBinding& binding() const { return keyBindings[row - 1]; }
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.keys << (c.numLock ? " (Num Lock on)" : "") << " -> row " << c.row << " \""
        << c.binding().name << "\"";
}

// What an operation leaves behind that the tests compare.
struct Outcome {
    std::string text;
    int leftCol, topRow;
    bool textChanged, caretHidden;
    int cursor; // the line list's cursor index
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    std::string shown = o.text.size() > 200 ? "..." + o.text.substr(o.text.size() - 200) : o.text;
    *os << "{viewport " << o.leftCol << "," << o.topRow << (o.textChanged ? " changed" : "")
        << (o.caretHidden ? " hidden" : "") << " cursor " << o.cursor << " text \"" << shown
        << "\"}";
}

class KeyTable : public EditorTest {
protected:
    static constexpr int caretRow = 50;

    void SetUp() override {
        EditorTest::SetUp();
        TestDriver::setNumLock(false);
    }
    void TearDown() override { TestDriver::setNumLock(false); }

    // 100 lines of different lengths; the caret in the middle of a line in the middle of the
    // page, away from every tab stop.
    void startInTheMiddle() {
        std::string marked;
        for (int i = 0; i < 100; ++i) {
            if (i == caretRow)
                marked += "abcdef|ghijkl\n";
            else
                marked += "line " + std::to_string(i) + std::string(std::size_t(i % 7), '.') + "\n";
        }
        setText(marked);
        view()->setViewportOrigin(0, caretRow - view()->viewport().pageRows / 2);
        document()->changesDropped();
        view()->InvalidateRect(nullptr, TRUE);
        TestDriver::pump();
    }
    Outcome outcome() const {
        return {text(),
                view()->viewport().leftCol,
                view()->viewport().topRow,
                document()->textChanged,
                view()->caret().caretHidden,
                document()->lines.currentIndex};
    }
    Outcome afterRunning(const KeyBinding& row) {
        startInTheMiddle();
        view()->runKeyBinding(row);
        // The repaint that follows a key reads lines through the list's cursor too.
        TestDriver::pump();
        return outcome();
    }
    Outcome afterPressing(const KeyCase& c) {
        startInTheMiddle();
        TestDriver::setNumLock(c.numLock);
        key(c.keys);
        TestDriver::setNumLock(false);
        return outcome();
    }
};

using V = CQuillView;

const KeyCase keyCases[] = {
    {"Down", false, 1, &V::caretDown},
    {"Shift+Down", false, 1, &V::caretDown},
    {"Ctrl+Down", false, 2, &V::caretTextEnd},
    {"Ctrl+Shift+Down", false, 2, &V::caretTextEnd},
    {"KP_2", true, 3, &V::caretDown},
    {"Ctrl+KP_2", true, 4, &V::caretTextEnd},
    {"KP_Down", false, 1, &V::caretDown},
    {"Up", false, 5, &V::caretUp},
    {"Shift+Up", false, 5, &V::caretUp},
    {"Ctrl+Up", false, 6, &V::caretTextStart},
    {"Ctrl+Shift+Up", false, 6, &V::caretTextStart},
    {"KP_8", true, 7, &V::caretUp},
    {"Ctrl+KP_8", true, 8, &V::caretTextStart},
    {"Left", false, 9, &V::caretLeft},
    {"Shift+Left", false, 9, &V::caretLeft},
    {"Ctrl+Left", false, 10, &V::caretLineStart},
    {"Ctrl+Shift+Left", false, 10, &V::caretLineStart},
    {"KP_4", true, 11, &V::caretLeft},
    {"Ctrl+KP_4", true, 12, &V::caretLineStart},
    {"Right", false, 13, &V::caretRight},
    {"Shift+Right", false, 13, &V::caretRight},
    {"Ctrl+Right", false, 14, &V::caretLineEnd},
    {"Ctrl+Shift+Right", false, 14, &V::caretLineEnd},
    {"KP_6", true, 15, &V::caretRight},
    {"Ctrl+KP_6", true, 16, &V::caretLineEnd},
    {"Home", false, 17, &V::caretLineStart},
    {"Shift+Home", false, 17, &V::caretLineStart},
    {"Ctrl+Home", false, 18, &V::caretTextStart},
    {"Ctrl+Shift+Home", false, 18, &V::caretTextStart},
    {"KP_7", true, 19, &V::caretLineStart},
    {"Ctrl+KP_7", true, 20, &V::caretTextStart},
    {"End", false, 21, &V::caretLineEnd},
    {"Shift+End", false, 21, &V::caretLineEnd},
    {"Ctrl+End", false, 22, &V::caretTextEnd},
    {"Ctrl+Shift+End", false, 22, &V::caretTextEnd},
    {"KP_1", true, 23, &V::caretLineEnd},
    {"Ctrl+KP_1", true, 24, &V::caretTextEnd},
    {"Return", false, 25, &V::splitLine},
    {"Shift+Return", false, 25, &V::splitLine},
    {"Ctrl+Return", false, 25, &V::splitLine},
    {"Ctrl+Shift+Return", false, 25, &V::splitLine},
    {"KP_Enter", false, 25, &V::splitLine},
    {"Delete", false, 26, &V::deleteChar},
    {"Ctrl+Delete", false, 26, &V::deleteChar},
    {"Shift+Delete", false, 27, &V::deleteLine},
    {"Ctrl+Shift+Delete", false, 27, &V::deleteLine},
    {"Insert", false, 28, &V::insertSpace},
    {"Ctrl+Insert", false, 28, &V::insertSpace},
    {"Shift+Insert", false, 29, &V::insertEmptyLine},
    {"Ctrl+Shift+Insert", false, 29, &V::insertEmptyLine},
    {"BackSpace", false, 30, &V::deletePrevChar},
    {"Shift+BackSpace", false, 30, &V::deletePrevChar},
    {"Ctrl+BackSpace", false, 30, &V::deletePrevChar},
    {"Ctrl+Shift+BackSpace", false, 30, &V::deletePrevChar},
    {"Prior", false, 31, &V::caretPageUp},
    {"Shift+Prior", false, 31, &V::caretPageUp},
    {"Ctrl+Prior", false, 32, &V::caretTextStart},
    {"Ctrl+Shift+Prior", false, 32, &V::caretTextStart},
    {"KP_9", true, 33, &V::caretPageUp},
    {"Ctrl+KP_9", true, 34, &V::caretTextStart},
    {"Next", false, 35, &V::caretPageDown},
    {"Shift+Next", false, 35, &V::caretPageDown},
    {"Ctrl+Next", false, 36, &V::caretTextEnd},
    {"Ctrl+Shift+Next", false, 36, &V::caretTextEnd},
    {"KP_3", true, 37, &V::caretPageDown},
    {"Ctrl+KP_3", true, 38, &V::caretTextEnd},
    {"Tab", false, 39, &V::caretTabRight},
    {"Shift+Tab", false, 40, &V::caretTabLeft},
    {"Ctrl+Tab", false, 41, &V::insertTabSpaces},
    {"Ctrl+Shift+Tab", false, 41, &V::insertTabSpaces},
    {"Ctrl+k", false, 45, &V::deleteLine},
    {"Ctrl+Shift+k", false, 45, &V::deleteLine},
    {"Ctrl+l", false, 46, &V::insertEmptyLine},
    {"Ctrl+Shift+l", false, 46, &V::insertEmptyLine},
};

class KeyTableRows : public KeyTable, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableRows, DoExactlyWhatTheRowsOperationDoes) {
    const KeyCase& c = GetParam();
    ASSERT_TRUE(c.binding().handler == c.handler) << "row " << c.row << " runs another operation";
    const Outcome expected = afterRunning(c.binding());
    EXPECT_EQ(afterPressing(c), expected);
    EXPECT_FALSE(TestDialogs::shownCount()) << "a key of the table reached a dialog";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, KeyTableRows, ::testing::ValuesIn(keyCases));

// The comparison above only tells rows apart if their operations leave different traces.
TEST_F(KeyTable, StartsWhereEveryOperationLeavesADifferentOutcome) {
    std::vector<std::pair<const KeyBinding*, Outcome>> seen;
    for (const KeyCase& c : keyCases) {
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const auto& s) { return s.first->handler == c.handler; }))
            continue;
        const Outcome o = afterRunning(c.binding());
        for (const auto& [row, other] : seen)
            if (other == o)
                ADD_FAILURE() << c.binding().name << " and " << row->name
                              << " leave the same outcome";
        seen.emplace_back(&c.binding(), o);
    }
}

} // namespace
