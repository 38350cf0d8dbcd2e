// Find, Find Next and Find Previous through Quill's own keys and its find dialog, headless:
// where the caret lands, which cells are marked, and what the message pane says. LANG=C: the
// search text typed in Unicode reaches the text as code page 1251 bytes.

#include <string>
#include <vector>

#include "editor/view/edit_command_ids.h"
#include "platform/framework/ids.h"
#include "tests/app/quill_fixture.h"

namespace {

class Find : public EditorTest {
protected:
    // Opens the dialog, types the text into its field and presses the keys there.
    void findWithDialog(const std::wstring& what, const std::string& keys = "Return") {
        press("Ctrl+f");
        ASSERT_NE(view()->finder().dialog, nullptr);
        type(what);
        press(keys);
    }
    void expectCaretAt(int col, int row) {
        EXPECT_EQ(view()->caret().caretCol, col);
        EXPECT_EQ(view()->caret().caretRow, row);
    }
    void drainCount() {
        for (int i = 0; i < 100 && view()->finder().count && !view()->finder().count->done; ++i)
            TestDriver::pump();
    }
};

const char* const poem = "The cat and the hat\n"
                         "sat on the mat\n"
                         "\n"
                         "THE END\n";

TEST_F(Find, KeysReachMatchesAndTheMessagePaneSaysWhichOfHowMany) {
    struct Case {
        const char* what;
        const char* start;
        std::wstring search;
        std::vector<std::string> keys; // after the dialog's Return
        int col, row;
        std::wstring message;
    };
    const Case cases[] = {
        {"the first match after the caret", "|The cat", L"the", {}, 12, 0, L"2 of 4"},
        {"F3 goes on", "|The cat", L"the", {"F3"}, 7, 1, L"3 of 4"},
        {"F3 twice", "|The cat", L"the", {"F3", "F3"}, 0, 3, L"4 of 4"},
        {"past the end it goes on from the start",
         "|The cat",
         L"the",
         {"F3", "F3", "F3"},
         0,
         0,
         L"1 of 4 (passed the end, continued from the start)"},
        {"Shift+F3 goes back", "|The cat", L"the", {"F3", "Shift+F3"}, 12, 0, L"2 of 4"},
        {"Shift+F3 past the start goes on from the end",
         "|The cat",
         L"the",
         {"Shift+F3", "Shift+F3"},
         0,
         3,
         L"4 of 4 (passed the start, continued from the end)"},
        {"from the end-of-text row",
         "",
         L"mat",
         {},
         11,
         1,
         L"1 of 1 (passed the end, continued from the start)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = poem;
        if (c.start[0] == '|')
            text = "|" + text;
        else
            text += "|";
        setText(text);
        findWithDialog(c.search);
        press("Escape");
        EXPECT_EQ(view()->finder().dialog, nullptr);
        for (const std::string& k : c.keys)
            press(k);
        drainCount();
        expectCaretAt(c.col, c.row);
        EXPECT_EQ(messageText(), c.message);
    }
}

TEST_F(Find, ShiftEnterInTheDialogFindsThePreviousMatch) {
    setText("one two one two one\n|");
    findWithDialog(L"two", "Shift+Return");
    expectCaretAt(12, 0);
    press("Shift+Return");
    expectCaretAt(4, 0);
    EXPECT_EQ(messageText(), L"1 of 2");
    press("Return");
    expectCaretAt(12, 0);
    press("Escape");
    // The caret stays at the match, and the text is as it was.
    expectCaretAt(12, 0);
    EXPECT_EQ(text(), "one two one |two one\n");
}

TEST_F(Find, CaseIsIgnoredForCyrillicLettersAndYoUnlessMatchCaseIsChecked) {
    // ёлка, Ёлка, ЁЛКА and елка (with е, not ё) in code page 1251.
    setText("|\xB8\xEB\xEA\xE0 \xA8\xEB\xEA\xE0\n\xA8\xCB\xCA\xC0 \xE5\xEB\xEA\xE0\n");
    findWithDialog(L"\u0401\u043B\u043A\u0430"); // Ёлка
    drainCount();
    expectCaretAt(5, 0);
    EXPECT_EQ(messageText(), L"2 of 3");
    press("Alt+c"); // Match case
    press("Return");
    drainCount();
    // Only Ёлка itself matches now: the search went round to it.
    expectCaretAt(5, 0);
    EXPECT_EQ(messageText(), L"1 of 1 (passed the end, continued from the start)");
}

TEST_F(Find, AbsentTextAndACharacterTheCodePageLacksFindNothingAndSaySo) {
    setText("ab|c abc\n");
    findWithDialog(L"xyz");
    expectCaretAt(2, 0);
    EXPECT_EQ(messageText(), L"Not found: xyz");
    press("Ctrl+a");
    type(L"a\u2603");
    press("Return");
    expectCaretAt(2, 0);
    EXPECT_EQ(messageText(), L"Not found: a\u2603 (code page 1251 has no \"\u2603\")");
}

TEST_F(Find, TheMatchIsMarkedUntilTheNextKey) {
    setText("|alpha beta\n");
    findWithDialog(L"beta");
    press("Escape");
    const TextFinder::Mark mark = view()->finder().mark;
    EXPECT_EQ(mark.row, 0);
    EXPECT_EQ(mark.col, 6);
    EXPECT_EQ(mark.length, 4);
    // Marked cells show the text's colours the other way round; the first is the caret.
    view()->UpdateWindow();
    const CellMetrics& m = view()->metrics();
    const int y = m.marginTop + 2;
    EXPECT_EQ(TestDriver::pixel(view(), m.marginLeft + 8 * m.colPitch + 1, y),
              CQuillView::markColor);
    EXPECT_EQ(TestDriver::pixel(view(), m.marginLeft + 6 * m.colPitch + 1, y),
              CQuillView::caretColor);
    press("Right");
    EXPECT_EQ(view()->finder().mark.row, -1);
    view()->UpdateWindow();
    EXPECT_EQ(TestDriver::pixel(view(), m.marginLeft + 8 * m.colPitch + 1, y),
              CQuillView::backColor);
}

// Each button's and label's Alt+letter acts as the key goes down, before the next key.
TEST_F(Find, TheDialogsAltLettersActAtOnce) {
    struct Case {
        const char* what;
        std::vector<std::string> keys; // after the dialog's Return
        int col, row;
    };
    const Case cases[] = {
        {"Alt+f finds the next", {"Alt+f"}, 8, 0},
        {"Alt+v finds the previous", {"Alt+f", "Alt+v"}, 4, 0},
        {"case ignored, Alt+f twice reaches Two", {"Alt+f", "Alt+f"}, 12, 0},
        {"Alt+n selects the field: typing replaces it", {"Alt+n", "o", "n", "e", "Return"}, 0, 0},
        {"Alt+c matches case: past two, back to the first", {"Alt+c", "Alt+f", "Alt+f"}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText("|one two two Two\n");
        findWithDialog(L"two");
        expectCaretAt(4, 0);
        for (const std::string& k : c.keys)
            press(k);
        expectCaretAt(c.col, c.row);
        press("Escape");
    }
}

TEST_F(Find, FindNextWithNothingSearchedYetOpensTheDialog) {
    setText("|abc\n");
    press("F3");
    EXPECT_NE(view()->finder().dialog, nullptr);
    press("Escape");
    EXPECT_EQ(view()->finder().dialog, nullptr);
}

TEST_F(Find, TheDialogOpensAgainWithTheLastSearchSelected) {
    setText("|abc abc\n");
    findWithDialog(L"bc");
    press("Escape");
    // Typing replaces the selected text of the field.
    findWithDialog(L"ab");
    drainCount();
    expectCaretAt(4, 0);
    EXPECT_EQ(messageText(), L"2 of 2");
}

TEST_F(Find, ACountOfManyLinesGoesOnBetweenTurnsOfTheEventLoopAndAnEditDropsIt) {
    std::string text = "|";
    for (int i = 0; i < 600000; ++i)
        text += i % 100000 == 99999 ? "needle\n" : "hay\n";
    setText(text);
    findWithDialog(L"needle");
    press("Escape");
    drainCount();
    EXPECT_EQ(messageText(), L"1 of 6");
    // The command itself counts one slice of lines; the rest waits for the event loop.
    view()->OnEditFindNext();
    expectCaretAt(0, 199999);
    EXPECT_EQ(messageText(), L"2 of 6");
    view()->placeCaret(0, 0);
    view()->OnEditFindNext();
    ASSERT_TRUE(view()->finder().count.has_value());
    EXPECT_FALSE(view()->finder().count->done);
    EXPECT_EQ(messageText(), L"Found on line 100000; counting the matches...");
    drainCount();
    EXPECT_EQ(messageText(), L"1 of 6");
    // Typed while a count runs: the count is dropped, the typing stays.
    view()->placeCaret(0, 0);
    view()->OnEditFindNext();
    type(L"x");
    drainCount();
    EXPECT_FALSE(view()->finder().count.has_value());
    EXPECT_EQ(document()->lines.count, 600000);
    EXPECT_EQ(linesOf(document()->lines)[99999], "xneedle");
}

// The match reached on a line with others, in a later slice of the count or at the border of
// two: those before it on its line and in the slices before are counted before it.
TEST_F(Find, ACountOverSlicesTellsWhichMatchWasReached) {
    const int slice = TextFinder::countSlice;
    struct Case {
        const char* what;
        int row, col; // the caret
        int reachedCol, reachedRow;
        std::wstring message;
    };
    const Case cases[] = {
        {"on the last line of the first slice", slice - 1, 0, 7, slice - 1, L"3 of 7"},
        {"on the first line of the second slice", slice - 1, 8, 0, slice, L"4 of 7"},
        {"inside a line of the second slice", slice, 2, 7, slice, L"5 of 7"},
        {"in the third slice", slice + 1, 0, 0, 2 * slice + 5, L"6 of 7"},
    };
    std::string text = "|";
    for (int i = 0; i < 2 * slice + 10; ++i)
        text += i == 3                                     ? "needle\n"
                : i == slice - 1 || i == slice             ? "needle needle\n"
                : i == 2 * slice + 5 || i == 2 * slice + 9 ? "NEEDLE\n"
                                                           : "hay\n";
    setText(text);
    findWithDialog(L"needle");
    press("Escape");
    drainCount();
    EXPECT_EQ(messageText(), L"1 of 7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view()->placeCaret(c.col, c.row);
        view()->OnEditFindNext();
        drainCount();
        expectCaretAt(c.reachedCol, c.reachedRow);
        EXPECT_EQ(messageText(), c.message);
    }
}

class Replace : public Find {
protected:
    // Opens the Replace dialog and fills both fields (Tab goes from one to the other).
    void fillReplace(const std::wstring& what, const std::wstring& with) {
        press("Ctrl+h");
        ASSERT_NE(view()->finder().dialog, nullptr);
        ASSERT_FALSE(view()->finder().dialog->findOnly());
        type(what);
        press("Alt+p"); // the field's text selected: Delete clears it
        press("Delete");
        type(with);
    }
};

TEST_F(Replace, ReplacesTheMatchAtTheCaretThenFindsTheNext) {
    setText("x|x aa aa aa\n");
    fillReplace(L"aa", L"b");
    press("Alt+r"); // no match at the caret: it finds one first
    EXPECT_EQ(text(), "xx |aa aa aa\n");
    press("Alt+r");
    EXPECT_EQ(text(), "xx b |aa aa\n");
    press("Alt+r");
    press("Alt+r");
    // The last one replaced, none is left to go on to.
    EXPECT_EQ(text(), "xx b b b|\n");
    EXPECT_EQ(messageText(), L"Not found: aa");
    press("Escape");
    press("Ctrl+z");
    EXPECT_EQ(text(), "xx b b |aa\n");
}

TEST_F(Replace, ReplaceAllIsOneUndoStepAndTellsTheCount) {
    struct Case {
        const char* what;
        const char* before;
        std::wstring find, with;
        const char* after;
        std::wstring message;
    };
    const Case cases[] = {
        {"every match of every line", "|one cat\ntwo\ncat cat\n", L"cat", L"dog",
         "|one dog\ntwo\ndog dog\n", L"Replaced 3 matches"},
        {"case ignored, none overlapping", "|AAA\n", L"aa", L"b", "|bA\n", L"Replaced 1 match"},
        {"trailing blanks left by it are trimmed", "|x end\n", L" end", L"  ", "|x\n",
         L"Replaced 1 match"},
        {"with nothing", "|a-b-c\n", L"-", L"", "|abc\n", L"Replaced 2 matches"},
        {"Cyrillic", "|\xB8\xEB\xEA\xE0 \xA8\xCB\xCA\xC0\n", L"\u0451\u043B\u043A\u0430",
         L"\u0434\u0443\u0431", "|\xE4\xF3\xE1 \xE4\xF3\xE1\n", L"Replaced 2 matches"},
        {"absent", "|abc\n", L"x", L"y", "|abc\n", L"Not found: x"},
        {"a replacement the code page cannot hold", "|abc\n", L"b", L"\u2603", "|abc\n",
         L"Not replaced: code page 1251 has no \"\u2603\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.before);
        fillReplace(c.find, c.with);
        press("Alt+a");
        press("Escape");
        EXPECT_EQ(text(), c.after);
        EXPECT_EQ(messageText(), c.message);
        if (std::string(c.before) != c.after) {
            press("Ctrl+z");
            EXPECT_EQ(text(), c.before);
        }
    }
}

// In a file kept as its own bytes, the replacement goes in as that file's bytes, as typing does:
// CP866's, or UTF-8's.
TEST_F(Replace, AReplacementGoesInAsTheBytesTheTextKeeps) {
    setText("|a-b\n");
    document()->keptBytesOf = TextEncoding::cp866;
    fillReplace(L"-", L"\u0436");
    press("Alt+a");
    press("Escape");
    EXPECT_EQ(text(), "|a\xA6"
                      "b\n");
    document()->keptBytesOf = TextEncoding::cp1251;
    document()->keptAsUtf8Bytes = true;
    fillReplace(L"\xA6", L"\u0436");
    press("Alt+a");
    press("Escape");
    EXPECT_EQ(text(), "|a\xD0\xB6"
                      "b\n");
}

TEST_F(Find, TheEditMenuHasTheFindCommandsEnabled) {
    for (UINT id :
         {UINT(ID_EDIT_FIND), ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, UINT(ID_EDIT_REPLACE)})
        EXPECT_TRUE(commandEnabled(id)) << id;
}

} // namespace
