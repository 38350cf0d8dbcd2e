// The clipboard through Quill's commands, headless (the toolkit's own clipboard in the process):
// Copy takes the caret's line and a line end as Unicode. LANG=C: the text holds code page 1251
// bytes.

#include <filesystem>
#include <string>

#include "platform/framework/ids.h"
#include "platform/windows/clipboard.h"
#include "tests/app/quill_fixture.h"

namespace {

using Clipboard = EditorTest;

TEST_F(Clipboard, CopyPutsTheCaretsLineAndALineEndOnTheClipboardAsUnicode) {
    struct Case {
        const char* what;
        const char* text;
        std::wstring copied;
    };
    const Case cases[] = {
        {"a line", "one\nt|wo\nthree\n", L"two\n"},
        {"the caret past the line's end", "one\ntwo~~~|\n", L"two\n"},
        {"an empty line", "one\n|\nthree\n", L"\n"},
        // Ёлка, №, the euro sign and a non-breaking space, as drawing shows them.
        {"Cyrillic and the code page's signs", "|\xA8\xEB\xEA\xE0 \xB9 \x88\xA0!\n",
         L"\u0401\u043B\u043A\u0430 \u2116 \u20AC\u00A0!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.text);
        afx::setClipboardText(L"before");
        press("Ctrl+c");
        EXPECT_EQ(afx::clipboardText(), c.copied);
        // Nothing changed: neither the text nor the caret.
        EXPECT_EQ(text(), c.text);
        EXPECT_FALSE(document()->textChanged);
    }
}

TEST_F(Clipboard, CopyIsEnabledOnALineAndDisabledOnTheEndOfTextRow) {
    setText("one\n|");
    EXPECT_FALSE(commandEnabled(ID_EDIT_COPY));
    EXPECT_FALSE(buttonEnabled(ID_EDIT_COPY));
    afx::setClipboardText(L"kept");
    press("Ctrl+c");
    EXPECT_EQ(afx::clipboardText(), L"kept");
    press("Up");
    EXPECT_TRUE(commandEnabled(ID_EDIT_COPY));
    EXPECT_TRUE(buttonEnabled(ID_EDIT_COPY));
}

TEST_F(Clipboard, PasteFollowsTheReadersRulesAtTheCaret) {
    struct Case {
        const char* what;
        const char* before;
        std::wstring clipboard;
        const char* after;
    };
    const Case cases[] = {
        {"a word inside a line", "ab|cd\n", L"XY", "abXY|cd\n"},
        {"LF splits the line", "ab|cd\n", L"1\n2", "ab1\n2|cd\n"},
        {"CR LF splits it once", "ab|cd\n", L"1\r\n2", "ab1\n2|cd\n"},
        {"a lone CR splits it too", "ab|cd\n", L"1\r2\r", "ab1\n2\n|cd\n"},
        {"a whole line before the caret's", "one\n|two\n", L"new\n", "one\nnew\n|two\n"},
        {"on the end-of-text row", "one\n|", L"two\nthree\n", "one\ntwo\nthree\n|"},
        {"on the end-of-text row without a line end", "one\n|", L"two", "one\ntwo|\n"},
        {"past the line's end after spaces", "ab~~|\n", L"x", "ab  x|\n"},
        {"a tab to the next stop of 8 from the line's start", "abc|\n", L"\tx\n\ty",
         "abc     x\n        y|\n"},
        {"a tab at a stop goes a whole stop", "abcdefgh|\n", L"\tx", "abcdefgh        x|\n"},
        {"trailing blanks of every touched line trimmed", "ab|\n", L"x  \ny \t\n", "abx\ny\n|\n"},
        {"blanks before the caret's rest stay", "a|b\n", L"x  ", "ax  |b\n"},
        {"a NUL is a space", "|\n", std::wstring(L"a\0b", 3), "a b|\n"},
        // Ёлка from UTF-16, as typing converts it.
        {"Cyrillic", "|\n", L"\u0401\u043B\u043A\u0430", "\xA8\xEB\xEA\xE0|\n"},
        {"a character outside the code page is a space", "|\n", L"a\u2603b\U0001F600c", "a b c|\n"},
        {"an empty clipboard text", "ab|c\n", L"", "ab|c\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.before);
        afx::setClipboardText(c.clipboard);
        press("Ctrl+v");
        EXPECT_EQ(text(), c.after);
        // One step: one undo gives the text back as it was.
        press("Ctrl+z");
        EXPECT_EQ(text(), c.before);
    }
}

// A screen reader is told what a paste removed and inserted: applied in order to the text it
// read before, the changes make the text it reads after, the paste and its undo alike.
TEST_F(Clipboard, APasteIsAnnouncedAsTheTextItMakes) {
    TestDriver::listenAccessibility(true);
    setText("one\nab|cd\nthree\n");
    std::wstring told = TestDriver::readAccessible(view()).text;
    TestDriver::takeAccessibleEvents();
    auto follow = [&told] {
        for (const TestDriver::AccessibleEvent& e : TestDriver::takeAccessibleEvents()) {
            if (e.kind == "remove") {
                ASSERT_LE(std::size_t(e.offset) + e.text.size(), told.size());
                EXPECT_EQ(told.substr(std::size_t(e.offset), e.text.size()), e.text);
                told.erase(std::size_t(e.offset), e.text.size());
            } else if (e.kind == "insert") {
                ASSERT_LE(std::size_t(e.offset), told.size());
                told.insert(std::size_t(e.offset), e.text);
            }
        }
    };
    afx::setClipboardText(L"1\n\u041f\u0440\u0438\u0432\u0435\u0442\n2");
    press("Ctrl+v");
    follow();
    EXPECT_EQ(told, L"one\nab1\n\u041f\u0440\u0438\u0432\u0435\u0442\n2cd\nthree\n");
    EXPECT_EQ(told, TestDriver::readAccessible(view()).text);
    press("Ctrl+z");
    follow();
    EXPECT_EQ(told, L"one\nabcd\nthree\n");
    press("Ctrl+y");
    follow();
    EXPECT_EQ(told, TestDriver::readAccessible(view()).text);
    TestDriver::listenAccessibility(false);
}

TEST_F(Clipboard, CharactersTheCodePageLacksAreCountedInOneNotice) {
    setText("|\n");
    afx::setClipboardText(L"\u2603 and \u2603\nand \U0001F600");
    press("Ctrl+v");
    EXPECT_EQ(messageText(), L"3 characters that code page 1251 lacks were pasted as spaces.");
    afx::setClipboardText(L"\u2603");
    press("Ctrl+v");
    EXPECT_EQ(messageText(), L"1 character that code page 1251 lacks was pasted as a space.");
}

TEST_F(Clipboard, CutsInARowGatherTheirLinesAndOnePastePutsThemBack) {
    setText("a\n|b\nc\nd\ne\n");
    press("Ctrl+x");
    press("Ctrl+x");
    press("Ctrl+x");
    EXPECT_EQ(afx::clipboardText(), L"b\nc\nd\n");
    EXPECT_EQ(text(), "a\n|e\n");
    press("Down");
    press("Ctrl+v");
    EXPECT_EQ(text(), "a\ne\nb\nc\nd\n|");
    // A key between ends the run: the next cut starts a clipboard text of its own.
    press("Ctrl+Home");
    press("Ctrl+x");
    press("Down");
    press("Ctrl+x");
    EXPECT_EQ(afx::clipboardText(), L"b\n");
    EXPECT_EQ(text(), "e\n|c\nd\n");
    // So does a command: Find Next (F3 is its accelerator) between two cuts.
    setText("one\n|two\nthree\n");
    press("Up");
    press("Ctrl+x");
    press("F3"); // nothing searched yet: it opens the find dialog
    press("Escape");
    press("Ctrl+x");
    EXPECT_EQ(afx::clipboardText(), L"two\n");
}

TEST_F(Clipboard, CutAndPasteAreEnabledByTheirUpdateHandlers) {
    setText("one\n|");
    EXPECT_FALSE(commandEnabled(ID_EDIT_CUT));
    EXPECT_FALSE(buttonEnabled(ID_EDIT_CUT));
    afx::setClipboardText(L"x");
    EXPECT_TRUE(commandEnabled(ID_EDIT_PASTE));
    EXPECT_TRUE(buttonEnabled(ID_EDIT_PASTE));
    press("Up");
    EXPECT_TRUE(commandEnabled(ID_EDIT_CUT));
    EXPECT_TRUE(buttonEnabled(ID_EDIT_CUT));
}

TEST_F(Clipboard, TenMegabytesPasteAsOneStepAndSaveAsTheyCame) {
    std::wstring big;
    std::string bytes;
    for (int i = 0; big.size() < 10'000'000; ++i) {
        const std::string line = "line " + std::to_string(i) + " of a big pasted text";
        big += std::wstring(line.begin(), line.end()) + L"\r\n";
        bytes += line + "\r\n";
    }
    setText("|");
    afx::setClipboardText(big);
    press("Ctrl+v");
    EXPECT_EQ(document()->lines.count, 297386);
    // A new file: no question whether to replace one.
    const auto path = makeFile("pasted.txt", "");
    std::filesystem::remove(path);
    TestDialogs::choose(wide(path));
    press("Ctrl+s");
    // Saved through Save As with the dialog's answer: the bytes are the clipboard's.
    const std::string saved = bytesOf(path);
    EXPECT_EQ(saved.size(), bytes.size());
    EXPECT_TRUE(saved == bytes) << "the saved bytes differ from the clipboard's";
    press("Ctrl+z");
    EXPECT_EQ(document()->lines.count, 0);
}

} // namespace
