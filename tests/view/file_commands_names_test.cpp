// Paths the shell would trip over are just paths to the file commands: saved under such a
// name and opened again, the text comes back whole and the name is shown as it is.

#include <gtest/gtest.h>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

namespace fs = std::filesystem;

// Saves and reopens texts under awkward paths, using the real file system in a scratch folder.
// OddNames takes one file name per instance and follows it through Save As, New and Open,
// comparing the bytes on disk, the title and the recent files. Two more tests go to the limits of
// length, one with a path that must work and one with a name that must fail.
class OddNames : public EditorTest, public ::testing::WithParamInterface<std::string> {
protected:
    ScratchFolder folder;
};

TEST_P(OddNames, SaveAsThenOpenGivesTheTextBackUnderThatName) {
    const fs::path file = folder / GetParam();
    const std::wstring path = widePath(file);
    setText("first\n\xE9 second|\n");
    TestDialogs::choose(path);
    view()->OnFileSaveAs();
    ASSERT_EQ(readBytes(file), "first\r\n\xE9 second\r\n");
    EXPECT_EQ(document()->GetTitle(), path);

    // Empties the view first, so that the text checked below can only have come from the file.
    view()->OnFileNew();
    TestDialogs::choose(path);
    view()->OnFileOpen();
    EXPECT_EQ(text(), "|first\n\xE9 second\n");
    EXPECT_EQ(document()->pathName, path);
    EXPECT_EQ(frame()->GetWindowText(), path);
    EXPECT_EQ(app->recentFiles(), std::vector<std::wstring>{path});
    EXPECT_TRUE(TestDialogs::allAnswered());
}

// The literal is split after \x01 because the 'c' of "control" would otherwise be read as another
// hex digit. The last name has 255 characters, the usual limit for one name on Linux.
INSTANTIATE_TEST_SUITE_P(Names, OddNames,
                         ::testing::Values("with spaces.txt", "quotes \"'`.txt", "new\nline.txt",
                                           "-leading-dash", "--",
                                           "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt",
                                           "tab\tand\x01"
                                           "control",
                                           std::string(255, 'n')));

TEST_F(EditorTest, SaveAsAndOpenReachAPathOfFourThousandCharacters) {
    ScratchFolder folder;
    fs::path deep = folder.path();
    while (deep.string().size() < 3800)
        deep /= std::string(200, 'd');
    fs::create_directories(deep);
    // The 1 is for the slash between folder and name: a folder of 3900 characters gets a name of
    // 99.
    const fs::path file = deep / std::string(4000 - deep.string().size() - 1, 'f');
    ASSERT_EQ(file.string().size(), 4000u);
    setText("deep|\n");
    TestDialogs::choose(widePath(file));
    view()->OnFileSaveAs();
    EXPECT_EQ(readBytes(file), "deep\r\n");
    view()->OnFileNew();
    TestDialogs::choose(widePath(file));
    view()->OnFileOpen();
    EXPECT_EQ(text(), "|deep\n");
    EXPECT_EQ(document()->folderName, widePath(deep) + L"/");
}

TEST_F(EditorTest, SaveAsToAPathTooLongForTheSystemSaysSo) {
    ScratchFolder folder;
    setText("text|\n");
    document()->textEdited();
    // At 300 characters the name alone is over the limit. The IDOK queued next answers the error
    // message, and the document must stay changed and without a file name.
    TestDialogs::choose(widePath(folder / std::string(300, 'x')));
    TestDialogs::press(IDOK);
    view()->OnFileSaveAs();
    EXPECT_EQ(dialogsShown(), (std::vector<std::wstring>{L"Save a text", L"Write error"}));
    EXPECT_TRUE(document()->textChanged);
    EXPECT_FALSE(document()->hasFileName);
}

} // namespace
