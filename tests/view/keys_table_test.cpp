// Every row of the key table reached by its keys, pressed through the platform's input path:
// each combination must do exactly what running the row's operation as the dispatch runs it
// does, from a text and caret where every operation leaves something different.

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
    ViewOp op;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.keys << (c.numLock ? " (Num Lock on)" : "") << " -> row " << c.row << " " << c.op.name;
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
    void start() {
        std::string marked;
        for (int i = 0; i < 100; ++i) {
            if (i == caretRow)
                marked += "abcdef|ghijkl\n";
            else
                marked += "line " + std::to_string(i) + std::string(std::size_t(i % 7), '.') + "\n";
        }
        setText(marked);
        view()->leftCol = 0;
        view()->topRow = std::max(0, caretRow - view()->pageRows / 2);
        document()->textChanged = false;
        view()->InvalidateRect(nullptr, TRUE);
        TestDriver::pump();
    }
    Outcome outcome() const {
        return {text(),
                view()->leftCol,
                view()->topRow,
                document()->textChanged,
                view()->caretHidden,
                document()->lines.currentIndex};
    }
    Outcome afterRunning(const ViewOp& op, bool marksChanged) {
        start();
        view()->hideCaret();
        (view()->*op.handler)();
        if (marksChanged) document()->textChanged = true;
        view()->revealCaret();
        // The repaint that follows a key reads lines through the list's cursor too.
        TestDriver::pump();
        return outcome();
    }
    Outcome afterPressing(const KeyCase& c) {
        start();
        TestDriver::setNumLock(c.numLock);
        key(c.keys);
        TestDriver::setNumLock(false);
        return outcome();
    }
};

// Edits mark the text changed whether or not they change it; movements do not.
bool edits(const ViewOp& op) {
    for (const ViewOp& e : {op::splitLine, op::deleteChar, op::deleteLine, op::insertSpace,
                            op::insertEmptyLine, op::deletePrevChar, op::insertTabSpaces})
        if (e.handler == op.handler) return true;
    return false;
}

const KeyCase keyCases[] = {
    {"Down", false, 1, op::caretDown},
    {"Shift+Down", false, 1, op::caretDown},
    {"Ctrl+Down", false, 2, op::caretTextEnd},
    {"Ctrl+Shift+Down", false, 2, op::caretTextEnd},
    {"KP_2", true, 3, op::caretDown},
    {"Ctrl+KP_2", true, 4, op::caretTextEnd},
    {"KP_Down", false, 1, op::caretDown},
    {"Up", false, 5, op::caretUp},
    {"Shift+Up", false, 5, op::caretUp},
    {"Ctrl+Up", false, 6, op::caretTextStart},
    {"Ctrl+Shift+Up", false, 6, op::caretTextStart},
    {"KP_8", true, 7, op::caretUp},
    {"Ctrl+KP_8", true, 8, op::caretTextStart},
    {"Left", false, 9, op::caretLeft},
    {"Shift+Left", false, 9, op::caretLeft},
    {"Ctrl+Left", false, 10, op::caretLineStart},
    {"Ctrl+Shift+Left", false, 10, op::caretLineStart},
    {"KP_4", true, 11, op::caretLeft},
    {"Ctrl+KP_4", true, 12, op::caretLineStart},
    {"Right", false, 13, op::caretRight},
    {"Shift+Right", false, 13, op::caretRight},
    {"Ctrl+Right", false, 14, op::caretLineEnd},
    {"Ctrl+Shift+Right", false, 14, op::caretLineEnd},
    {"KP_6", true, 15, op::caretRight},
    {"Ctrl+KP_6", true, 16, op::caretLineEnd},
    {"Home", false, 17, op::caretLineStart},
    {"Shift+Home", false, 17, op::caretLineStart},
    {"Ctrl+Home", false, 18, op::caretTextStart},
    {"Ctrl+Shift+Home", false, 18, op::caretTextStart},
    {"KP_7", true, 19, op::caretLineStart},
    {"Ctrl+KP_7", true, 20, op::caretTextStart},
    {"End", false, 21, op::caretLineEnd},
    {"Shift+End", false, 21, op::caretLineEnd},
    {"Ctrl+End", false, 22, op::caretTextEnd},
    {"Ctrl+Shift+End", false, 22, op::caretTextEnd},
    {"KP_1", true, 23, op::caretLineEnd},
    {"Ctrl+KP_1", true, 24, op::caretTextEnd},
    {"Return", false, 25, op::splitLine},
    {"Shift+Return", false, 25, op::splitLine},
    {"Ctrl+Return", false, 25, op::splitLine},
    {"Ctrl+Shift+Return", false, 25, op::splitLine},
    {"KP_Enter", false, 25, op::splitLine},
    {"Delete", false, 26, op::deleteChar},
    {"Ctrl+Delete", false, 26, op::deleteChar},
    {"Shift+Delete", false, 27, op::deleteLine},
    {"Ctrl+Shift+Delete", false, 27, op::deleteLine},
    {"Insert", false, 28, op::insertSpace},
    {"Ctrl+Insert", false, 28, op::insertSpace},
    {"Shift+Insert", false, 29, op::insertEmptyLine},
    {"Ctrl+Shift+Insert", false, 29, op::insertEmptyLine},
    {"BackSpace", false, 30, op::deletePrevChar},
    {"Shift+BackSpace", false, 30, op::deletePrevChar},
    {"Ctrl+BackSpace", false, 30, op::deletePrevChar},
    {"Ctrl+Shift+BackSpace", false, 30, op::deletePrevChar},
    {"Prior", false, 31, op::caretPageUp},
    {"Shift+Prior", false, 31, op::caretPageUp},
    {"Ctrl+Prior", false, 32, op::caretTextStart},
    {"Ctrl+Shift+Prior", false, 32, op::caretTextStart},
    {"KP_9", true, 33, op::caretPageUp},
    {"Ctrl+KP_9", true, 34, op::caretTextStart},
    {"Next", false, 35, op::caretPageDown},
    {"Shift+Next", false, 35, op::caretPageDown},
    {"Ctrl+Next", false, 36, op::caretTextEnd},
    {"Ctrl+Shift+Next", false, 36, op::caretTextEnd},
    {"KP_3", true, 37, op::caretPageDown},
    {"Ctrl+KP_3", true, 38, op::caretTextEnd},
    {"Tab", false, 39, op::caretTabRight},
    {"Shift+Tab", false, 40, op::caretTabLeft},
    {"Ctrl+Tab", false, 41, op::insertTabSpaces},
    {"Ctrl+Shift+Tab", false, 41, op::insertTabSpaces},
    {"Ctrl+k", false, 45, op::deleteLine},
    {"Ctrl+Shift+k", false, 45, op::deleteLine},
    {"Ctrl+l", false, 46, op::insertEmptyLine},
    {"Ctrl+Shift+l", false, 46, op::insertEmptyLine},
};

class KeyTableRows : public KeyTable, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableRows, DoExactlyWhatTheRowsOperationDoes) {
    const KeyCase& c = GetParam();
    const Outcome expected = afterRunning(c.op, edits(c.op));
    EXPECT_EQ(afterPressing(c), expected);
    EXPECT_FALSE(TestDialogs::shownCount()) << "a key of the table reached a dialog";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, KeyTableRows, ::testing::ValuesIn(keyCases));

// The comparison above only tells rows apart if their operations leave different traces.
TEST_F(KeyTable, StartsWhereEveryOperationLeavesADifferentOutcome) {
    std::vector<std::pair<const char*, Outcome>> seen;
    for (const KeyCase& c : keyCases) {
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const auto& s) { return std::string_view(s.first) == c.op.name; }))
            continue;
        const Outcome o = afterRunning(c.op, edits(c.op));
        for (const auto& [name, other] : seen)
            if (other == o)
                ADD_FAILURE() << c.op.name << " and " << name << " leave the same outcome";
        seen.emplace_back(c.op.name, o);
    }
}

} // namespace
