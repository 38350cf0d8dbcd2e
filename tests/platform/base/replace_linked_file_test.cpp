// A file of several names (hard links) stays one file when it is saved: every name sees the new
// contents, and the file keeps its inode, its links, its mode and its owner. Its old contents
// are kept in a safety copy while it is rewritten, which goes once the new ones are on the
// disk, and which puts the old ones back when the writing fails.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <vector>

#include "platform/base/replace_file.h"
#include "tests/platform/base/file_test_support.h"

namespace fs = std::filesystem;

namespace {

const std::string oldBytes = "the old text\r\nof two lines\r\n";

std::string manyLines(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += std::string(60, 'x') + "\r\n";
    return bytes;
}

struct Status {
    ino_t inode;
    nlink_t links;
    mode_t mode;
    uid_t owner;
    gid_t group;
    friend bool operator==(const Status&, const Status&) = default;
};

Status statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return {status.st_ino, status.st_nlink, status.st_mode & 07777, status.st_uid, status.st_gid};
}

std::set<std::string> entriesOf(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

enum class Size { known, unknown };

// Replaces path's contents with bytes in one piece after another, running during() in the middle.
int replaceWith(const fs::path& path, const std::string& bytes, Size size,
                afx::ReplaceReport& report, const std::function<void()>& during = {}) {
    const auto write = [&](CFile& file) {
        try {
            const std::size_t half = bytes.size() / 2;
            file.Write(bytes.data(), UINT(half));
            if (during) during();
            file.Write(bytes.data() + half, UINT(bytes.size() - half));
        } catch (const CFileException& error) {
            return error.m_lOsError != 0 ? int(error.m_lOsError) : -1;
        }
        return 0;
    };
    return afx::replaceFile(widePath(path), write,
                            size == Size::known ? std::int64_t(bytes.size()) : -1, &report);
}

class LinkedFile : public ::testing::TestWithParam<int> {
protected:
    // a.txt of the folder with mode 0640, and GetParam() - 1 more names for it: b.txt beside
    // it, then other/c.txt in a folder of its own.
    std::vector<fs::path> makeNames(const fs::path& where) {
        writeBytes(where / "a.txt", oldBytes);
        ::chmod((where / "a.txt").c_str(), 0640);
        std::vector<fs::path> names{where / "a.txt"};
        if (GetParam() >= 2) names.push_back(where / "b.txt");
        if (GetParam() >= 3) {
            fs::create_directory(folder / "other");
            names.push_back(folder / "other" / "c.txt");
        }
        for (std::size_t i = 1; i < names.size(); ++i)
            fs::create_hard_link(names[0], names[i]);
        return names;
    }

    ScratchFolder folder;
    const Environment state{"XDG_STATE_HOME", (folder / "state").string()};
};

TEST_P(LinkedFile, EveryNameSeesTheNewTextAndTheFileStaysOne) {
    const std::vector<fs::path> names = makeNames(folder.path());
    const Status before = statusOf(names[0]);
    ASSERT_EQ(before.links, nlink_t(GetParam()));
    const auto entries = entriesOf(folder.path());
    // Shorter and longer than the old text: the file is cut to the new length.
    for (const std::string& bytes : {manyLines(200), std::string("new\r\n")}) {
        SCOPED_TRACE(bytes.size());
        afx::ReplaceReport report;
        report.program = "quill";
        std::optional<std::string> kept;
        const int error = replaceWith(names.back(), bytes, Size::known, report, [&] {
            const auto now = entriesOf(folder.path());
            for (const std::string& name : now)
                if (!entries.contains(name)) kept = readBytes(folder / name);
        });
        EXPECT_EQ(error, 0);
        for (const fs::path& name : names)
            EXPECT_EQ(readBytes(name), bytes) << name;
        EXPECT_EQ(statusOf(names[0]), before);
        EXPECT_EQ(entriesOf(folder.path()), entries) << "the safety copy was left";
        EXPECT_TRUE(kept.has_value()) << "no safety copy was made";
        EXPECT_TRUE(report.written.known);
        EXPECT_EQ(report.written.inode, before.inode);
        EXPECT_EQ(report.oldBytes, afx::ReplaceReport::OldBytes::untouched);
    }
}

TEST_P(LinkedFile, InAFolderThatMayNotBeWrittenTheSafetyCopyGoesToTheStateFolder) {
    fs::create_directory(folder / "closed");
    const std::vector<fs::path> names = makeNames(folder / "closed");
    ::chmod((folder / "closed").c_str(), 0555);
    const Status before = statusOf(names[0]);
    afx::ReplaceReport report;
    report.program = "quill";
    std::set<std::string> stateWhileWriting;
    int error = 0;
    {
        const PermissionChecksOn asUser;
        error = replaceWith(names[0], "new\r\n", Size::unknown, report,
                            [&] { stateWhileWriting = entriesOf(folder / "state" / "quill"); });
    }
    ::chmod((folder / "closed").c_str(), 0755);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(stateWhileWriting, std::set<std::string>{"a.txt.quill-old"});
    EXPECT_EQ(modeOf(folder / "state" / "quill"), 0700u);
    EXPECT_TRUE(entriesOf(folder / "state" / "quill").empty());
    for (const fs::path& name : names)
        EXPECT_EQ(readBytes(name), "new\r\n") << name;
    EXPECT_EQ(statusOf(names[0]), before);
}

// The file-size limit refuses the writing part of the way through, as a full disk does.
TEST_P(LinkedFile, AWriteThatFailsPartWayPutsTheOldBytesBackUnderEveryName) {
    const std::vector<fs::path> names = makeNames(folder.path());
    const Status before = statusOf(names[0]);
    const auto entries = entriesOf(folder.path());
    afx::ReplaceReport report;
    report.program = "quill";
    int error = 0;
    {
        const FileSizeLimit limit(16 * 1024);
        error = replaceWith(names[0], manyLines(2000), Size::unknown, report);
    }
    EXPECT_EQ(error, EFBIG);
    for (const fs::path& name : names)
        EXPECT_EQ(readBytes(name), oldBytes) << name;
    EXPECT_EQ(statusOf(names[0]), before);
    EXPECT_EQ(entriesOf(folder.path()), entries) << "the safety copy was left";
    EXPECT_EQ(report.oldBytes, afx::ReplaceReport::OldBytes::putBack);
    EXPECT_EQ(afx::oldBytesNote(report), L"Its old contents were put back.");
    // The file as put back is the one to compare with at the next save.
    EXPECT_TRUE(report.written.known);
    EXPECT_EQ(report.written.size, std::int64_t(oldBytes.size()));

    // Where the size is known, the limit refuses before a byte is written.
    afx::ReplaceReport early;
    {
        const FileSizeLimit limit(16 * 1024);
        error = replaceWith(names[0], manyLines(2000), Size::known, early);
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(readBytes(names[0]), oldBytes);
    EXPECT_EQ(early.oldBytes, afx::ReplaceReport::OldBytes::untouched);
}

// A writer stopped by the user part of the way through (ECANCELED) puts the old bytes back
// under every name, as a failed one does, and the note says the save was stopped.
TEST_P(LinkedFile, AWriteStoppedPartWayPutsTheOldBytesBackUnderEveryName) {
    const std::vector<fs::path> names = makeNames(folder.path());
    const auto entries = entriesOf(folder.path());
    afx::ReplaceReport report;
    bool halfWritten = false;
    const auto write = [&](CFile& file) {
        const std::string bytes = manyLines(100);
        file.Write(bytes.data(), UINT(bytes.size()));
        halfWritten = readBytes(names.back()).starts_with(bytes);
        return ECANCELED;
    };
    EXPECT_EQ(afx::replaceFile(widePath(names[0]), write, -1, &report), ECANCELED);
    EXPECT_TRUE(halfWritten) << "the file was not being rewritten in place";
    for (const fs::path& name : names)
        EXPECT_EQ(readBytes(name), oldBytes) << name;
    EXPECT_EQ(entriesOf(folder.path()), entries) << "the safety copy was left";
    EXPECT_EQ(report.oldBytes, afx::ReplaceReport::OldBytes::putBack);
}

// The safety copy's name is cut to fit beside a name of the longest length, inside no UTF-8
// character.
TEST(LinkedFileNames, AFileWithTheLongestNameIsSavedUnderBothNames) {
    ScratchFolder folder;
    for (const std::string& name : {std::string(255, 'n'), "\xD0\xB6" + std::string(253, 'x'),
                                    std::string(229, 'x') + "\xD0\xB6" + std::string(24, 'y')}) {
        SCOPED_TRACE(name.size());
        writeBytes(folder / name, oldBytes);
        fs::create_hard_link(folder / name, folder / "other");
        afx::ReplaceReport report;
        EXPECT_EQ(replaceWith(folder / name, "new\r\n", Size::known, report), 0);
        EXPECT_EQ(readBytes(folder / "other"), "new\r\n");
        EXPECT_EQ(folder.entryCount(), 2);
        fs::remove(folder / name);
        fs::remove(folder / "other");
    }
}

INSTANTIATE_TEST_SUITE_P(Names, LinkedFile, ::testing::Values(2, 3),
                         [](const auto& info) { return std::to_string(info.param) + "Names"; });

// A real full disk, a small tmpfs of its own (skipped where none can be mounted): without a
// known size the writing fails part of the way and the old bytes come back under both names;
// with one, the space is found missing before a byte changes.
TEST(LinkedFileOnAFullDisk, KeepsTheOldBytesUnderEveryName) {
    ScratchFolder folder;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    const Environment state{"XDG_STATE_HOME", (folder / "state").string()};
    constexpr std::size_t size = 128 * 1024;
    for (const Size known : {Size::unknown, Size::known}) {
        SCOPED_TRACE(known == Size::known ? "known size" : "unknown size");
        const int status = inOwnTmpfs(disk, size, [&] {
            writeBytes(disk / "a.txt", oldBytes);
            fs::create_hard_link(disk / "a.txt", disk / "b.txt");
            const ino_t inode = inodeOf(disk / "a.txt");
            fillAllBut(disk, size, 3 * 4096);
            afx::ReplaceReport report;
            report.program = "quill";
            const int error = replaceWith(disk / "a.txt", manyLines(2000), known, report);
            if (error != ENOSPC) return 1;
            if (readBytes(disk / "a.txt") != oldBytes || readBytes(disk / "b.txt") != oldBytes)
                return 2;
            if (inodeOf(disk / "b.txt") != inode) return 3;
            if (entriesOf(disk).size() != 3 || !entriesOf(folder / "state" / "quill").empty())
                return 4; // a safety copy was left
            const auto expected = known == Size::known ? afx::ReplaceReport::OldBytes::untouched
                                                       : afx::ReplaceReport::OldBytes::putBack;
            return report.oldBytes == expected ? 0 : 5;
        });
        if (status == 77) GTEST_SKIP() << "no tmpfs of our own can be mounted here";
        EXPECT_NE(status, 1) << "the save did not fail for want of space";
        EXPECT_NE(status, 2) << "the old bytes are not back under both names";
        EXPECT_NE(status, 3) << "the names are no longer one file";
        EXPECT_NE(status, 4) << "a safety copy was left";
        EXPECT_NE(status, 5) << "the old bytes' fate was reported wrong";
        EXPECT_EQ(status, 0);
    }
}

} // namespace
