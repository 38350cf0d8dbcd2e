// The framework's own ways of replacing the text (a file from the command line or the shell,
// a dropped file, the recent-file menu) ask the save query first while the text is changed,
// with the Open command's answers: Yes shows Save As, No replaces, Cancel keeps the text.

#include <gtest/gtest.h>

#include <array>

#include "tests/view/editor_fixture.h"
#include "tests/view/file_test_support.h"

namespace {

enum class Route { OpenDocumentFile, RecentFile, Drop };

constexpr std::array routeNames{"OpenDocumentFile", "RecentFile", "Drop"};

void PrintTo(Route route, std::ostream* os) {
    *os << routeNames[std::size_t(route)];
}

std::string routeName(const ::testing::TestParamInfo<Route>& info) {
    return routeNames[std::size_t(info.param)];
}

class FrameworkRoutes : public EditorTest, public ::testing::WithParamInterface<Route> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        writeBytes(folder / "a.txt", "old a\r\n");
        writeBytes(folder / "b.txt", "bee\r\n");
        document()->splitPath(widePath(folder / "a.txt").c_str());
        setText("one\ntw|o\n");
        document()->textChanged = true;
    }
    void replaceWithB() {
        const std::wstring b = widePath(folder / "b.txt");
        switch (GetParam()) {
        case Route::OpenDocumentFile:
            app.OpenDocumentFile(b.c_str());
            break;
        case Route::RecentFile:
            app.AddToRecentFileList(b.c_str());
            AfxRunCommand(*frame(), ID_FILE_MRU_FILE1);
            break;
        case Route::Drop:
            frame()->onFileDropped(b.c_str());
            break;
        }
        TestDriver::pump();
    }
    std::vector<std::string> lines() const { return linesOf(document()->lines); }

    ScratchFolder folder;
};

TEST_P(FrameworkRoutes, CancelKeepsTheChangedText) {
    TestDialogs::press(IDCANCEL);
    replaceWithB();
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(document()->pathName, widePath(folder / "a.txt"));
}

TEST_P(FrameworkRoutes, NoReplacesTheTextWithoutSaving) {
    TestDialogs::press(1000);
    replaceWithB();
    EXPECT_EQ(lines(), std::vector<std::string>{"bee"});
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(readBytes(folder / "a.txt"), "old a\r\n");
}

TEST_P(FrameworkRoutes, YesShowsSaveAsThenReplacesTheText) {
    TestDialogs::press(IDOK);
    TestDialogs::choose(widePath(folder / "kept.txt"));
    replaceWithB();
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(TestDialogs::shown()[1].title, L"Save a text");
    EXPECT_EQ(readBytes(folder / "kept.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(lines(), std::vector<std::string>{"bee"});
}

TEST_P(FrameworkRoutes, UnchangedTextIsReplacedWithoutAsking) {
    document()->textChanged = false;
    replaceWithB();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(lines(), std::vector<std::string>{"bee"});
}

INSTANTIATE_TEST_SUITE_P(Every, FrameworkRoutes,
                         ::testing::Values(Route::OpenDocumentFile, Route::RecentFile, Route::Drop),
                         routeName);

} // namespace
