// Keys the table does not take go on to the accelerators and become characters, typed as one
// byte of code page 1251 (Escape's as none); keys the table takes are consumed, and the table's
// file commands run as the menu's would. (Keys inside the program's dialogs:
// keys_in_dialogs_test.cpp.)

#include <gtest/gtest.h>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

class Keys : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        TestDriver::setNumLock(false);
    }
    void TearDown() override { TestDriver::setNumLock(false); }
};

struct TypedCase {
    std::vector<const char*> keys;
    bool numLock;
    const char* after; // from "ab|c\n"
    bool changed;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    for (const char* k : c.keys)
        *os << k << " ";
    *os << "-> \"" << c.after << '"';
}

class Typing : public Keys, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(Typing, PutsTheCharactersByteAtTheCaret) {
    const TypedCase& c = GetParam();
    setText("ab|c\n");
    document()->changesDropped();
    TestDriver::setNumLock(c.numLock);
    for (const char* k : c.keys)
        key(k);
    EXPECT_EQ(text(), c.after);
    EXPECT_EQ(document()->textChanged, c.changed);
    EXPECT_FALSE(view()->caret().caretHidden);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

const TypedCase typedCases[] = {
    {{"x"}, false, "abx|c\n", true},
    {{"X"}, false, "abX|c\n", true},
    {{"space"}, false, "ab |c\n", true},
    // Escape cancels; its character is no text.
    {{"Escape"}, false, "ab|c\n", false},
    {{"Shift+Escape"}, false, "ab|c\n", false},
    {{"Escape", "x", "Escape"}, false, "abx|c\n", true},
    // Characters typed with Control held are no text, and no row or accelerator takes Ctrl+A.
    {{"Ctrl+a"}, false, "ab|c\n", false},
    {{"Ctrl+Shift+a"}, false, "ab|c\n", false},
    {{"Cyrillic_ef"}, false, "ab\xF4|c\n", true},
    {{"Cyrillic_YA"}, false, "ab\xDF|c\n", true},
    // A character the code page has no byte for is typed as a space.
    {{"dead_acute", "e"}, false, "ab |c\n", true},
    // Keypad keys that no row names type their characters.
    {{"KP_5"}, true, "ab5|c\n", true},
    {{"KP_0"}, true, "ab0|c\n", true},
    {{"KP_Decimal"}, true, "ab.|c\n", true},
    // Keys pressed with Alt are system keys: the table never sees them, nothing is typed.
    {{"Alt+Down"}, false, "ab|c\n", false},
    {{"Alt+x"}, false, "ab|c\n", false},
    // Accelerators of disabled commands take these keys: nothing moves, nothing is typed.
    {{"Alt+BackSpace"}, false, "ab|c\n", false},
    {{"Ctrl+z"}, false, "ab|c\n", false},
    {{"F6"}, false, "ab|c\n", false},
};

INSTANTIATE_TEST_SUITE_P(Characters, Typing, ::testing::ValuesIn(typedCases));

// Escape types nothing wherever the caret stands, and leaves the text unchanged; the next
// character is typed as ever.
struct EscapeCase {
    const char* before;
    const char* after; // after Escape, then "x"
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << '"' << c.before << '"';
}

class Escape : public Keys, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(Escape, TypesNothingAndChangesNothing) {
    setText(GetParam().before);
    document()->changesDropped();
    key("Escape");
    EXPECT_EQ(text(), GetParam().before);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_FALSE(view()->caret().caretHidden);
    key("x");
    EXPECT_EQ(text(), GetParam().after);
}

const EscapeCase escapeCases[] = {
    {"ab|c\n", "abx|c\n"},     // in a line
    {"abc|\n", "abcx|\n"},     // at its end
    {"abc~~|\n", "abc  x|\n"}, // past its end
    {"|abc\n", "x|abc\n"},     // at its start
    {"abc\n|", "abc\nx|\n"},   // on the end-of-text row
    {"|", "x|\n"},             // of an empty text
};

INSTANTIATE_TEST_SUITE_P(WhereverTheCaretIs, Escape, ::testing::ValuesIn(escapeCases));

// Only Escape's character is left out: other control characters that arrive as characters
// (from an input method, say) are typed as before.
// Halves of a character beyond U+FFFF that come alone are no character: a space each, told.
TEST_F(Keys, LoneHalvesOfACharacterAreTypedAsSpaces) {
    setText("ab|c\n");
    view()->SendMessage(WM_CHAR, 0xD83D, 1);
    view()->SendMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(text(), "ab x|c\n");
    EXPECT_EQ(messageText(), L"\xD83D has no byte in code page 1251: typed as a space");
    view()->SendMessage(WM_CHAR, 0xDE00, 1);
    EXPECT_EQ(text(), "ab x |c\n");
    EXPECT_EQ(messageText(), L"\xDE00 has no byte in code page 1251: typed as a space");
}

TEST_F(Keys, OtherControlCharactersAreStillTyped) {
    setText("ab|c\n");
    view()->SendMessage(WM_CHAR, 0x1C, 1);
    view()->SendMessage(WM_CHAR, 0x1B, 1);
    view()->SendMessage(WM_CHAR, 0x7F, 1);
    EXPECT_EQ(text(), "ab\x1C\x7F|c\n");
}

// A typed character as the bytes the text keeps it in: one byte of code page 1251, a space
// (and a word in the message pane naming the character) where that has none; in a UTF-8 file
// kept as its bytes, the character's UTF-8 bytes, each a column, so the file stays UTF-8.
struct CharacterCase {
    bool keptAsUtf8Bytes;
    std::wstring typed;
    const char* after;      // from "ab|c\n"
    const wchar_t* message; // the message pane afterwards; null: as it was
};

void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << (c.keptAsUtf8Bytes ? "UTF-8 bytes: " : "code page 1251: ") << c.after;
}

class TypedCharacters : public Keys, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(TypedCharacters, GoInAsTheBytesTheTextKeeps) {
    const CharacterCase& c = GetParam();
    setText("ab|c\n");
    document()->keptAsUtf8Bytes = c.keptAsUtf8Bytes;
    document()->changesDropped();
    const CString before = messageText();
    type(c.typed);
    EXPECT_EQ(text(), c.after);
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(messageText(), c.message ? CString(c.message) : before);
}

const CharacterCase characterCases[] = {
    {false, L"x\u0444", "abx\xF4|c\n", nullptr},
    {false, L"\u00E9", "ab |c\n", L"\u00E9 has no byte in code page 1251: typed as a space"},
    {false, L"caf\u00E9 \u2713", "abcaf   |c\n",
     L"\u2713 has no byte in code page 1251: typed as a space"},
    // Beyond U+FFFF: one space for the two halves (wide strings hold UTF-16 units).
    {false, L"\U0001F600", "ab |c\n",
     L"\xD83D\xDE00 has no byte in code page 1251: typed as a space"},
    {true, L"x", "abx|c\n", nullptr},
    {true, L"\u00E9", "ab\xC3\xA9|c\n", nullptr},
    {true, L"\u0444\u0432", "ab\xD1\x84\xD0\xB2|c\n", nullptr},
    {true, L"\u2713", "ab\xE2\x9C\x93|c\n", nullptr},
    {true, L"\U0001F600", "ab\xF0\x9F\x98\x80|c\n", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Characters, TypedCharacters, ::testing::ValuesIn(characterCases));

TEST_F(Keys, AnAutoRepeatedKeyActsOncePerKeyDown) {
    setText("a\nb\nc\nd\ne\n|f\n");
    key("Up", 3);
    EXPECT_EQ(view()->caret().caretRow, 1);
    key("x", 2);
    EXPECT_EQ(text(), "a\nxxx|b\nc\nd\ne\nf\n");
}

TEST_F(Keys, ControlOGoesOnToTheAcceleratorAndShowsTheOpenDialog) {
    setText("ab|c\n");
    TestDialogs::cancel();
    key("Ctrl+o");
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::FileOpen);
    EXPECT_EQ(TestDialogs::last().title, L"Open a file with plain text");
    EXPECT_EQ(text(), "ab|c\n");
}

TEST_F(Keys, ControlPGoesOnToTheAcceleratorAndShowsThePrintDialog) {
    setText("ab|c\n");
    TestDialogs::cancel();
    key("Ctrl+p");
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::Print);
    EXPECT_EQ(text(), "ab|c\n");
}

class TableFileCommands : public Keys, public ::testing::WithParamInterface<const char*> {
protected:
    ScratchFolder folder;
};

TEST_P(TableFileCommands, SaveWritesTheFileEvenWhileTheSaveCommandIsDisabled) {
    const std::wstring path = widePath(folder / "a.txt");
    document()->splitPath(path.c_str());
    setText("abc\n|");
    document()->changesDropped();
    key(std::string(GetParam()) + "s");
    EXPECT_EQ(readBytes(folder / "a.txt"), "abc\r\n");
    EXPECT_TRUE(document()->textSaved);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_P(TableFileCommands, NewEmptiesTheTextAtOnceWhenItIsUnchanged) {
    setText("abc\nd|e\n");
    document()->changesDropped();
    key(std::string(GetParam()) + "n");
    EXPECT_EQ(text(), "|");
    EXPECT_EQ(document()->GetTitle(), L"NoName");
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_P(TableFileCommands, QuitClosesTheFrameAtOnceWhenTheTextIsUnchanged) {
    document()->changesDropped();
    key(std::string(GetParam()) + "q");
    EXPECT_FALSE(frameOpen());
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutShift, TableFileCommands,
                         ::testing::Values("Ctrl+", "Ctrl+Shift+"),
                         [](const auto& info) { return info.index ? "CtrlShift" : "Ctrl"; });

} // namespace
