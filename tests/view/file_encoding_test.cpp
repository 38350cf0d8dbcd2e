// Files in UTF-8 and in code page 1251 through the real program's routes: opened by the Open
// command and by the framework (the command line, the shell, a drop), then saved unchanged.
// A UTF-8 text is decoded into code page 1251 and written back in UTF-8; one that is no UTF-8
// text, or has a character code page 1251 lacks, keeps its bytes; a NUL that cut a line is
// told once the text is on the screen.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <tuple>
#include <vector>

#include "editor/view/reopen_commands.h"
#include "platform/framework/app.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string privetUtf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";
const std::string privet1251 = "\xCF\xF0\xE8\xE2\xE5\xF2";
const std::string mark = "\xEF\xBB\xBF";
const std::string checkMark = "\xE2\x9C\x93";

struct FileRow {
    const char* name;
    std::string file;
    std::string text; // the lines as code page 1251 bytes, the caret at the start
    TextEncoding encoding;
    const wchar_t* notice; // a part of the message shown after the load; null: none
    std::string saved;     // what Save writes without an edit
};

const FileRow fileRows[] = {
    {"AsciiOnly", "abc\r\ndef\n", "|abc\ndef\n", TextEncoding::cp1251, nullptr, "abc\r\ndef\r\n"},
    {"Cp1251Russian", privet1251 + " \xE8 \xB8\r\n", "|" + privet1251 + " \xE8 \xB8\n",
     TextEncoding::cp1251, nullptr, privet1251 + " \xE8 \xB8\r\n"},
    {"Utf8RussianWithLF", privetUtf8 + ", \xD1\x91\xD0\xB6\n" + "\xE2\x84\x96 1\n",
     "|" + privet1251 + ", \xB8\xE6\n\xB9 1\n", TextEncoding::utf8, nullptr,
     privetUtf8 + ", \xD1\x91\xD0\xB6\n\xE2\x84\x96 1\n"},
    {"Utf8RussianWithMarkAndCRLF", mark + privetUtf8 + "\r\n", "|" + privet1251 + "\n",
     TextEncoding::utf8WithMark, nullptr, mark + privetUtf8 + "\r\n"},
    {"Utf8WithACharacterOutsideCp1251", "one\n" + privetUtf8 + " " + checkMark + "\r\n",
     "|one\n" + privetUtf8 + " " + checkMark + "\n", TextEncoding::cp1251,
     L"line 2 holds a character that code page 1251 lacks",
     "one\r\n" + privetUtf8 + " " + checkMark + "\r\n"},
    {"InvalidUtf8InTheMiddle", privetUtf8 + "\n\xFF\n" + privetUtf8 + "\n",
     "|" + privetUtf8 + "\n\xFF\n" + privetUtf8 + "\n", TextEncoding::cp1251, nullptr,
     privetUtf8 + "\n\xFF\n" + privetUtf8 + "\n"},
    {"MarkThenInvalid", mark + "a\xFF\n", "|" + mark + "a\xFF\n", TextEncoding::cp1251,
     L"This text is not valid UTF-8", mark + "a\xFF\n"},
    {"OverlongForm", privetUtf8 + "\xC0\xAF\n", "|" + privetUtf8 + "\xC0\xAF\n",
     TextEncoding::cp1251, nullptr, privetUtf8 + "\xC0\xAF\n"},
    {"SurrogateForm", privetUtf8 + "\xED\xA0\x80\n", "|" + privetUtf8 + "\xED\xA0\x80\n",
     TextEncoding::cp1251, nullptr, privetUtf8 + "\xED\xA0\x80\n"},
    {"SequenceSplitAtTheReadersBlock", std::string(64 * 1024 - 1, 'a') + "\xD0\x96\n",
     "|" + std::string(64 * 1024 - 1, 'a') + "\xC6\n", TextEncoding::utf8, nullptr,
     std::string(64 * 1024 - 1, 'a') + "\xD0\x96\n"},
    // Columns count characters: the tab after two letters is six blanks, not four.
    {"TabsAndTrailingBlanksInUtf8", "\xD0\x96\xD0\xB6\tx  \t\n", "|\xC6\xE6      x\n",
     TextEncoding::utf8, L"Line 1 holds a tab", "\xD0\x96\xD0\xB6      x\n"},
    {"NulInTheFirstLine", std::string("ab\0cd\nef\n", 9), "|ab\nef\n", TextEncoding::cp1251,
     L"Line 1 holds a NUL byte", "ab\nef\n"},
    {"NulInAMiddleLineOfUtf8", "a\n" + privetUtf8 + std::string("\0x\nc\n", 5),
     "|a\n" + privet1251 + "\nc\n", TextEncoding::utf8, L"Line 2 holds a NUL byte",
     "a\n" + privetUtf8 + "\nc\n"},
    {"NulInTheLastLine", std::string("a\nb\nc\0d", 7), "|a\nb\nc\n", TextEncoding::cp1251,
     L"Line 3 holds a NUL byte", "a\nb\nc\n"},
};

enum class Route { openCommand, framework };

// A case's name: the route, then the row's name.
template <class Row>
std::string routeAndRowName(const ::testing::TestParamInfo<std::tuple<Route, Row>>& info) {
    return std::string(std::get<0>(info.param) == Route::openCommand ? "OpenCommand_"
                                                                     : "Framework_") +
           std::get<1>(info.param).name;
}

class EncodedFiles : public EditorTest,
                     public ::testing::WithParamInterface<std::tuple<Route, FileRow>> {
protected:
    void open(Route route, const fs::path& file) {
        TestDialogs::reset();
        // The notice, if any, is a message box: answered whether it comes or not.
        if (route == Route::openCommand) {
            TestDialogs::choose(wide(file));
            TestDialogs::press(IDOK);
            view()->OnFileOpen();
        } else {
            TestDialogs::press(IDOK);
            ASSERT_NE(app->OpenDocumentFile(wide(file).c_str()), nullptr);
        }
        TestDriver::pump();
    }
    // The messages shown after the load.
    std::vector<std::wstring> messages() const {
        std::vector<std::wstring> texts;
        for (const TestDialogs::Shown& shown : TestDialogs::shown())
            if (shown.kind == TestDialogs::Shown::MessageBox) texts.push_back(shown.text);
        return texts;
    }
    ScratchFolder folder;
};

TEST_P(EncodedFiles, OpenAndSaveUnchangedGiveTheTextAndTheBytesOfItsEncoding) {
    const auto& [route, row] = GetParam();
    const fs::path file = folder / "text.txt";
    writeBytes(file, row.file);
    open(route, file);
    EXPECT_EQ(text(), row.text);
    EXPECT_EQ(document()->encoding, row.encoding);
    const std::vector<std::wstring> shown = messages();
    if (row.notice) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(row.notice), std::wstring::npos) << shown[0];
    } else {
        EXPECT_TRUE(shown.empty()) << shown[0];
    }
    // The encoding shows in the title; a code page 1251 text is titled with its path alone.
    const std::wstring path = wide(file);
    EXPECT_EQ(document()->GetTitle(), row.encoding == TextEncoding::cp1251 ? path
                                      : row.encoding == TextEncoding::utf8WithMark
                                          ? path + L" (UTF-8 with BOM)"
                                          : path + L" (UTF-8)");
    // Told once: opening nothing new shows nothing again.
    TestDialogs::reset();
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);

    view()->OnFileSave();
    EXPECT_EQ(readBytes(file), row.saved);
    // The framework's own save (through Serialize) writes the same bytes.
    ASSERT_TRUE(document()->OnSaveDocument(wide(folder / "framework.txt").c_str()));
    EXPECT_EQ(readBytes(folder / "framework.txt"), row.saved);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, EncodedFiles,
                         ::testing::Combine(::testing::Values(Route::openCommand, Route::framework),
                                            ::testing::ValuesIn(fileRows)),
                         routeAndRowName<FileRow>);

// The Open command's stream ends at the first byte 26 and the notice names its line and the
// bytes left unread; the framework's route reads a 26 as any other byte and tells nothing.
struct CtrlZRow {
    const char* name;
    std::string file;
    std::string openText;
    std::vector<const wchar_t*> notices; // parts of the one message after the Open command
    std::string frameworkText;
};

const std::string z(1, '\x1A');

const CtrlZRow ctrlZRows[] = {
    {"InTheFirstLine",
     "ab" + z + "cd\r\nef\r\n",
     "|ab\n",
     {L"Line 1 holds a byte 26 (Control+Z), where the Open command stops reading a file: the "
      L"last 9 bytes of the file, from that byte on, were not read. Save would write the text "
      L"without them."},
     "|ab" + z + "cd\nef\n"},
    {"AloneAfterTheLastLineEnd",
     "ab\n" + z,
     "|ab\n",
     {L"Line 2 holds a byte 26 (Control+Z), where the Open command stops reading a file: that "
      L"byte, the last of the file, was not read. Save would write the text without it."},
     "|ab\n" + z + "\n"},
    {"InAUtf8Text",
     "a\n" + privetUtf8 + z + "\xD0\x96\n",
     "|a\n" + privet1251 + "\n",
     {L"Line 2 holds a byte 26", L"the last 4 bytes of the file"},
     "|a\n" + privet1251 + z + "\xC6\n"},
    {"AfterBytesThatAreNoUtf8",
     privetUtf8 + "\n\xE9\n" + z + "tail",
     "|" + privetUtf8 + "\n\xE9\n",
     {L"Line 3 holds a byte 26", L"the last 5 bytes of the file"},
     "|" + privetUtf8 + "\n\xE9\n" + z + "tail\n"},
    {"InAUtf8TextThatDoesNotFit",
     "\xD0\x96\n\xE2\x9C\x93" + z + "x\n",
     "|\xD0\x96\n\xE2\x9C\x93\n",
     {L"but line 2 holds a character that code page 1251 lacks", L"Line 2 holds a byte 26",
      L"the last 3 bytes of the file"},
     "|\xD0\x96\n\xE2\x9C\x93" + z + "x\n"},
    {"InALineANulCut",
     std::string("a\0b", 3) + z + "c\nd\n",
     "|a\n",
     {L"Line 1 holds a NUL byte", L"Line 1 holds a byte 26", L"the last 5 bytes of the file"},
     "|a\nd\n"},
};

class CtrlZFiles : public EditorTest, public ::testing::WithParamInterface<CtrlZRow> {
protected:
    ScratchFolder folder;
};

TEST_P(CtrlZFiles, TheOpenCommandStopsAtIt_AndTellsWhereAndHowMuch_TheFrameworkReadsIt) {
    const CtrlZRow& row = GetParam();
    const fs::path file = folder / "text.txt";
    writeBytes(file, row.file);

    TestDialogs::reset();
    TestDialogs::choose(wide(file));
    TestDialogs::press(IDOK);
    view()->OnFileOpen();
    TestDriver::pump();
    EXPECT_EQ(text(), row.openText);
    std::vector<std::wstring> shown;
    for (const TestDialogs::Shown& box : TestDialogs::shown())
        if (box.kind == TestDialogs::Shown::MessageBox) shown.push_back(box.text);
    ASSERT_EQ(shown.size(), 1u);
    for (const wchar_t* notice : row.notices)
        EXPECT_NE(shown[0].find(notice), std::wstring::npos) << shown[0];

    TestDialogs::reset();
    TestDialogs::press(IDOK); // a NUL's notice, where the row has one
    ASSERT_NE(app->OpenDocumentFile(wide(file).c_str()), nullptr);
    TestDriver::pump();
    EXPECT_EQ(text(), row.frameworkText);
    for (const TestDialogs::Shown& box : TestDialogs::shown())
        EXPECT_EQ(box.text.find(L"byte 26"), std::wstring::npos) << box.text;
}

INSTANTIATE_TEST_SUITE_P(Files, CtrlZFiles, ::testing::ValuesIn(ctrlZRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A file the user may not write shows "read-only" after its path from the start, beside its
// encoding, on both routes that open it; a Save As to a file of the user's own drops it.
struct ReadOnlyRow {
    const char* name;
    std::string bytes;
    mode_t mode;
    const wchar_t* words; // in brackets after the path; null: none
};

const ReadOnlyRow readOnlyRows[] = {
    {"Writable", "abc\r\n", 0644, nullptr},
    {"ReadOnly", "abc\r\n", 0444, L" (read-only)"},
    {"ReadOnlyUtf8", privetUtf8 + "\r\n", 0440, L" (UTF-8, read-only)"},
    {"WritableUtf8", privetUtf8 + "\r\n", 0600, L" (UTF-8)"},
};

class ReadOnlyFiles : public EditorTest,
                      public ::testing::WithParamInterface<std::tuple<Route, ReadOnlyRow>> {
protected:
    ScratchFolder folder;
};

TEST_P(ReadOnlyFiles, ShowReadOnlyInTheTitleFromTheStart) {
    const auto& [route, row] = GetParam();
    const fs::path file = folder / "text.txt";
    writeBytes(file, row.bytes);
    ASSERT_EQ(::chmod(file.c_str(), row.mode), 0);
    const PermissionChecksOn asUser; // root would write any file
    TestDialogs::reset();
    if (route == Route::openCommand) {
        TestDialogs::choose(wide(file));
        view()->OnFileOpen();
    } else {
        ASSERT_NE(app->OpenDocumentFile(wide(file).c_str()), nullptr);
    }
    TestDriver::pump();
    const std::wstring title = wide(file) + (row.words ? row.words : L"");
    EXPECT_EQ(document()->GetTitle(), title);
    EXPECT_EQ(frame()->GetWindowText().find(title), 0u) << frame()->GetWindowText();

    TestDialogs::chooseOfType(wide(folder / "mine.txt"), 1);
    view()->OnFileSaveAs();
    EXPECT_EQ(document()->GetTitle(), wide(folder / "mine.txt"));
    EXPECT_TRUE(TestDialogs::allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyFiles,
                         ::testing::Combine(::testing::Values(Route::openCommand, Route::framework),
                                            ::testing::ValuesIn(readOnlyRows)),
                         routeAndRowName<ReadOnlyRow>);

// A file of these bytes in the folder, opened by the Open command.
class EncodedFile : public EditorTest {
protected:
    fs::path open(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        writeBytes(file, bytes);
        TestDialogs::choose(wide(file));
        view()->OnFileOpen();
        TestDriver::pump();
        return file;
    }
    ScratchFolder folder;
};

// Russian typed into a UTF-8 text is saved in UTF-8, beside the lines that were there.
TEST_F(EncodedFile, RussianTypedIntoAUtf8TextIsSavedInUtf8) {
    const fs::path file = open("notes.txt", privetUtf8 + "\n");
    ASSERT_EQ(document()->encoding, TextEncoding::utf8);
    key("Down");
    type(L"\x043C\x0438\x0440 \x2116");
    view()->OnFileSave();
    // The file's LF line ends stay.
    EXPECT_EQ(readBytes(file), privetUtf8 + "\n\xD0\xBC\xD0\xB8\xD1\x80 \xE2\x84\x96\n");
}

// Save As in UTF-8 of a code page 1251 file, and Save As in code page 1251 of that, give the
// original bytes back; the type of file shown first is the text's own encoding.
TEST_F(EncodedFile, SaveAsInUtf8AndBackGivesTheOriginalBytes) {
    const std::string original = privet1251 + ", \xB8\xE6 \x88 \x98\r\n\r\n\xB9 2\r\n";
    open("old.txt", original);

    TestDialogs::chooseOfType(wide(folder / "new.txt"), 2);
    view()->OnFileSaveAs();
    EXPECT_EQ(TestDialogs::last().filterIndex, 1u);
    EXPECT_EQ(document()->encoding, TextEncoding::utf8);
    EXPECT_EQ(document()->GetTitle(), wide(folder / "new.txt") + L" (UTF-8)");
    EXPECT_EQ(readBytes(folder / "new.txt"),
              privetUtf8 + ", \xD1\x91\xD0\xB6 \xE2\x82\xAC \xC2\x98\r\n\r\n\xE2\x84\x96 2\r\n");

    TestDialogs::choose(wide(folder / "new.txt"));
    view()->OnFileOpen();
    EXPECT_EQ(document()->encoding, TextEncoding::utf8);
    TestDialogs::chooseOfType(wide(folder / "back.txt"), 1);
    view()->OnFileSaveAs();
    EXPECT_EQ(TestDialogs::last().filterIndex, 2u);
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    EXPECT_EQ(readBytes(folder / "back.txt"), original);
    EXPECT_EQ(document()->GetTitle(), wide(folder / "back.txt"));
    EXPECT_TRUE(TestDialogs::allAnswered());
}

// The emergency copy of a UTF-8 text is what Save would write: UTF-8.
TEST_F(EncodedFile, TheEmergencyCopyOfAUtf8TextIsUtf8) {
    const fs::path file = open("kept.txt", privetUtf8 + "\n");
    key("End");
    type(L"!\x0436");
    app->SaveEmergencyCopy();
    EXPECT_EQ(readBytes(folder / "kept.txt.save"), privetUtf8 + "!\xD0\xB6\n");
    EXPECT_EQ(readBytes(file), privetUtf8 + "\n");
}

// A text holding a character its encoding lacks (№ in KOI8-R) still leaves its emergency copy,
// in UTF-8, which holds every character; Save would refuse it, the copy must not.
TEST_F(EncodedFile, TheEmergencyCopyOfATextItsEncodingCannotHoldIsUtf8) {
    const fs::path file = open("koi8.txt", "\xF0\xD2\xC9\xD7\xC5\xD4\n");
    UINT koi8r = 0;
    for (const ReopenCommand& row : reopenCommands)
        if (row.choice == EncodingChoice::koi8r) koi8r = row.id;
    ASSERT_TRUE(view()->reopenCommand(koi8r, nullptr));
    TestDriver::pump();
    ASSERT_EQ(document()->encoding, TextEncoding::koi8r);
    key("End");
    type(L"\x2116");
    app->SaveEmergencyCopy();
    EXPECT_EQ(readBytes(folder / "koi8.txt.save"), privetUtf8 + "\xE2\x84\x96\n");
    EXPECT_EQ(readBytes(file), "\xF0\xD2\xC9\xD7\xC5\xD4\n");
}

// A new text is code page 1251 whatever the text before it was.
TEST_F(EncodedFile, ANewTextIsCodePage1251Again) {
    open("u.txt", mark + privetUtf8);
    ASSERT_EQ(document()->encoding, TextEncoding::utf8WithMark);
    view()->OnFileNew();
    EXPECT_EQ(document()->encoding, TextEncoding::cp1251);
    setText("\xE6|\n");
    TestDialogs::choose(wide(folder / "n.txt"));
    view()->OnFileSave();
    EXPECT_EQ(readBytes(folder / "n.txt"), "\xE6\r\n");
}

// A UTF-8 file with a character code page 1251 lacks, opened by the Open command; the notice
// that it is kept as its bytes is answered.
class KeptUtf8File : public EncodedFile {
protected:
    fs::path openKept(const std::string& name, const std::string& bytes) {
        const fs::path file = folder / name;
        writeBytes(file, bytes);
        TestDialogs::choose(wide(file));
        TestDialogs::press(IDOK);
        view()->OnFileOpen();
        TestDriver::pump();
        return file;
    }
};

// A UTF-8 file with a character code page 1251 lacks is kept as its bytes: what is typed goes
// in as UTF-8 bytes (Russian, accented Latin, beyond U+FFFF alike), so the file Save writes is
// still UTF-8, and opening it again gives the same bytes.
TEST_F(KeptUtf8File, TypedGoesInAsUtf8) {
    // CR LF line ends, which Save keeps.
    const fs::path file = openKept("kept.txt", "one " + checkMark + "\r\n");
    ASSERT_TRUE(document()->keptAsUtf8Bytes);
    key("End");
    type(L" \x0444\x00E9\U0001F600");
    view()->OnFileSave();
    const std::string expected = "one " + checkMark + " \xD1\x84\xC3\xA9\xF0\x9F\x98\x80\r\n";
    EXPECT_EQ(readBytes(file), expected);
    // Nothing was typed as a space.
    EXPECT_EQ(messageText().find(L"typed as a space"), CString::npos);
    openKept("kept.txt", expected);
    EXPECT_TRUE(document()->keptAsUtf8Bytes);
    view()->OnFileSave();
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_TRUE(TestDialogs::allAnswered());
}

// Save As in UTF-8 of such a text would encode its bytes a second time: Quill asks first. Yes
// writes the bytes as they are, No encodes them again, Cancel writes nothing.
struct EncodeAgainCase {
    int answer;
    const char* saved; // null: no file
    bool keptAfter;
};

class SaveAsUtf8OfKeptBytes : public KeptUtf8File,
                              public ::testing::WithParamInterface<EncodeAgainCase> {};

TEST_P(SaveAsUtf8OfKeptBytes, AsksFirst) {
    openKept("kept.txt", "\xC3\xA9 " + checkMark + "\n");
    const fs::path target = folder / "as.txt";
    TestDialogs::chooseOfType(wide(target), 2);
    TestDialogs::press(GetParam().answer);
    view()->OnFileSaveAs();
    const TestDialogs::Shown asked = TestDialogs::last();
    EXPECT_EQ(asked.kind, TestDialogs::Shown::MessageBox);
    EXPECT_NE(asked.text.find(L"encoded a second time"), std::wstring::npos) << asked.text;
    if (GetParam().saved)
        EXPECT_EQ(readBytes(target), GetParam().saved);
    else
        EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(document()->keptAsUtf8Bytes, GetParam().keptAfter);
    EXPECT_TRUE(TestDialogs::allAnswered());
}

const EncodeAgainCase encodeAgainCases[] = {
    {IDYES, "\xC3\xA9 \xE2\x9C\x93\r\n", true},
    {IDNO, "\xD0\x93\xC2\xA9 \xD0\xB2\xD1\x9A\xE2\x80\x9C\r\n", false},
    {IDCANCEL, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(EachAnswer, SaveAsUtf8OfKeptBytes, ::testing::ValuesIn(encodeAgainCases));

// A new text is code page 1251 again: a character it lacks is a space, and that is told.
TEST_F(KeptUtf8File, ThenANewTextTypesCodePage1251Again) {
    openKept("kept.txt", checkMark + "\n");
    view()->OnFileNew();
    EXPECT_FALSE(document()->keptAsUtf8Bytes);
    type(L"\x00E9");
    EXPECT_EQ(text(), "~|\n"); // the space at the line's end is trimmed
    EXPECT_EQ(messageText(), L"\x00E9 has no byte in code page 1251: typed as a space");
}

} // namespace
