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
