// Files in UTF-8 and in code page 1251 through the real program's routes: opened by the Open
// command and by the framework (the command line, the shell, a drop), then saved unchanged.
// A UTF-8 text is decoded into code page 1251 and written back in UTF-8; one that is no UTF-8
// text, or has a character code page 1251 lacks, keeps its bytes; a NUL that cut a line is
// told once the text is on the screen.

#include <gtest/gtest.h>

#include <string>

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
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Route::openCommand
                                                    ? "OpenCommand_"
                                                    : "Framework_") +
                                    std::get<1>(info.param).name;
                         });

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

} // namespace
