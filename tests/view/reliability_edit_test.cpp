// Exhausted memory and the 32-bit limits while typing, splitting and editing. Each key is a
// command: one whose work meets a failure stops with a message and leaves the text, the caret
// and the changed flag as they were. Every allocation a key makes is failed in turn.

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/keystate.h"
#include "platform/base/messages.h"
#include "tests/app/quill_fixture.h"
#include "tests/view/fault_injection.h"
#include "tests/view/view_fixture.h"
#include "tests/view/view_ops.h"

namespace {

const std::wstring outOfMemory = L"There is not enough memory to carry out this command.";
const std::wstring cannotGrow = L"The text cannot grow any further.";

// A key as the program meets it where a command starts: a key-down offered to the key table,
// or a character that no row took.
struct Key {
    const char* name;
    UINT virtualKey = 0;
    bool ctrl = false;
    bool shift = false;
    wchar_t typed = 0;
};

constexpr Key enter{"Enter", VK_RETURN}, insert{"Insert", VK_INSERT}, ctrlL{"Ctrl+L", 'L', true},
    ctrlTab{"Ctrl+Tab", VK_TAB, true}, del{"Delete", VK_DELETE}, backspace{"Backspace", VK_BACK},
    shiftDelete{"Shift+Delete", VK_DELETE, false, true}, right{"Right", VK_RIGHT},
    tab{"Tab", VK_TAB}, end{"End", VK_END};
constexpr Key typed(wchar_t c) {
    return {"a character", 0, false, false, c};
}

struct KeyCase {
    const char* before;
    Key key;
    const char* after;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << '"' << c.before << "\" " << c.key.name << " -> \"" << c.after << '"';
}

class KeyCommands : public EditorTest {
protected:
    void press(const Key& key) {
        if (key.typed) {
            view()->OnChar(key.typed, 1, 0);
            return;
        }
        keystate::setDown(VK_CONTROL, key.ctrl);
        keystate::setDown(VK_SHIFT, key.shift);
        view()->dispatchKey(key.virtualKey);
        keystate::setDown(VK_CONTROL, false);
        keystate::setDown(VK_SHIFT, false);
    }
    // Replaces the text, unchanged, and forgets the dialogs; one message will be answered.
    void start(const char* marked) {
        setText(marked);
        document()->changesDropped();
        TestDialogs::reset();
        TestDialogs::press(IDOK);
    }
};

const std::string longLine(300, 'L'); // above the block pool's sizes: its buffer is the heap's

class KeysUnderExhaustedMemory : public KeyCommands,
                                 public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeysUnderExhaustedMemory, FailWithAMessageAndChangeNothingOrDoTheirWhole) {
    const KeyCase& c = GetParam();
    long failures = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        start(c.before);
        bool fired = false;
        {
            const faults::FailAllocation fault(n);
            press(c.key);
            fired = fault.fired();
        }
        TestDriver::pump();
        const std::vector<std::wstring> shown = dialogsShown();
        ASSERT_TRUE(listIsSound(document()->lines));
        if (!shown.empty()) {
            ++failures;
            EXPECT_EQ(shown, std::vector<std::wstring>{outOfMemory});
            EXPECT_EQ(text(), c.before);
            EXPECT_FALSE(document()->textChanged);
        } else {
            // Only a failure that costs nothing goes untold: memory given back, a caret drawn
            // at the next paint.
            EXPECT_EQ(text(), c.after);
            EXPECT_TRUE(document()->textChanged);
            if (!fired) break;
        }
        ASSERT_LT(n, 100);
    }
    EXPECT_GT(failures, 0);
    // Once memory is there again, everything works.
    start(c.before);
    press(c.key);
    EXPECT_EQ(text(), c.after);
}

// A gap of 400 columns: the padding takes a buffer of the heap.
const std::string gapBefore = "x" + std::string(400, '~') + "|\n";
const std::string gapAfter = "x" + std::string(400, ' ') + "y|\n";
const std::string splitBefore = longLine + "|" + longLine + "\n";
const std::string splitAfter = longLine + "\n|" + longLine + "\n";

const KeyCase keyCases[] = {
    {"ab|c\n", typed('x'), "abx|c\n"},
    {"ab~~~~|\n", typed('x'), "ab    x|\n"},
    {"ab\n~~|", typed('x'), "ab\n  x|\n"},
    {"abc|\n", typed(' '), "abc~|\n"},
    {"ab\n|", typed(' '), "ab\n~|\n"},
    {gapBefore.c_str(), typed('y'), gapAfter.c_str()},
    {"a|bc\n", insert, "a| bc\n"},
    {"abc| def\n", enter, "abc\n| def\n"},
    {"ab\n|", enter, "ab\n\n|"},
    {"a|b\n", ctrlL, "~|\nab\n"},
    {"ab\n|", ctrlL, "ab\n|\n"},
    {"a|bcdef\n", ctrlTab, "a   |bcdef\n"},
    {"ab|cd\n", del, "ab|d\n"},
    {"ab|cd\n", backspace, "a|cd\n"},
    {"ab\nc|d\n", shiftDelete, "ab\n~|"},
    {splitBefore.c_str(), enter, splitAfter.c_str()},
};

std::string keyCaseName(const ::testing::TestParamInfo<KeyCase>& info) {
    std::string name = info.param.key.typed ? "Typing" : info.param.key.name;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, KeysUnderExhaustedMemory, ::testing::ValuesIn(keyCases),
                         keyCaseName);

// The operations themselves, without the dispatch around them: whichever allocation fails,
// the operation either raises with the text, the caret and the list exactly as they were, or
// completes. Cutting a line with spare room gives the room back through a smaller buffer; when
// none is to be had the cut is complete all the same.
struct OperationCase {
    const char* name;
    std::string before;
    ViewOp op;
    std::string after;
    int slack = 0; // spare bytes the caret line's buffer has
};

void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

const OperationCase operationCases[] = {
    {"TypingInALine", "ab|c\n", typeByte('x'), "abx|c\n"},
    {"TypingPastTheEnd", "ab~~|\n", typeByte('x'), "ab  x|\n"},
    {"TypingOnTheEndOfTextRow", "ab\n~|", typeByte('x'), "ab\n x|\n"},
    {"TypingABlankThatIsTrimmed", "abc|\n", typeByte(' '), "abc~|\n", 40},
    {"InsertingASpace", "a|bc\n", op::insertSpace, "a| bc\n"},
    {"SplittingALongLine", longLine + "|" + longLine + "\n", op::splitLine,
     longLine + "\n|" + longLine + "\n"},
    {"SplittingOnTheEndOfTextRow", "ab\n|", op::splitLine, "ab\n\n|"},
    {"InsertingAnEmptyLine", "a|b\n", op::insertEmptyLine, "~|\nab\n"},
    {"InsertingTabSpaces", "a|bc\n", op::insertTabSpaces, "a   |bc\n"},
    {"DeletingInALineWithSpareRoom", longLine + "|x\n", op::deleteChar, longLine + "|\n", 100},
    {"DeletingBackInALineWithSpareRoom", "ab|c\n", op::deletePrevChar, "a|c\n", 100},
    {"DeletingALine", "ab\nc|d\n", op::deleteLine, "ab\n~|"},
};

class OperationsUnderExhaustedMemory : public KeyCommands,
                                       public ::testing::WithParamInterface<OperationCase> {
protected:
    void startWithSlack(const OperationCase& c) {
        start(c.before.c_str());
        TestDialogs::reset();
        TextList& lines = document()->lines;
        if (c.slack > 0 && view()->caret().caretRow < lines.count) {
            lines.moveTo(view()->caret().caretRow);
            auto* line = static_cast<TextLine*>(lines.current);
            line->reserve(line->capacity + c.slack);
        }
    }
};

TEST_P(OperationsUnderExhaustedMemory, RaiseWithNothingChangedOrComplete) {
    const OperationCase& c = GetParam();
    long raised = 0;
    long absorbed = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        startWithSlack(c);
        bool fired = false;
        bool threw = false;
        {
            const faults::FailAllocation fault(n);
            // The operation itself, outside the dispatch that would catch what it raises.
            try {
                if (c.op.row)
                    (view()->*c.op.row->handler)();
                else
                    view()->insertByte(c.op.byte);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            fired = fault.fired();
        }
        ASSERT_TRUE(listIsSound(document()->lines));
        EXPECT_EQ(text(), threw ? c.before : c.after);
        raised += threw;
        absorbed += fired && !threw;
        if (!fired) break;
        ASSERT_LT(n, 100);
    }
    if (!c.op.row || c.op.row->handler != &CQuillView::deleteLine) {
        EXPECT_GT(raised + absorbed, 0);
    }
    if (c.slack > 0 || c.name == std::string("SplittingALongLine")) {
        EXPECT_GT(absorbed, 0) << "no smaller buffer was asked for";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, OperationsUnderExhaustedMemory, ::testing::ValuesIn(operationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Undo and redo need memory too (a line deleted comes back as a new line): whichever
// allocation fails, each either says so and leaves the text and the step as they were, or
// completes.
TEST_F(KeyCommands, UndoAndRedoUnderExhaustedMemoryFailWithAMessageOrComplete) {
    for (const bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redo" : "undo");
        long failures = 0;
        for (long n = 1;; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            start(("ab\n" + longLine + "|\n").c_str());
            press(shiftDelete);
            if (redo) view()->OnEditUndo();
            const std::string before = text();
            TestDialogs::reset();
            TestDialogs::press(IDOK);
            bool fired = false;
            {
                const faults::FailAllocation fault(n);
                if (redo)
                    view()->OnEditRedo();
                else
                    view()->OnEditUndo();
                fired = fault.fired();
            }
            TestDriver::pump();
            ASSERT_TRUE(listIsSound(document()->lines));
            if (!dialogsShown().empty()) {
                ++failures;
                EXPECT_EQ(dialogsShown(), std::vector<std::wstring>{outOfMemory});
                EXPECT_EQ(text(), before);
                EXPECT_TRUE(redo ? document()->edits.canRedo() : document()->edits.canUndo());
            } else {
                const std::vector<std::string> done =
                    redo ? std::vector<std::string>{"ab"}
                         : std::vector<std::string>{"ab", longLine};
                EXPECT_EQ(linesOf(document()->lines), done);
                if (!fired) break;
            }
            ASSERT_LT(n, 100);
        }
        EXPECT_GT(failures, 0);
    }
}

// Typing far right needs a buffer as long as the gap; on a machine without that much to spare
// the character is not typed and the user is told.
TEST_F(KeyCommands, TypingWhereTheGapNeedsMoreMemoryThanThereIsFailsWithAMessage) {
    start("ab\n");
    view()->placeCaret(CQuillView::maxColumn - 1, 0);
    {
        const faults::AllocationCeiling ceiling(std::size_t(256) << 20);
        press(typed('x'));
    }
    TestDriver::pump();
    EXPECT_EQ(dialogsShown(), std::vector<std::wstring>{outOfMemory});
    EXPECT_EQ(linesOf(document()->lines), std::vector<std::string>{"ab"});
    EXPECT_EQ(view()->caret().caretCol, CQuillView::maxColumn - 1);
    EXPECT_FALSE(document()->textChanged);
}

// A text of 2^31 - 1 lines cannot be made here; the count is set to the limit for the keys'
// checks, over lines enough to fill the page.
class AFullLineCount : public KeyCommands {
protected:
    void SetUp() override {
        KeyCommands::SetUp();
        std::string marked = "ab|c\n";
        for (int i = 0; i < 60; ++i)
            marked += "line\n";
        start(marked.c_str());
        realCount = document()->lines.count;
        document()->lines.count = std::numeric_limits<std::int32_t>::max();
        before = linesOf(document()->lines);
    }
    void TearDown() override { document()->lines.count = realCount; }

    int realCount = 0;
    std::vector<std::string> before;
};

TEST_F(AFullLineCount, KeysThatAddALineFailWithAMessageAndChangeNothing) {
    for (const Key& key : {enter, ctrlL}) {
        SCOPED_TRACE(key.name);
        TestDialogs::reset();
        TestDialogs::press(IDOK);
        press(key);
        EXPECT_EQ(dialogsShown(), std::vector<std::wstring>{cannotGrow});
        EXPECT_EQ(document()->lines.count, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(linesOf(document()->lines), before);
        EXPECT_EQ(view()->caret().caretRow, 0);
        EXPECT_EQ(view()->caret().caretCol, 2);
        EXPECT_FALSE(document()->textChanged);
    }
    // Keys that add no line still work.
    TestDialogs::reset();
    press(typed('x'));
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(linesOf(document()->lines).front(), "abxc");
}

// The caret column never passes the largest column, so no column, length or buffer size
// computed from it can wrap, whichever key moves it.
TEST_F(KeyCommands, TheCaretStopsAtTheLargestColumn) {
    start("abc\n");
    view()->placeCaret(CQuillView::maxColumn - 5, 0);
    for (const Key& key : {right, right, tab, right, tab, tab, right, ctrlTab}) {
        press(key);
        EXPECT_LE(view()->caret().caretCol, CQuillView::maxColumn) << key.name;
    }
    EXPECT_EQ(view()->caret().caretCol, CQuillView::maxColumn);
    press(typed('x'));
    press(insert);
    EXPECT_EQ(view()->caret().caretCol, CQuillView::maxColumn);
    EXPECT_EQ(linesOf(document()->lines), std::vector<std::string>{"abc"});
    press(end);
    EXPECT_EQ(view()->caret().caretCol, 3);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

} // namespace
