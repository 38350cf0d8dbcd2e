// Saving over a file: the new text reaches the file whole or the old file stays byte for byte
// as it was, whatever fails on the way.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include "editor/view/safe_save.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/view/text_list_support.h"

namespace fs = std::filesystem;

namespace {

std::string repeated(const std::string& piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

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

TEST_F(SafeSave, ReplacesAFileKeepingItsPermissionBitsAndLeavesNothingElse) {
    for (unsigned mode : {0600u, 0640u, 0755u, 0604u}) {
        SCOPED_TRACE(mode);
        writeBytes(folder / "a.txt", oldBytes);
        ::chmod((folder / "a.txt").c_str(), mode);
        EXPECT_TRUE(save(folder / "a.txt"));
        EXPECT_EQ(readBytes(folder / "a.txt"), newBytes);
        EXPECT_EQ(modeOf(folder / "a.txt"), mode);
        EXPECT_EQ(folder.entryCount(), 1);
    }
}

TEST_F(SafeSave, WritesThroughSymbolicLinksSoThatTheyStillPointAtTheText) {
    fs::create_directory(folder / "real");
    writeBytes(folder / "real" / "a.txt", oldBytes);
    ::chmod((folder / "real" / "a.txt").c_str(), 0640);
    fs::create_symlink("real/a.txt", folder / "relative");
    fs::create_symlink(folder / "relative", folder / "chain");
    fs::create_symlink("real/missing.txt", folder / "dangling");

    EXPECT_TRUE(save(folder / "chain"));
    EXPECT_TRUE(fs::is_symlink(folder / "chain"));
    EXPECT_TRUE(fs::is_symlink(folder / "relative"));
    EXPECT_EQ(readBytes(folder / "real" / "a.txt"), newBytes);
    EXPECT_EQ(modeOf(folder / "real" / "a.txt"), 0640u);
    EXPECT_EQ(folder.entryCount(), 4);

    EXPECT_TRUE(save(folder / "dangling"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(readBytes(folder / "real" / "missing.txt"), newBytes);
}

TEST_F(SafeSave, LeavesAReadOnlyFileAsItWasEvenInAWritableFolder) {
    writeBytes(folder / "a.txt", oldBytes);
    ::chmod((folder / "a.txt").c_str(), 0444);
    const PermissionChecksOn asUser;
    EXPECT_FALSE(save(folder / "a.txt"));
    EXPECT_EQ(readBytes(folder / "a.txt"), oldBytes);
    EXPECT_EQ(modeOf(folder / "a.txt"), 0444u);
    EXPECT_EQ(folder.entryCount(), 1);
}

TEST_F(SafeSave, RewritesAWritableFileInPlaceInAFolderThatMayNotBeWritten) {
    fs::create_directory(folder / "closed");
    const fs::path file = folder / "closed" / "a.txt";
    writeBytes(file, oldBytes + oldBytes + oldBytes); // longer than the new text
    const ino_t before = inodeOf(file);
    ::chmod((folder / "closed").c_str(), 0555);
    {
        const PermissionChecksOn asUser;
        EXPECT_TRUE(save(file));
    }
    EXPECT_EQ(readBytes(file), newBytes);
    EXPECT_EQ(inodeOf(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "closed"), fs::directory_iterator()),
              1);
}

TEST_F(SafeSave, CreatesNoFileInAFolderThatMayNotBeWritten) {
    fs::create_directory(folder / "closed");
    ::chmod((folder / "closed").c_str(), 0555);
    const PermissionChecksOn asUser;
    EXPECT_FALSE(save(folder / "closed" / "a.txt"));
    EXPECT_FALSE(fs::exists(folder / "closed" / "a.txt"));
}

// The text is far larger than the limit: the write stops part of the way through.
class SafeSaveAtTheFileSizeLimit : public SafeSave {
protected:
    void SetUp() override {
        std::vector<std::string> many(2000, std::string(60, 'x'));
        fillLines(text, many);
    }
};

TEST_F(SafeSaveAtTheFileSizeLimit, FailsPartWayAndLeavesTheOldFileByteForByte) {
    writeBytes(folder / "a.txt", oldBytes);
    const FileSizeLimit limit(16 * 1024);
    EXPECT_FALSE(save(folder / "a.txt"));
    EXPECT_EQ(readBytes(folder / "a.txt"), oldBytes);
    EXPECT_EQ(folder.entryCount(), 1);
}

TEST_F(SafeSaveAtTheFileSizeLimit, FailsInPlaceBeforeChangingAByte) {
    fs::create_directory(folder / "closed");
    const fs::path file = folder / "closed" / "a.txt";
    writeBytes(file, oldBytes);
    ::chmod((folder / "closed").c_str(), 0555);
    const PermissionChecksOn asUser;
    const FileSizeLimit limit(16 * 1024);
    EXPECT_FALSE(save(file));
    EXPECT_EQ(readBytes(file), oldBytes);
}

TEST_F(SafeSave, RefusesFoldersFifosAndDevicesWithoutBlocking) {
    fs::create_directory(folder / "dir");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    for (const fs::path& target : {folder / "dir", folder / "fifo", fs::path("/dev/null")}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(save(target));
    }
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_TRUE(fs::is_fifo(folder / "fifo"));
    EXPECT_EQ(folder.entryCount(), 2);
}

TEST_F(SafeSave, FailsForAFolderThatDoesNotExist) {
    EXPECT_FALSE(save(folder / "missing" / "a.txt"));
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// Names the shell would trip over are just names here.
class SafeSaveNames : public SafeSave, public ::testing::WithParamInterface<std::string> {};

TEST_P(SafeSaveNames, SaveAndReplaceAFileOfThatName) {
    const fs::path file = folder / GetParam();
    ASSERT_TRUE(save(file));
    EXPECT_EQ(readBytes(file), newBytes);
    writeBytes(file, oldBytes);
    ASSERT_TRUE(save(file));
    EXPECT_EQ(readBytes(file), newBytes);
    EXPECT_EQ(folder.entryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Odd, SafeSaveNames,
    ::testing::Values("with spaces.txt", "quotes \"'`.txt", "new\nline.txt", "-leading-dash", "--",
                      "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82.txt", "no-extension",
                      std::string(255, 'n'),
                      // The temporary name is cut inside the 31st of these letters.
                      "xxx" + repeated("\xD0\xB6", 40), "\xD0\xB6" + std::string(253, 'x')));

TEST_F(SafeSave, SavesAtTheEndOfAPathOfFourThousandCharacters) {
    fs::path deep = folder.path();
    while (deep.string().size() < 3800)
        deep /= std::string(200, 'd');
    fs::create_directories(deep);
    const fs::path file = deep / (std::string(4000 - deep.string().size() - 1, 'f'));
    ASSERT_EQ(file.string().size(), 4000u);
    EXPECT_TRUE(save(file));
    EXPECT_EQ(readBytes(file), newBytes);
}

TEST_F(SafeSave, FailsForAPathLongerThanTheSystemTakes) {
    const fs::path file = folder / (std::string(5000, 'p'));
    EXPECT_FALSE(save(file));
}

// A full disk: a small tmpfs of its own, in a child with a mount namespace of its own so that
// nothing of it outlives the test. Skipped where namespaces or mounts are not allowed.
TEST_F(SafeSave, FailsOnAFullDiskAndLeavesTheOldFileByteForByte) {
    std::vector<std::string> many(4000, std::string(60, 'y'));
    fillLines(text, many);
    const fs::path mountPoint = folder / "disk";
    fs::create_directory(mountPoint);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        if (::mount("quill-test", mountPoint.c_str(), "tmpfs", 0, "size=128k") != 0) ::_exit(77);
        const fs::path file = mountPoint / "a.txt";
        writeBytes(file, oldBytes);
        // Fill what is left but a little.
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        filler << std::string(128 * 1024 - 3 * 4096, 'f') << std::flush;
        filler.close();
        const bool saved = saveTextFile(text, widePath(file));
        const bool intact = readBytes(file) == oldBytes;
        const int entries =
            int(std::distance(fs::directory_iterator(mountPoint), fs::directory_iterator()));
        ::_exit(saved ? 1 : !intact ? 2 : entries != 2 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs of our own can be mounted here";
    EXPECT_NE(WEXITSTATUS(status), 1) << "the save reported success on a full disk";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the old file changed";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the save left a file behind";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
