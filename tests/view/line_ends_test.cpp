// A file's line ends through the real program: a file whose every line end is an LF alone is
// written with LF by Save, by Save As (unless another type of file is chosen) and by the
// emergency copy; every other file with CR LF. The status bar names the encoding and the line
// ends. Run in the C locale (the test binaries' own), where a text of ASCII only is code page
// 1251.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/resource_ids.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

namespace fs = std::filesystem;

struct EndsRow {
    const char* name;
    std::string file;
    std::vector<std::string> lines; // as read, code page 1251 bytes
    LineEnds ends;                  // what Save writes after each line
};

// Each file starts with a code page 1251 letter, so that the UTF-8 types change its bytes.
const EndsRow endsRows[] = {
    {"LfOnly", "\xE6 a\nb\n\nc\n", {"\xE6 a", "b", "", "c"}, LineEnds::lf},
    {"CrLfOnly", "\xE6 a\r\nb\r\n", {"\xE6 a", "b"}, LineEnds::crlf},
    {"MixedCrLfFirst", "\xE6 a\r\nb\nc\n", {"\xE6 a", "b", "c"}, LineEnds::crlf},
    {"MixedLfFirst", "\xE6 a\nb\nc\r\n", {"\xE6 a", "b", "c"}, LineEnds::crlf},
    {"LoneCrInALine", "\xE6 a\rb\nc\n", {"\xE6 a\rb", "c"}, LineEnds::crlf},
    {"LoneCrAtTheEnd", "\xE6 a\nb\r", {"\xE6 a", "b"}, LineEnds::crlf},
    {"LfButNoFinalLineEnd", "\xE6 a\nb", {"\xE6 a", "b"}, LineEnds::lf},
    {"NoLineEndAtAll", "\xE6 a", {"\xE6 a"}, LineEnds::crlf},
    {"CrAfterANul", std::string("\xE6 a\0\r\nb\n", 8), {"\xE6 a", "b"}, LineEnds::crlf},
    {"Empty", "", {}, LineEnds::crlf},
};

std::string joined(const std::vector<std::string>& lines, LineEnds ends, bool utf8 = false) {
    std::string bytes;
    for (const std::string& line : lines) {
        for (char c : line)
            bytes += c == '\xE6' && utf8 ? std::string("\xD0\xB6") : std::string(1, c);
        bytes += ends == LineEnds::lf ? "\n" : "\r\n";
    }
    return bytes;
}

class LineEndFiles : public EditorTest, public ::testing::WithParamInterface<EndsRow> {
protected:
    fs::path open(const std::string& bytes) {
        const fs::path file = folder / "text.txt";
        writeBytes(file, bytes);
        TestDialogs::reset();
        TestDialogs::choose(wide(file));
        TestDialogs::press(IDOK); // a notice, if one comes
        view()->OnFileOpen();
        TestDriver::pump();
        TestDialogs::reset();
        return file;
    }
    ScratchFolder folder;
};

TEST_P(LineEndFiles, SaveKeepsTheFilesLineEndsAndThePaneNamesThem) {
    const EndsRow& row = GetParam();
    const fs::path file = open(row.file);
    EXPECT_EQ(document()->lineEnds, row.ends);
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), row.ends == LineEnds::lf ? L"CP1251 LF" : L"CP1251 CR LF");
    view()->OnFileSave();
    EXPECT_EQ(readBytes(file), joined(row.lines, row.ends));
    // The framework's own save writes the same.
    ASSERT_TRUE(document()->OnSaveDocument(wide(folder / "framework.txt").c_str()));
    EXPECT_EQ(readBytes(folder / "framework.txt"), joined(row.lines, row.ends));
}

TEST_P(LineEndFiles, SaveAsOffersTheTextsOwnTypeAndWritesTheOneChosen) {
    const EndsRow& row = GetParam();
    struct Type {
        DWORD index;
        bool utf8;
        LineEnds ends;
        const wchar_t* pane;
    };
    const Type types[] = {
        {1, false, LineEnds::crlf, L"CP1251 CR LF"},
        {2, true, LineEnds::crlf, L"UTF-8 CR LF"},
        {3, false, LineEnds::lf, L"CP1251 LF"},
        {4, true, LineEnds::lf, L"UTF-8 LF"},
    };
    open(row.file);
    DWORD own = row.ends == LineEnds::lf ? 3 : 1;
    for (const Type& type : types) {
        const fs::path target = folder / ("as" + std::to_string(type.index) + ".txt");
        TestDialogs::chooseOfType(wide(target), type.index);
        view()->OnFileSaveAs();
        EXPECT_EQ(TestDialogs::last().filterIndex, own) << type.index;
        EXPECT_EQ(readBytes(target), joined(row.lines, type.ends, type.utf8)) << type.index;
        EXPECT_EQ(document()->lineEnds, type.ends);
        EXPECT_EQ(pane(ID_INDICATOR_FORMAT), type.pane);
        // Save goes on in the type chosen.
        view()->OnFileSave();
        EXPECT_EQ(readBytes(target), joined(row.lines, type.ends, type.utf8)) << type.index;
        own = type.index;
    }
    EXPECT_TRUE(TestDialogs::allAnswered());
}

TEST_P(LineEndFiles, TheEmergencyCopyHasTheTextsLineEnds) {
    const EndsRow& row = GetParam();
    const fs::path file = open(row.file);
    key("Ctrl+End");
    type(L"z");
    app->SaveEmergencyCopy();
    std::vector<std::string> lines = row.lines;
    lines.push_back("z");
    EXPECT_EQ(readBytes(folder / "text.txt.save"), joined(lines, row.ends));
    EXPECT_EQ(readBytes(file), row.file);
}

INSTANTIATE_TEST_SUITE_P(Files, LineEndFiles, ::testing::ValuesIn(endsRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, ANewTextHasCrLfLineEndsAndThePaneSaysSo) {
    EXPECT_EQ(document()->lineEnds, LineEnds::crlf);
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), L"CP1251 CR LF");
}

// The pane is wide enough for the longest text it can show, "UTF-8 BOM CR LF".
TEST_F(EditorTest, TheFormatPaneHoldsItsLongestText) {
    ScratchFolder folder;
    writeBytes(folder / "m.txt", "\xEF\xBB\xBF\xD0\xB6\r\n");
    TestDialogs::choose(wide(folder / "m.txt"));
    view()->OnFileOpen();
    EXPECT_EQ(pane(ID_INDICATOR_FORMAT), L"UTF-8 BOM CR LF");
    const CStatusBar& bar = frame()->statusBar;
    EXPECT_TRUE(bar.paneTextFits(bar.CommandToIndex(ID_INDICATOR_FORMAT)));
}

} // namespace

namespace {

// Tabs are told of once the text is on the screen, with the first line that held one, in the
// one box of the load's notices; a file without tabs is opened without a word.
struct TabRow {
    const char* name;
    std::string file;
    const wchar_t* told; // the start of the message; null: none
};

const TabRow tabRows[] = {
    {"InTheFirstLine", "\tall:\n\tcc x.c\n", L"Line 1 holds a tab: Quill shows tabs as spaces"},
    {"InAMiddleLine", "a\nb\tc\nd\te\n", L"Line 2 holds a tab"},
    {"InTheLastLineWithoutLineEnd", "a\nb\nc\td", L"Line 3 holds a tab"},
    {"OnlyAsTrailingWhiteSpace", "a\t\nb\n", L"Line 1 holds a tab"},
    {"None", "a\nb  c\n", nullptr},
    {"OnlyAfterANul", std::string("a\0\tb\nc\n", 7), L"Line 1 holds a NUL byte"},
};

class TabNotices : public EditorTest, public ::testing::WithParamInterface<TabRow> {};

TEST_P(TabNotices, NameTheFirstLineWithATab) {
    const TabRow& row = GetParam();
    ScratchFolder folder;
    writeBytes(folder / "tabs.txt", row.file);
    for (bool framework : {false, true}) {
        TestDialogs::reset();
        if (framework) {
            TestDialogs::press(IDOK);
            ASSERT_NE(app->OpenDocumentFile(wide(folder / "tabs.txt").c_str()), nullptr);
        } else {
            TestDialogs::choose(wide(folder / "tabs.txt"));
            TestDialogs::press(IDOK);
            view()->OnFileOpen();
        }
        TestDriver::pump();
        std::vector<std::wstring> boxes;
        for (const TestDialogs::Shown& shown : TestDialogs::shown())
            if (shown.kind == TestDialogs::Shown::MessageBox) boxes.push_back(shown.text);
        if (!row.told) {
            EXPECT_TRUE(boxes.empty()) << framework;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << framework;
        EXPECT_TRUE(boxes[0].starts_with(row.told)) << framework;
        // Only a tab that was read is told of: one after a NUL was dropped with the line's rest.
        EXPECT_EQ(boxes[0].find(L"Makefile") != std::wstring::npos,
                  std::wstring(row.told).find(L"tab") != std::wstring::npos)
            << framework;
        // Told once.
        TestDialogs::reset();
        TestDriver::pump();
        EXPECT_EQ(TestDialogs::shownCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, TabNotices, ::testing::ValuesIn(tabRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A NUL and a tab are told in one box, the NUL first.
TEST_F(EditorTest, ANulAndATabAreToldInOneBox) {
    ScratchFolder folder;
    writeBytes(folder / "both.txt", std::string("a\nb\0c\nd\te\n", 10));
    TestDialogs::choose(wide(folder / "both.txt"));
    TestDialogs::press(IDOK);
    view()->OnFileOpen();
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    const std::wstring text = TestDialogs::shown()[1].text;
    EXPECT_TRUE(text.starts_with(L"Line 2 holds a NUL byte"))
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"\n\nLine 3 holds a tab"), std::wstring::npos);
    EXPECT_TRUE(TestDialogs::allAnswered());
}

} // namespace
