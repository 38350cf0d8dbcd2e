// The emergency copy's place and name: NAME.save beside the text, numbered when taken, never
// over any existing file, and the state folder for a text without a name or a place of its
// own; and the newer copy that the next open of the text names.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/base/emergency_copy.h"
#include "tests/platform/base/file_test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string textBytes = "one\r\ntwo\r\n";
const std::string copyBytes = "one+\r\ntwo\r\n";

int writeCopy(const fs::path& text, CString& copy, const std::string& bytes = copyBytes) {
    return afx::writeEmergencyCopy(
        text.empty() ? CString() : widePath(text), "quill",
        [&bytes](CFile& file) {
            file.Write(bytes.data(), UINT(bytes.size()));
            return 0;
        },
        copy);
}

class EmergencyCopy : public ::testing::Test {
protected:
    ScratchFolder folder;
    Environment state{"XDG_STATE_HOME", (folder / "state").string()};
    fs::path text = folder / "a.txt";
    void SetUp() override { writeBytes(text, textBytes); }
};

TEST_F(EmergencyCopy, GoesBesideTheTextAsSaveThenNumberedNeverOverAFile) {
    // Names already taken, by a file of the user's or by a link, stay as they are.
    writeBytes(folder / "a.txt.save.1", "the user's own");
    fs::create_symlink("elsewhere", folder / "a.txt.save.3");
    const char* expected[] = {"a.txt.save", "a.txt.save.2", "a.txt.save.4"};
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        CString copy;
        ASSERT_EQ(writeCopy(text, copy), 0);
        EXPECT_EQ(copy, widePath(folder / name));
        EXPECT_EQ(readBytes(folder / name), copyBytes);
        EXPECT_EQ(modeOf(folder / name), 0600u);
    }
    EXPECT_EQ(readBytes(text), textBytes);
    EXPECT_EQ(readBytes(folder / "a.txt.save.1"), "the user's own");
    EXPECT_TRUE(fs::is_symlink(folder / "a.txt.save.3"));
    EXPECT_FALSE(fs::exists(folder / "elsewhere"));
    EXPECT_FALSE(fs::exists(folder / "state"));
}

TEST_F(EmergencyCopy, GoesToThePrivateStateFolderWithoutANameOrAWritableFolder) {
    fs::create_directory(folder / "closed");
    writeBytes(folder / "closed" / "b.txt", textBytes);
    ::chmod((folder / "closed").c_str(), 0555);
    const PermissionChecksOn asUser;
    struct Case {
        fs::path text;
        const char* startsWith;
    };
    const Case cases[] = {{fs::path(), "Noname-"}, {folder / "closed" / "b.txt", "b.txt-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startsWith);
        CString copy;
        ASSERT_EQ(writeCopy(c.text, copy), 0);
        const fs::path path(toFileSystemPath(copy));
        EXPECT_EQ(path.parent_path(), folder / "state" / "quill");
        const std::string name = path.filename().string();
        EXPECT_TRUE(name.starts_with(c.startsWith)) << name;
        // The date and time: "-2025-01-31-235959.save".
        EXPECT_EQ(name.size(), std::string(c.startsWith).size() + 22) << name;
        EXPECT_TRUE(name.ends_with(".save")) << name;
        EXPECT_EQ(readBytes(path), copyBytes);
    }
    EXPECT_EQ(modeOf(folder / "state" / "quill"), 0700u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "closed"), fs::directory_iterator()),
              1);
}

TEST_F(EmergencyCopy, WithoutXdgStateHomeGoesUnderTheHomesLocalState) {
    const Environment noState("XDG_STATE_HOME", std::nullopt);
    const Environment home("HOME", (folder / "home").string());
    fs::create_directory(folder / "home");
    CString copy;
    ASSERT_EQ(writeCopy(fs::path(), copy), 0);
    EXPECT_EQ(fs::path(toFileSystemPath(copy)).parent_path(),
              folder / "home" / ".local" / "state" / "quill");
    EXPECT_EQ(modeOf(folder / "home" / ".local" / "state"), 0700u);
}

TEST_F(EmergencyCopy, AFailedWriteLeavesNoHalfCopyAnywhere) {
    CString copy;
    const int error = afx::writeEmergencyCopy(
        widePath(text), "quill",
        [](CFile& file) {
            file.Write("half", 4);
            return ENOSPC;
        },
        copy);
    EXPECT_EQ(error, ENOSPC);
    EXPECT_TRUE(copy.empty());
    EXPECT_FALSE(fs::exists(folder / "a.txt.save"));
    if (fs::exists(folder / "state" / "quill")) {
        EXPECT_TRUE(fs::is_empty(folder / "state" / "quill"));
    }
}

TEST_F(EmergencyCopy, TheNewestCopyNewerThanTheTextIsNamedAtTheNextOpen) {
    const std::time_t now = std::time(nullptr);
    setModified(text, now - 600);
    EXPECT_EQ(afx::newerEmergencyCopy(widePath(text)), CString()) << "no copy at all";

    writeBytes(folder / "a.txt.save", copyBytes);
    setModified(folder / "a.txt.save", now - 900);
    EXPECT_EQ(afx::newerEmergencyCopy(widePath(text)), CString()) << "only an older copy";

    writeBytes(folder / "a.txt.save.1", copyBytes);
    writeBytes(folder / "a.txt.save.2", copyBytes);
    setModified(folder / "a.txt.save.1", now - 60);
    setModified(folder / "a.txt.save.2", now - 300);
    EXPECT_EQ(afx::newerEmergencyCopy(widePath(text)), widePath(folder / "a.txt.save.1"));

    // Saved since: the copies are older than the text again.
    setModified(text, now);
    EXPECT_EQ(afx::newerEmergencyCopy(widePath(text)), CString());
}

} // namespace
