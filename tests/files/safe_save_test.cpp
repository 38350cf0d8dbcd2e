// The editor's own save: the text goes out with CR LF after every line through the platform's
// file replacement, whose rules (links, permissions, full disks, limits, names) its own tests
// cover case by case; here, what the editor's writer adds, and that a refused save changes
// nothing.

#include <gtest/gtest.h>

#include "editor/files/safe_save.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/view/text_list_support.h"

namespace fs = std::filesystem;

namespace {

const std::string oldBytes = "the old text\r\nstays\r\n";

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        fillLines(text, {"abc", "",
                         "d\xE9"
                         "f"});
    }

    bool save(const fs::path& path) { return saveTextFile(text, widePath(path)); }

    ScratchFolder folder;
    TextList text;
    const std::string newBytes = "abc\r\n\r\nd\xE9"
                                 "f\r\n";
};

TEST_F(SafeSave, WritesEveryLineWithCrLfToANewFileWithTheUsersDefaultMode) {
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(save(folder / "new.txt"));
    ::umask(mask);
    EXPECT_EQ(readBytes(folder / "new.txt"), newBytes);
    EXPECT_EQ(modeOf(folder / "new.txt"), 0644u);
    EXPECT_EQ(folder.entryCount(), 1);
}

TEST_F(SafeSave, WritesAnEmptyTextAsAFileOfNoBytes) {
    writeBytes(folder / "a.txt", oldBytes);
    text.clear();
    EXPECT_TRUE(save(folder / "a.txt"));
    EXPECT_EQ(readBytes(folder / "a.txt"), "");
}

// In place the editor's writer must give the exact size it writes, or the space reserved first
// would not match the text.
TEST_F(SafeSave, RewritesAFileInPlaceInAFolderThatMayNotBeWrittenToExactlyTheText) {
    fs::create_directory(folder / "closed");
    const fs::path file = folder / "closed" / "a.txt";
    writeBytes(file, oldBytes + oldBytes + oldBytes); // longer than the new text
    ::chmod((folder / "closed").c_str(), 0555);
    {
        const PermissionChecksOn asUser;
        EXPECT_TRUE(save(file));
    }
    EXPECT_EQ(readBytes(file), newBytes);
}

TEST_F(SafeSave, LeavesAReadOnlyFileAsItWas) {
    writeBytes(folder / "a.txt", oldBytes);
    ::chmod((folder / "a.txt").c_str(), 0444);
    const PermissionChecksOn asUser;
    EXPECT_FALSE(save(folder / "a.txt"));
    EXPECT_EQ(readBytes(folder / "a.txt"), oldBytes);
    EXPECT_EQ(folder.entryCount(), 1);
}

} // namespace
