// Reading a file for the Open command: only regular files are text, a failure leaves the old
// text whole, and nothing the path names can make the read hang.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "editor/files/open_file.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/view/text_list_support.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> oldText{"old", "text"};

class ReadTextFile : public ::testing::Test {
protected:
    void SetUp() override { fillLines(lines, oldText); }
    bool read(const fs::path& path) { return readTextFile(widePath(path), lines); }
    void expectOldTextKept() { EXPECT_EQ(linesOf(lines), oldText); }

    ScratchFolder folder;
    TextList lines;
};

TEST_F(ReadTextFile, ReplacesTheTextWithTheFilesLines) {
    writeBytes(folder / "a.txt", "one\r\n\ttwo  \r\nthree");
    ASSERT_TRUE(read(folder / "a.txt"));
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"one", "        two", "three"}));
    EXPECT_EQ(lines.currentIndex, lines.count);
    EXPECT_EQ(lines.currentLine(), nullptr);
}

TEST_F(ReadTextFile, EndsTheInputAtTheFirstByte26) {
    writeBytes(folder / "a.txt", std::string("ab\x1A"
                                             "cd\nef\n"));
    ASSERT_TRUE(read(folder / "a.txt"));
    EXPECT_EQ(linesOf(lines), std::vector<std::string>{"ab"});
}

TEST_F(ReadTextFile, GivesNoLinesForAnEmptyFile) {
    writeBytes(folder / "a.txt", "");
    ASSERT_TRUE(read(folder / "a.txt"));
    EXPECT_EQ(lines.count, 0);
}

TEST_F(ReadTextFile, KeepsTheTextForWhatIsNoReadableRegularFile) {
    fs::create_directory(folder / "dir");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);
    writeBytes(folder / "secret.txt", "hidden\n");
    ::chmod((folder / "secret.txt").c_str(), 0);
    fs::create_symlink("dir", folder / "link-to-dir");
    const PermissionChecksOn asUser;
    for (const fs::path& path :
         {folder / "dir", folder / "fifo", folder / "missing.txt", folder / "secret.txt",
          folder / "link-to-dir", fs::path("/dev/zero"), fs::path("/dev/null"), fs::path("")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(read(path));
        expectOldTextKept();
    }
}

TEST_F(ReadTextFile, KeepsTheTextForAFileTooLargeForThirtyTwoBitLines) {
    const fs::path big = folder / "big.txt";
    writeBytes(big, "");
    fs::resize_file(big, (std::uintmax_t(1) << 31) + 10); // sparse: no disk space is used
    EXPECT_FALSE(read(big));
    expectOldTextKept();
}

TEST_F(ReadTextFile, ReadsFilesThatReportNoSize) {
    ASSERT_TRUE(read("/proc/self/status"));
    EXPECT_GT(lines.count, 3);
}

// Another program appends to the file as fast as it can while it is read: the read takes the
// bytes the file had when it was opened and ends, instead of chasing the growth for ever.
TEST_F(ReadTextFile, EndsAtTheSizeOfAFileThatGrowsWhileItIsRead) {
    const fs::path log = folder / "growing.log";
    const std::string start(4 << 20, 'a');
    writeBytes(log, start + "\n");
    std::atomic<bool> done{false};
    std::atomic<bool> writerGaveUp{false};
    std::thread writer([&] {
        std::ofstream out(log, std::ios::binary | std::ios::app);
        const std::string chunk = std::string(64 * 1024 - 1, 'b') + "\n";
        for (std::uintmax_t written = 0; !done; written += chunk.size()) {
            if (written > (std::uintmax_t(512) << 20)) {
                writerGaveUp = true;
                return;
            }
            out << chunk << std::flush;
        }
    });
    const bool ok = read(log);
    done = true;
    writer.join();
    ASSERT_TRUE(ok);
    EXPECT_FALSE(writerGaveUp) << "the read went on while the file grew by half a gigabyte";
    ASSERT_GE(lines.count, 1);
    EXPECT_EQ(linesOf(lines).front(), start);
}

} // namespace
