// File > Reopen with Encoding, headless under LANG=C (the lines are code page 1251 bytes): the
// text read again from its file in the encoding chosen, as one undo step, after the save query
// when it has unsaved changes; disabled for a text without a file.

#include "editor/app/resource_ids.h"
#include "editor/view/reopen_commands.h"
#include "editor/view/save_query_dlg.h"
#include "platform/windows/clipboard.h"
#include "tests/app/quill_fixture.h"

namespace {

const std::string privetKoi8 = "\xF0\xD2\xC9\xD7\xC5\xD4";
const std::string privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";

UINT reopenId(EncodingChoice choice) {
    for (const ReopenCommand& row : reopenCommands)
        if (row.choice == choice) return row.id;
    return 0;
}

using Reopen = QuillTest;

TEST_F(Reopen, AnUnchangedTextIsReadAgainInTheEncodingAsOneUndoStep) {
    const auto path = makeFile("reopen-koi8.txt", privetKoi8 + "\n");
    ASSERT_TRUE(start({wide(path)}));
    TestDriver::pump();
    ASSERT_EQ(text(), "|" + privetKoi8 + "\n"); // read as code page 1251 bytes
    ASSERT_TRUE(commandEnabled(reopenId(EncodingChoice::koi8r)));
    AfxRunCommand(*frame(), reopenId(EncodingChoice::koi8r));
    TestDriver::pump();
    EXPECT_EQ(text(), "|" + privet1251 + "\n");
    EXPECT_EQ(document()->encoding, TextEncoding::koi8r);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(document()->GetTitle(), wide(path) + L" (KOI8-R)");
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), L"KOI8-R LF");
    EXPECT_TRUE(dialogsShown().empty());
    // Undone, the text is its bytes again, in the encoding it was read in: saved, the file
    // keeps them. Redone, it is KOI8-R again, and saved as KOI8-R.
    press("Ctrl+z");
    EXPECT_EQ(text(), "|" + privetKoi8 + "\n");
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    EXPECT_EQ(document()->GetTitle(), wide(path));
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), L"CP1251 LF");
    press("Ctrl+s");
    EXPECT_EQ(bytesOf(path), privetKoi8 + "\n");
    press("Ctrl+y");
    EXPECT_EQ(text(), "|" + privet1251 + "\n");
    EXPECT_EQ(document()->encoding, TextEncoding::koi8r);
    EXPECT_EQ(document()->GetTitle(), wide(path) + L" (KOI8-R)");
    press("Ctrl+s");
    EXPECT_EQ(bytesOf(path), privetKoi8 + "\n");
    EXPECT_TRUE(dialogsShown().empty());
}

// A file another program changes is read again in the encoding the user chose for it, not
// found out afresh: KOI8-R chosen from the menu, UTF-16 without a mark from the command line.
TEST_F(Reopen, AFileAnotherProgramChangesIsReadAgainInTheEncodingChosen) {
    ::setenv("AFX_TEST_NO_FILE_WATCH", "1", 1);
    const auto koi8 = makeFile("changed-koi8.txt", privetKoi8 + "\n");
    ASSERT_TRUE(start({wide(koi8)}));
    TestDriver::pump();
    AfxRunCommand(*frame(), reopenId(EncodingChoice::koi8r));
    TestDriver::pump();
    makeFile("changed-koi8.txt", "\xED\xC9\xD2\n"); // "Мир"
    view()->reactToOutsideChange(afx::DiskChange::changed);
    TestDriver::pump();
    EXPECT_EQ(text(), "|\xCC\xE8\xF0\n");
    EXPECT_EQ(document()->encoding, TextEncoding::koi8r);
    stop();

    const auto utf16 = makeFile("changed-utf16.txt", std::string("a\0b\0\n\0", 6));
    ASSERT_TRUE(start({L"--encoding=utf-16", wide(utf16)}));
    TestDriver::pump();
    ASSERT_EQ(text(), "|ab\n");
    makeFile("changed-utf16.txt", std::string("c\0d\0e\0\n\0", 8));
    view()->reactToOutsideChange(afx::DiskChange::changed);
    TestDriver::pump();
    EXPECT_EQ(text(), "|cde\n");
    EXPECT_EQ(document()->encoding, TextEncoding::utf16leWithoutMark);
    ::unsetenv("AFX_TEST_NO_FILE_WATCH");
}

// UTF-16 that code page 1251 cannot show (an arrow), or a file read as UTF-16 that is not, is no
// text to keep as its bytes: the Open command and Reopen with Encoding say so and leave the
// text as it was.
TEST_F(Reopen, UTF16ThatCannotBeShownIsNotOpenedAndTheTextStays) {
    const auto before = makeFile("before.txt", "kept\n");
    const auto arrow = makeFile("arrow.txt", std::string("\xFF\xFEx\0\x92\x21\n\0", 8));
    ASSERT_TRUE(start({wide(before)}));
    TestDriver::pump();
    TestDialogs::choose(wide(arrow));
    TestDialogs::press(IDOK);
    AfxRunCommand(*frame(), ID_FILE_OPEN);
    TestDriver::pump();
    EXPECT_EQ(text(), "|kept\n");
    EXPECT_EQ(document()->pathName, wide(before));
    const std::vector<std::wstring> shown = dialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find(L"it is UTF-16 with a character code page 1251 lacks"),
              std::wstring::npos)
        << shown[1];

    // Read again as asked, it is said where a failed read again is said: the message pane.
    TestDialogs::reset();
    AfxRunCommand(*frame(), reopenId(EncodingChoice::utf16));
    TestDriver::pump();
    EXPECT_EQ(text(), "|kept\n");
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    EXPECT_TRUE(dialogsShown().empty());
    EXPECT_NE(messageText().find(L"Could not reload " + wide(before) + L": it is UTF-16"),
              std::wstring::npos)
        << messageText();
}

// Pasted into a file kept as its own bytes, characters go in as that file's bytes, as typed ones
// do: CP866 bytes into a CP866 file, UTF-8 bytes into a UTF-8 file.
TEST_F(Reopen, APasteIntoAFileKeptAsItsBytesGoesInAsItsBytes) {
    const auto cp866 = makeFile("paste-866.txt", "\xB0\n"); // the shade, which 1251 lacks
    ASSERT_TRUE(start({wide(cp866)}));
    TestDriver::pump();
    TestDialogs::press(IDOK); // the notice of the shade
    AfxRunCommand(*frame(), reopenId(EncodingChoice::cp866));
    TestDriver::pump();
    afx::setClipboardText(L"\u0436\t\u0451");
    press("Ctrl+v");
    press("Ctrl+s");
    EXPECT_EQ(bytesOf(cp866), "\xA6       \xF1\xB0\n");
    stop();

    const auto utf8 = makeFile("paste-utf8.txt", "\xE2\x9C\x93\n"); // ✓, which 1251 lacks
    ASSERT_TRUE(start({L"--encoding=utf-8", wide(utf8)}));          // its notice is left unanswered
    TestDriver::pump();
    ASSERT_TRUE(document()->keptAsUtf8Bytes);
    afx::setClipboardText(L"\u0436\t!");
    press("Ctrl+v");
    press("Ctrl+s");
    // ж takes its two bytes and two columns; the tab goes on to the stop at column 8.
    EXPECT_EQ(bytesOf(utf8), "\xD0\xB6      !\xE2\x9C\x93\n");
}

// What a screen reader reads is the Unicode text, whatever code page the file was in: each line
// followed by "\n".
TEST_F(Reopen, AScreenReaderReadsTheUnicodeTextOfEveryCodePage) {
    struct File {
        EncodingChoice choice;
        std::string bytes;
    };
    const File files[] = {
        {EncodingChoice::koi8r, privetKoi8},
        {EncodingChoice::cp866, "\x8F\xE0\xA8\xA2\xA5\xE2"},
        {EncodingChoice::iso88595, "\xBF\xE0\xD8\xD2\xD5\xE2"},
        {EncodingChoice::utf16,
         std::string("\xFF\xFE\x1F\x04\x40\x04\x38\x04\x32\x04\x35\x04\x42\x04", 14)},
    };
    ASSERT_TRUE(start());
    TestDriver::listenAccessibility(true);
    int n = 0;
    for (const File& file : files) {
        const auto path =
            makeFile("read-aloud-" + std::to_string(++n) + ".txt",
                     file.bytes + std::string("\n\0", 1 + (file.choice == EncodingChoice::utf16)));
        ASSERT_NE(app->OpenDocumentFile(wide(path).c_str()), nullptr);
        TestDriver::pump();
        AfxRunCommand(*frame(), reopenId(file.choice));
        TestDriver::pump();
        EXPECT_EQ(TestDriver::readAccessible(view()).text,
                  L"\x041F\x0440\x0438\x0432\x0435\x0442\n")
            << int(file.choice);
        TestDriver::pump();
    }
    TestDriver::listenAccessibility(false);
}

// The save query's answers: Yes saves, then reads the saved file; No reads the file, the changes
// dropped; Cancel leaves everything. The caret keeps its line and column.
struct Answer {
    const char* name;
    int button;
    std::string fileAfter;
    std::string textAfter;
    bool changedAfter;
};

TEST_F(Reopen, UnsavedChangesAreAskedAboutFirst) {
    const Answer answers[] = {
        {"yes", IDOK, "x" + privetKoi8 + "\n", "x|" + privet1251 + "\n", false},
        {"no", CSaveQueryDlg::IDNOSAVE, privetKoi8 + "\n", "\xCF|" + privet1251.substr(1) + "\n",
         false},
        {"cancel", IDCANCEL, privetKoi8 + "\n", "x|" + privetKoi8 + "\n", true},
    };
    for (const Answer& answer : answers) {
        const auto path =
            makeFile(std::string("reopen-") + answer.name + ".txt", privetKoi8 + "\n");
        ASSERT_TRUE(start({wide(path)}));
        TestDriver::pump();
        type(L"x");
        ASSERT_TRUE(document()->textChanged);
        TestDialogs::press(answer.button);
        AfxRunCommand(*frame(), reopenId(EncodingChoice::koi8r));
        TestDriver::pump();
        EXPECT_EQ(bytesOf(path), answer.fileAfter) << answer.name;
        EXPECT_EQ(text(), answer.textAfter) << answer.name;
        EXPECT_EQ(document()->textChanged, answer.changedAfter) << answer.name;
        EXPECT_TRUE(TestDialogs::allAnswered()) << answer.name;
        stop();
        TestDialogs::reset();
    }
}

TEST_F(Reopen, AFileWithACharacterCodePage1251LacksIsKeptAsItsBytesTypedIntoInItsCodePage) {
    const auto path = makeFile("reopen-box.txt", "\xB0\n");
    ASSERT_TRUE(start({wide(path)}));
    TestDriver::pump();
    AfxRunCommand(*frame(), reopenId(EncodingChoice::cp866));
    TestDriver::pump();
    EXPECT_EQ(text(), "|\xB0\n");
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    const std::vector<std::wstring> shown = dialogsShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(L"This text is written in CP866, but line 1 holds"), std::wstring::npos)
        << shown[0];
    // What is typed goes in as CP866 bytes, so that the file stays CP866.
    type(L"\x0436");
    press("Ctrl+s");
    EXPECT_EQ(bytesOf(path), "\xA6\xB0\n");
}

TEST_F(Reopen, ATextWithoutAFileHasNothingToReadAgain) {
    ASSERT_TRUE(start());
    for (const ReopenCommand& row : reopenCommands)
        EXPECT_FALSE(commandEnabled(row.id)) << row.id;
}

} // namespace
