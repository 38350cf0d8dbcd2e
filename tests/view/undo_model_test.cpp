// Random edits of every kind at random caret places, through the real key dispatch and the
// character path, then taken back and made again with Edit > Undo and Redo. Each undo must
// bring back a text the edits went through, earlier than the last one, until the first; each
// redo one later, until the last; the caret ends where the first edit was made, or where the
// last one left it. Locale: the bytes are code page 1251 bytes as the view holds them.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/view/view_fixture.h"

namespace {

struct State {
    std::vector<std::string> lines;
    int col, row;
    bool operator==(const State&) const = default;
};

// The edits the history must take back: every key of the key table that edits, and typing.
const ViewOp editOps[] = {
    op::splitLine,   op::deleteChar,      op::deletePrevChar,  op::deleteLine,
    op::insertSpace, op::insertEmptyLine, op::insertTabSpaces,
};

class UndoModel : public ViewTest {
protected:
    std::mt19937 random{1};

    State state() const { return {lines(), view->caret().caretCol, view->caret().caretRow}; }

    void randomText() {
        std::vector<std::string> text(random() % 51);
        for (std::string& line : text) {
            line.assign(random() % 12, 'a');
            for (char& c : line)
                c = random() % 4 == 0 ? ' ' : char('a' + random() % 26);
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
        }
        setLines(text);
        doc->changesDropped();
    }

    // A caret place in the text or a little past it, the ends of lines and column 0 often.
    void randomCaret() {
        const int row = int(random() % unsigned(doc->lines.count + 1));
        const std::vector<std::string> now = lines();
        const int length = row < int(now.size()) ? int(now[std::size_t(row)].size()) : 0;
        const int pick = int(random() % 4);
        view->placeCaret(pick == 0   ? 0
                         : pick == 1 ? length
                                     : int(random() % unsigned(length + 6)),
                         row);
    }

    // One edit, now and then after moving the caret; runs of keys come often.
    void randomEdit() {
        if (random() % 3 == 0) randomCaret();
        edit();
    }
    // True for a typed byte.
    bool edit() {
        const int kind = int(random() % 10);
        if (kind < 4) {
            const char bytes[] = "abc  xyz\xC0\xFF";
            press(typeByte(bytes[random() % (sizeof bytes - 1)]));
            return true;
        }
        press(editOps[random() % std::size(editOps)]);
        return false;
    }

    void undo() { view->OnEditUndo(); }
    void redo() { view->OnEditRedo(); }

    // Undoes every step; each must land on a state of states earlier than the one before.
    // Returns how many it took.
    int undoAll(const std::vector<State>& states, std::size_t from) {
        int steps = 0;
        std::size_t at = from;
        while (doc->edits.canUndo()) {
            undo();
            ++steps;
            const State now = state();
            std::size_t found = at;
            while (found > 0 && states[found - 1].lines != now.lines)
                --found;
            EXPECT_GT(found, 0u) << "undo " << steps << " gave a text no edit went through";
            if (found == 0) return steps;
            at = found - 1;
            EXPECT_TRUE(listIsSound(doc->lines));
        }
        EXPECT_EQ(at, 0u) << "the history ended before the first text";
        return steps;
    }

    void redoAll(const std::vector<State>& states, std::size_t from) {
        std::size_t at = from;
        while (doc->edits.canRedo()) {
            redo();
            const State now = state();
            std::size_t found = at + 1;
            while (found < states.size() && states[found].lines != now.lines)
                ++found;
            ASSERT_LT(found, states.size()) << "a redo gave a text no edit went through";
            at = found;
        }
        EXPECT_EQ(at, states.size() - 1);
    }
};

TEST_F(UndoModel, UndoingEverythingGivesTheFirstTextAndRedoingItTheLast) {
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        randomText();
        randomCaret();
        std::vector<State> states{state()};
        const int edits = 1 + int(random() % 40);
        TextPlace firstEdit{}, lastEdit{};
        bool typing = false; // the last change was typed, and nothing came between
        for (int i = 0; i < edits; ++i) {
            if (random() % 3 == 0) randomCaret();
            const State before = state();
            const bool typed = edit();
            const TextPlace caret{view->caret().caretCol, view->caret().caretRow};
            if (state().lines == states.back().lines) {
                // A blank typed at a line's end changes no byte, yet belongs to the run.
                if (typed && typing && TextPlace{before.col, before.row} == lastEdit)
                    lastEdit = caret;
                else
                    typing = false;
                continue;
            }
            if (states.size() == 1) firstEdit = {before.col, before.row};
            lastEdit = caret;
            typing = typed;
            states.push_back(state());
        }
        const State last = state();
        undoAll(states, states.size() - 1);
        EXPECT_EQ(lines(), states.front().lines);
        if (states.size() > 1) {
            // The caret goes back to where the first edit was made (the caret may have moved
            // there first).
            EXPECT_EQ(view->caret().caretRow, firstEdit.row);
            EXPECT_EQ(view->caret().caretCol, firstEdit.col);
        }
        EXPECT_FALSE(doc->textChanged) << "undone to the text as it was loaded";
        redoAll(states, 0);
        EXPECT_EQ(lines(), last.lines);
        if (states.size() > 1) {
            EXPECT_EQ(view->caret().caretRow, lastEdit.row);
            EXPECT_EQ(view->caret().caretCol, lastEdit.col);
        }
        if (states.size() > 1) {
            EXPECT_TRUE(doc->textChanged);
        }
        ASSERT_FALSE(HasFailure());
    }
}

TEST_F(UndoModel, ANewEditAfterUndoingDropsWhatCouldBeRedone) {
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        randomText();
        randomCaret();
        std::vector<State> states{state()};
        for (int i = 0; i < 30; ++i) {
            const int pick = int(random() % 8);
            if (pick == 0 && doc->edits.canUndo()) {
                undo();
                // Back to a text before; the texts after it are not reached again by undo.
                const State now = state();
                while (states.size() > 1 && states.back().lines != now.lines)
                    states.pop_back();
                ASSERT_EQ(states.back().lines, now.lines) << "undo went to an unknown text";
            } else if (pick == 1 && doc->edits.canRedo()) {
                redo();
                states.push_back(state());
            } else {
                randomEdit();
                if (state().lines != states.back().lines) {
                    states.push_back(state());
                    EXPECT_FALSE(doc->edits.canRedo()) << "an edit keeps the undone steps";
                }
            }
        }
        undoAll(states, states.size() - 1);
        EXPECT_EQ(lines(), states.front().lines);
        ASSERT_FALSE(HasFailure());
    }
}

} // namespace
