// Replacing a file: where the new contents live while they are written (an unnamed file, or a
// hidden named one where the file system makes no unnamed files), and the hidden files an
// earlier run killed at the wrong moment left behind, which the next save into the folder
// removes when, and only when, they are the program's own.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <optional>
#include <set>

#include "platform/base/replace_file.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"

namespace fs = std::filesystem;

namespace {

// The two texts differ in length, 5 and 14 bytes, so a file that mixed old and new contents would
// fail the byte comparisons.
const std::string oldBytes = "old\r\n";
const std::string newBytes = "new contents\r\n";

// Directory iteration also yields names that start with a dot, so a hidden temporary shows up
// here. Subfolders are listed but not entered, and the set makes comparisons independent of the
// order on disk.
std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Sets the access and modification times to whole seconds. A symbolic link gets the time itself,
// not its target. A failed assertion ends only this helper, and the calling test goes on.
void setModified(const fs::path& path, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

enum class FileSystem { makesUnnamedFiles, makesNoUnnamedFiles };

class ReplaceFile : public ::testing::TestWithParam<FileSystem> {
protected:
    int replace(const fs::path& path, const afx::ContentWriter& write) {
        // Declared outside the condition so that the fault, where it is wanted, stays in force
        // until replaceFile has returned. With the other parameter it stays empty and the scratch
        // folder's real file system decides.
        std::optional<faults::NoUnnamedFiles> fallback;
        if (GetParam() == FileSystem::makesNoUnnamedFiles) fallback.emplace();
        return afx::replaceFile(widePath(path), write);
    }
    ScratchFolder folder;
};

TEST_P(ReplaceFile, WritesWhereNothingIsLeftBehindIfTheProgramEndsMeanwhile) {
    writeBytes(folder / "a.txt", oldBytes);
    ::chmod((folder / "a.txt").c_str(), 0640);
    std::set<std::string> whileWriting;
    // As a user: naming the unnamed file must not need what only root may do.
    const PermissionChecksOn asUser;
    const int result = replace(folder / "a.txt", [&](CFile& file) {
        file.Write(newBytes.data(), UINT(newBytes.size()));
        // Runs inside replaceFile, before the new contents take the name, so it catches what a
        // kill at this point would leave on the disk.
        whileWriting = entriesOf(folder.path());
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(folder / "a.txt"), newBytes);
    // The replacement takes over the mode of the file it replaces, here 0640, instead of one made
    // from the umask.
    EXPECT_EQ(modeOf(folder / "a.txt"), 0640u);
    EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"a.txt"});
    if (GetParam() == FileSystem::makesUnnamedFiles) {
        // Killed at that moment, the program would leave the folder as it was.
        EXPECT_EQ(whileWriting, std::set<std::string>{"a.txt"});
    } else {
        // Must stop the test on failure, because the lines below dereference both ends of the set.
        ASSERT_EQ(whileWriting.size(), 2u);
        // Picks whichever entry is not the target. A dot sorts before a letter, so for ".a.txt."
        // and a suffix the last entry is "a.txt" and the first is taken.
        const std::string temporary =
            *whileWriting.rbegin() == "a.txt" ? *whileWriting.begin() : *whileWriting.rbegin();
        EXPECT_TRUE(afx::isReplacementTemporary(temporary)) << temporary;
        EXPECT_TRUE(temporary.starts_with(".a.txt.")) << temporary;
    }
}

TEST_P(ReplaceFile, AFailedWriteLeavesTheOldFileAndNothingBesideIt) {
    // The expected value is what replaceFile returns: the writer's own nonzero result, the error
    // of a failed write, or an errno value standing for an exception.
    struct Case {
        const char* what;
        afx::ContentWriter write;
        int expected;
    };
    const Case cases[] = {
        {"the writer's own failure",
         [](CFile& file) {
             file.Write("partial", 7);
             return -1;
         },
         -1},
        {"a write error the writer caught",
         [&](CFile& file) {
             // The writer swallows the exception and returns 0, so the expected ENOSPC can come
             // only from replaceFile noticing the failed write itself. The fault ends with the
             // lambda.
             const faults::FailWrites writes(folder.path(), 3, ENOSPC);
             try {
                 file.Write(newBytes.data(), UINT(newBytes.size()));
             } catch (const CFileException&) {
             }
             return 0;
         },
         ENOSPC},
        {"an exception", [](CFile&) -> int { throw std::bad_alloc(); }, ENOMEM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written afresh for each case, so that damage done by one cannot carry over into the
        // next.
        writeBytes(folder / "a.txt", oldBytes);
        EXPECT_EQ(replace(folder / "a.txt", c.write), c.expected);
        EXPECT_EQ(readBytes(folder / "a.txt"), oldBytes);
        EXPECT_EQ(entriesOf(folder.path()), std::set<std::string>{"a.txt"});
    }
}

TEST_P(ReplaceFile, MakesANewFileWithTheUsersDefaultMode) {
    // The umask belongs to the whole process, so the old one is put back before anything is
    // checked. With 027 a new file gets 0666 & ~027 = 0640.
    const mode_t mask = ::umask(027);
    const int result = replace(folder / "new.txt", [](CFile& file) {
        file.Write(newBytes.data(), UINT(newBytes.size()));
        return 0;
    });
    ::umask(mask);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(folder / "new.txt"), newBytes);
    EXPECT_EQ(modeOf(folder / "new.txt"), 0640u);
}

INSTANTIATE_TEST_SUITE_P(On, ReplaceFile,
                         ::testing::Values(FileSystem::makesUnnamedFiles,
                                           FileSystem::makesNoUnnamedFiles),
                         [](const auto& info) {
                             // Test name suffixes must be unique and may hold only letters, digits
                             // and underscores.
                             return info.param == FileSystem::makesUnnamedFiles
                                        ? "AFileSystemWithUnnamedFiles"
                                        : "AFileSystemWithoutUnnamedFiles";
                         });

TEST(StaleTemporaries, TheNextSaveIntoTheFolderRemovesOnlyThoseOfOurOwnFromBeforeThisRun) {
    ScratchFolder folder;
    // An hour either way keeps the two times well clear of the moment this run started, so coarse
    // file timestamps cannot tip the result.
    const std::time_t hourAgo = std::time(nullptr) - 3600;
    const std::time_t inAnHour = std::time(nullptr) + 3600;
    struct Entry {
        const char* name;
        enum Kind { file, folder, link } kind;
        std::time_t modified;
        bool removed;
    };
    // Only the first two entries meet every condition. Most others miss by one: "Ab3xY" has five
    // characters where six are needed, while "Folder" and "LinkXY" have six, so those two survive
    // for their kind and not for their name.
    const Entry entries[] = {
        {".a.txt.quill-Ab3xYz", Entry::file, hourAgo, true},
        {".other name.quill-000000", Entry::file, hourAgo, true}, // any text's, not only this one's
        {".a.txt.quill-Ab3xYq", Entry::file, inAnHour, false},    // a save running now
        {".a.txt.quill-Ab3xY", Entry::file, hourAgo, false},      // too short a suffix
        {".a.txt.quill-Ab3x_z", Entry::file, hourAgo, false},     // not letters and digits
        {"a.txt.quill-Ab3xYz", Entry::file, hourAgo, false},      // not hidden
        {".a.txt.quill-Ab3xYz.txt", Entry::file, hourAgo, false}, // more after it
        {".a.txt.XXXXXX", Entry::file, hourAgo, false},           // someone else's pattern
        {".b.quill-Folder", Entry::folder, hourAgo, false},
        {".c.quill-LinkXY", Entry::link, hourAgo, false},
    };
    writeBytes(folder / "target", "kept\r\n");
    for (const Entry& e : entries) {
        const fs::path path = folder / e.name;
        if (e.kind == Entry::file) writeBytes(path, "stale");
        if (e.kind == Entry::folder) fs::create_directory(path);
        if (e.kind == Entry::link) fs::create_symlink("target", path);
        // Comes last because creating or writing an entry stamps it with the present time.
        setModified(path, e.modified);
    }
    // Its name and age would qualify for removal, so the owner alone must save it. Without root it
    // stays empty and ownership goes untested.
    std::optional<fs::path> foreign;
    if (::geteuid() == 0) { // only root can give a file away
        foreign = folder / ".d.quill-Others";
        writeBytes(*foreign, "someone else's");
        ASSERT_EQ(::chown(foreign->c_str(), 4321, 4321), 0);
        setModified(*foreign, hourAgo);
    }

    ASSERT_EQ(afx::replaceFile(widePath(folder / "a.txt"),
                               [](CFile& file) {
                                   file.Write("x", 1);
                                   return 0;
                               }),
              0);
    // symlink_status looks at the link itself, so the link counts as present whatever its target
    // is.
    for (const Entry& e : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(folder / e.name)), !e.removed) << e.name;
    if (foreign) {
        EXPECT_TRUE(fs::exists(*foreign));
    }
    // The cleaning must not reach through the link to the file it points to.
    EXPECT_EQ(readBytes(folder / "target"), "kept\r\n");
    EXPECT_EQ(readBytes(folder / "a.txt"), "x");
}

TEST(StaleTemporaries, AreLeftAloneInOtherFolders) {
    ScratchFolder folder;
    fs::create_directory(folder / "sub");
    // The same name and age as an entry the test above expects to be removed, so only the folder
    // makes the difference.
    const fs::path stale = folder / "sub" / ".a.txt.quill-Ab3xYz";
    writeBytes(stale, "stale");
    setModified(stale, std::time(nullptr) - 3600);
    // A writer that writes nothing still succeeds, and the save goes into the parent of the stale
    // file's folder.
    ASSERT_EQ(afx::replaceFile(widePath(folder / "a.txt"), [](CFile&) { return 0; }), 0);
    EXPECT_TRUE(fs::exists(stale));
}

} // namespace
