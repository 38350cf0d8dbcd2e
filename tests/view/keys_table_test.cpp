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

// A row of the key table, named by its key and its modifier conditions.
struct RowKey {
    UINT virtualKey;
    // The conditions are a set of KB_ flags, and 0 sets none: Return alone and with Shift, Ctrl or
    // both are all expected to reach the row {VK_RETURN, 0}. A modifier the row does not name
    // makes no difference, which is why Shift+Down is paired with the row of Down.
    DWORD modifiers;
};

// The row and the operation are given separately, so that a row with the right key but the wrong
// handler is caught as well as a key that reaches the wrong row.
struct KeyCase {
    const char* keys;
    // On only for the keypad digits, which are to arrive as VK_NUMPAD codes; KP_Down and KP_Enter
    // are pressed with it off.
    bool numLock;
    RowKey row; // the row the keys must reach
    void (CQuillView::*handler)();

    // Finds the row by walking the table up to the entry with a null handler. Both fields must be
    // equal, not merely compatible: {VK_TAB, KB_CTRL_DOWN} does not find the row whose modifiers
    // are KB_SHIFT_DOWN | KB_CTRL_UP.
    const KeyBinding& binding() const {
        for (const KeyBinding* b = keyBindings; b->handler; ++b)
            if (b->virtualKey == row.virtualKey && b->modifiers == row.modifiers) return *b;
        ADD_FAILURE() << keys << ": no row of the table has this key and these modifiers";
        // ADD_FAILURE records the failure but does not leave the function, and a reference has to
        // be returned even when no row was found.
        return keyBindings[keyBindingCount];
    }
};

// GoogleTest calls this to show the parameter of a test. A row may have no name, and streaming a
// null pointer has to be avoided.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.keys << (c.numLock ? " (Num Lock on)" : "") << " -> row \""
        << (c.binding().name ? c.binding().name : "none") << "\"";
}

// What an operation leaves behind that the tests compare.
struct Outcome {
    // The caret is marked inside the text with "|", so an operation that only moves it still
    // changes this string.
    std::string text;
    int leftCol, topRow;
    bool textChanged, caretHidden;
    int cursor; // the line list's cursor index
    // The defaulted comparison takes in every member, so a field added here is compared at once;
    // PrintTo below has to be extended by hand to show it.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    // Only the printed form is cut, to the last 200 characters; the comparison uses the whole
    // text. The starting text is 1090 characters long with its mark.
    std::string shown = o.text.size() > 200 ? "..." + o.text.substr(o.text.size() - 200) : o.text;
    *os << "{viewport " << o.leftCol << "," << o.topRow << (o.textChanged ? " changed" : "")
        << (o.caretHidden ? " hidden" : "") << " cursor " << o.cursor << " text \"" << shown
        << "\"}";
}

class KeyTable : public EditorTest {
protected:
    // Leaves 50 lines above and 49 below, so that a move by one line, by a page and to an end of
    // the text can each land on a different row.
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
        // Puts half a page above the caret: with 20 rows to a page, the top row is 50 - 10 = 40.
        // The text has to be set first, or there would be no such row to show.
        view()->setViewportOrigin(0, caretRow - view()->viewport().pageRows / 2);
        // The flag has to be down before the operation runs, so that it tells an edit from a mere
        // move of the caret.
        document()->changesDropped();
        // The whole view is repainted before the operation, so that both runs start with the
        // painting done and the line list's cursor where a full repaint leaves it.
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
    // The counterpart of afterRunning: the same start, but the operation is reached by the keys
    // alone. Num Lock is on only around the press, so it affects neither the preparation nor a
    // later run.
    Outcome afterPressing(const KeyCase& c) {
        startInTheMiddle();
        TestDriver::setNumLock(c.numLock);
        key(c.keys);
        TestDriver::setNumLock(false);
        return outcome();
    }
};

using V = CQuillView;

// Both tests walk this array, not the key table, so a row added to the table is tested only once
// it has a case here. Shift decides between the Tab rows only while Ctrl is up; Ctrl+Shift+Tab
// therefore belongs to the same row as Ctrl+Tab.
const KeyCase keyCases[] = {
    {"Down", false, {VK_DOWN, KB_CTRL_UP}, &V::caretDown},
    {"Shift+Down", false, {VK_DOWN, KB_CTRL_UP}, &V::caretDown},
    {"Ctrl+Down", false, {VK_DOWN, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"Ctrl+Shift+Down", false, {VK_DOWN, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"KP_2", true, {VK_NUMPAD2, KB_CTRL_UP}, &V::caretDown},
    {"Ctrl+KP_2", true, {VK_NUMPAD2, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"KP_Down", false, {VK_DOWN, KB_CTRL_UP}, &V::caretDown},
    {"Up", false, {VK_UP, KB_CTRL_UP}, &V::caretUp},
    {"Shift+Up", false, {VK_UP, KB_CTRL_UP}, &V::caretUp},
    {"Ctrl+Up", false, {VK_UP, KB_CTRL_DOWN}, &V::caretTextStart},
    {"Ctrl+Shift+Up", false, {VK_UP, KB_CTRL_DOWN}, &V::caretTextStart},
    {"KP_8", true, {VK_NUMPAD8, KB_CTRL_UP}, &V::caretUp},
    {"Ctrl+KP_8", true, {VK_NUMPAD8, KB_CTRL_DOWN}, &V::caretTextStart},
    {"Left", false, {VK_LEFT, KB_CTRL_UP}, &V::caretLeft},
    {"Shift+Left", false, {VK_LEFT, KB_CTRL_UP}, &V::caretLeft},
    {"Ctrl+Left", false, {VK_LEFT, KB_CTRL_DOWN}, &V::caretLineStart},
    {"Ctrl+Shift+Left", false, {VK_LEFT, KB_CTRL_DOWN}, &V::caretLineStart},
    {"KP_4", true, {VK_NUMPAD4, KB_CTRL_UP}, &V::caretLeft},
    {"Ctrl+KP_4", true, {VK_NUMPAD4, KB_CTRL_DOWN}, &V::caretLineStart},
    {"Right", false, {VK_RIGHT, KB_CTRL_UP}, &V::caretRight},
    {"Shift+Right", false, {VK_RIGHT, KB_CTRL_UP}, &V::caretRight},
    {"Ctrl+Right", false, {VK_RIGHT, KB_CTRL_DOWN}, &V::caretLineEnd},
    {"Ctrl+Shift+Right", false, {VK_RIGHT, KB_CTRL_DOWN}, &V::caretLineEnd},
    {"KP_6", true, {VK_NUMPAD6, KB_CTRL_UP}, &V::caretRight},
    {"Ctrl+KP_6", true, {VK_NUMPAD6, KB_CTRL_DOWN}, &V::caretLineEnd},
    {"Home", false, {VK_HOME, KB_CTRL_UP}, &V::caretLineStart},
    {"Shift+Home", false, {VK_HOME, KB_CTRL_UP}, &V::caretLineStart},
    {"Ctrl+Home", false, {VK_HOME, KB_CTRL_DOWN}, &V::caretTextStart},
    {"Ctrl+Shift+Home", false, {VK_HOME, KB_CTRL_DOWN}, &V::caretTextStart},
    {"KP_7", true, {VK_NUMPAD7, KB_CTRL_UP}, &V::caretLineStart},
    {"Ctrl+KP_7", true, {VK_NUMPAD7, KB_CTRL_DOWN}, &V::caretTextStart},
    {"End", false, {VK_END, KB_CTRL_UP}, &V::caretLineEnd},
    {"Shift+End", false, {VK_END, KB_CTRL_UP}, &V::caretLineEnd},
    {"Ctrl+End", false, {VK_END, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"Ctrl+Shift+End", false, {VK_END, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"KP_1", true, {VK_NUMPAD1, KB_CTRL_UP}, &V::caretLineEnd},
    {"Ctrl+KP_1", true, {VK_NUMPAD1, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"Return", false, {VK_RETURN, 0}, &V::splitLine},
    {"Shift+Return", false, {VK_RETURN, 0}, &V::splitLine},
    {"Ctrl+Return", false, {VK_RETURN, 0}, &V::splitLine},
    {"Ctrl+Shift+Return", false, {VK_RETURN, 0}, &V::splitLine},
    {"KP_Enter", false, {VK_RETURN, 0}, &V::splitLine},
    {"Delete", false, {VK_DELETE, KB_SHIFT_UP}, &V::deleteChar},
    {"Ctrl+Delete", false, {VK_DELETE, KB_SHIFT_UP}, &V::deleteChar},
    {"Shift+Delete", false, {VK_DELETE, KB_SHIFT_DOWN}, &V::deleteLine},
    {"Ctrl+Shift+Delete", false, {VK_DELETE, KB_SHIFT_DOWN}, &V::deleteLine},
    {"Insert", false, {VK_INSERT, KB_SHIFT_UP}, &V::insertSpace},
    {"Ctrl+Insert", false, {VK_INSERT, KB_SHIFT_UP}, &V::insertSpace},
    {"Shift+Insert", false, {VK_INSERT, KB_SHIFT_DOWN}, &V::insertEmptyLine},
    {"Ctrl+Shift+Insert", false, {VK_INSERT, KB_SHIFT_DOWN}, &V::insertEmptyLine},
    {"BackSpace", false, {VK_BACK, 0}, &V::deletePrevChar},
    {"Shift+BackSpace", false, {VK_BACK, 0}, &V::deletePrevChar},
    {"Ctrl+BackSpace", false, {VK_BACK, 0}, &V::deletePrevChar},
    {"Ctrl+Shift+BackSpace", false, {VK_BACK, 0}, &V::deletePrevChar},
    {"Prior", false, {VK_PRIOR, KB_CTRL_UP}, &V::caretPageUp},
    {"Shift+Prior", false, {VK_PRIOR, KB_CTRL_UP}, &V::caretPageUp},
    {"Ctrl+Prior", false, {VK_PRIOR, KB_CTRL_DOWN}, &V::caretTextStart},
    {"Ctrl+Shift+Prior", false, {VK_PRIOR, KB_CTRL_DOWN}, &V::caretTextStart},
    {"KP_9", true, {VK_NUMPAD9, KB_CTRL_UP}, &V::caretPageUp},
    {"Ctrl+KP_9", true, {VK_NUMPAD9, KB_CTRL_DOWN}, &V::caretTextStart},
    {"Next", false, {VK_NEXT, KB_CTRL_UP}, &V::caretPageDown},
    {"Shift+Next", false, {VK_NEXT, KB_CTRL_UP}, &V::caretPageDown},
    {"Ctrl+Next", false, {VK_NEXT, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"Ctrl+Shift+Next", false, {VK_NEXT, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"KP_3", true, {VK_NUMPAD3, KB_CTRL_UP}, &V::caretPageDown},
    {"Ctrl+KP_3", true, {VK_NUMPAD3, KB_CTRL_DOWN}, &V::caretTextEnd},
    {"Tab", false, {VK_TAB, KB_SHIFT_UP | KB_CTRL_UP}, &V::caretTabRight},
    {"Shift+Tab", false, {VK_TAB, KB_SHIFT_DOWN | KB_CTRL_UP}, &V::caretTabLeft},
    {"Ctrl+Tab", false, {VK_TAB, KB_CTRL_DOWN}, &V::insertTabSpaces},
    {"Ctrl+Shift+Tab", false, {VK_TAB, KB_CTRL_DOWN}, &V::insertTabSpaces},
    {"Ctrl+k", false, {'K', KB_CTRL_DOWN}, &V::deleteLine},
    {"Ctrl+Shift+k", false, {'K', KB_CTRL_DOWN}, &V::deleteLine},
    {"Ctrl+l", false, {'L', KB_CTRL_DOWN}, &V::insertEmptyLine},
    {"Ctrl+Shift+l", false, {'L', KB_CTRL_DOWN}, &V::insertEmptyLine},
};

// A class of its own, because GoogleTest does not allow TEST_F and TEST_P in one suite; the test
// on plain KeyTable runs once, not once for each case.
class KeyTableRows : public KeyTable, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableRows, DoExactlyWhatTheRowsOperationDoes) {
    const KeyCase& c = GetParam();
    // Has to come before the comparison: the expected outcome is taken from this same row, so a
    // row with the wrong handler would agree with itself.
    ASSERT_TRUE(c.binding().handler == c.handler) << "the row runs another operation";
    // Each of the two runs rebuilds the text, caret and viewport, so the edits of the first do not
    // reach the second.
    const Outcome expected = afterRunning(c.binding());
    EXPECT_EQ(afterPressing(c), expected);
    EXPECT_FALSE(TestDialogs::shownCount()) << "a key of the table reached a dialog";
}

INSTANTIATE_TEST_SUITE_P(EveryRow, KeyTableRows, ::testing::ValuesIn(keyCases));

// The comparison above only tells rows apart if their operations leave different traces.
TEST_F(KeyTable, StartsWhereEveryOperationLeavesADifferentOutcome) {
    // One entry for each operation, not for each case. The pointers lead into the key table
    // itself, so they stay valid as the vector grows.
    std::vector<std::pair<const KeyBinding*, Outcome>> seen;
    for (const KeyCase& c : keyCases) {
        // Cases that share an operation are meant to end alike: once Down has run caretDown,
        // Shift+Down and KP_2 are passed over.
        if (std::any_of(seen.begin(), seen.end(),
                        [&](const auto& s) { return s.first->handler == c.handler; }))
            continue;
        const Outcome o = afterRunning(c.binding());
        // Compares with every operation run before, so each pair is checked once, and goes on
        // after a failure to report all the pairs that clash.
        for (const auto& [row, other] : seen)
            if (other == o)
                ADD_FAILURE() << c.binding().name << " and " << row->name
                              << " leave the same outcome";
        seen.emplace_back(&c.binding(), o);
    }
}

} // namespace
