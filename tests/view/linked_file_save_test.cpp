// Saving one name of a file with several (hard links) rewrites the one file in place after a
// safety copy of its old bytes. A write that fails part of the way puts them back and says so;
// when even that fails, the message says where the copy with the old bytes is, and it stays.

#include <gtest/gtest.h>

#include <optional>

#include "platform/base/replace_file.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"

namespace {

namespace fs = std::filesystem;

const std::string oldBytes = "old a\r\n";

class LinkedFileSave : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        writeBytes(folder / "a.txt", oldBytes);
        fs::create_hard_link(folder / "a.txt", folder / "b.txt");
        inode = inodeOf(folder / "a.txt");
        std::string marked;
        for (int i = 0; i < 100; ++i)
            marked += std::string(60, 'x') + "\n";
        setText(marked + "|");
        document()->splitPath(widePath(folder / "a.txt").c_str());
        document()->textEdited();
        TestDialogs::reset();
    }
    // Saves with every write into the scratch folder failing from byte at of its file on.
    void saveFailingAt(off_t at, int error) {
        TestDialogs::press(IDOK); // the failure's message
        const faults::FailWrites writes(folder.path(), at, error);
        view()->OnFileSave();
        TestDriver::pump();
    }
    std::wstring detail() const { return TestDialogs::last().detail; }

    ScratchFolder folder;
    ino_t inode = 0;
};

TEST_F(LinkedFileSave, EveryNameGetsTheTextAndTheFileStaysOne) {
    view()->OnFileSave();
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(readBytes(folder / "b.txt"), readBytes(folder / "a.txt"));
    EXPECT_EQ(readBytes(folder / "a.txt").size(), 100u * 62);
    EXPECT_EQ(inodeOf(folder / "b.txt"), inode);
    EXPECT_EQ(folder.entryCount(), 2);
}

TEST_F(LinkedFileSave, AWriteThatFailsPutsTheOldBytesBackAndSaysSo) {
    // A disk full past the old bytes: the safety copy and the putting back are written whole.
    saveFailingAt(100, ENOSPC);
    EXPECT_EQ(TestDialogs::last().text, L"Could not save a text.");
    EXPECT_EQ(detail(), L"Could not write " + widePath(folder / "a.txt") +
                            L": no space left on device. Its old contents were put back.");
    EXPECT_EQ(readBytes(folder / "a.txt"), oldBytes);
    EXPECT_EQ(readBytes(folder / "b.txt"), oldBytes);
    EXPECT_EQ(inodeOf(folder / "a.txt"), inode);
    EXPECT_EQ(folder.entryCount(), 2) << "the safety copy was left";
    EXPECT_TRUE(document()->textChanged);

    // The file as put back is the text's file still: the next save asks nothing and writes.
    TestDialogs::reset();
    view()->OnFileSave();
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(readBytes(folder / "b.txt").size(), 100u * 62);
}

TEST_F(LinkedFileSave, WhenTheOldBytesCannotBePutBackTheMessageSaysWhereTheyAre) {
    // Every write into the folder fails: the copy goes to the state folder, and stays.
    saveFailingAt(3, EIO);
    const std::wstring start = L"Could not write " + widePath(folder / "a.txt") +
                               L": input/output error. Its old contents could not be put "
                               L"back; they are kept in ";
    ASSERT_TRUE(detail().starts_with(start)) << detail();
    const std::wstring copy = detail().substr(start.size(), detail().size() - start.size() - 1);
    EXPECT_TRUE(copy.ends_with(L"/quill/a.txt.quill-old")) << copy;
    EXPECT_EQ(readBytes(toFileSystemPath(copy)), oldBytes);
    EXPECT_TRUE(document()->textChanged);
}

// Whichever allocation of the save fails, both names hold the whole new text or the whole old
// one, the file stays one, and no safety copy is left.
TEST_F(LinkedFileSave, UnderExhaustedMemoryEveryNameHoldsOneWholeText) {
    const std::string newBytes = [] {
        std::string bytes;
        for (int i = 0; i < 100; ++i)
            bytes += std::string(60, 'x') + "\r\n";
        return bytes;
    }();
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        writeBytes(folder / "a.txt", oldBytes);
        document()->textEdited();
        document()->forgetFileOnDisk();
        TestDialogs::reset();
        TestDialogs::press(IDOK); // a failure's message
        bool fired = false;
        {
            const faults::FailAllocation fault(n);
            view()->OnFileSave();
            fired = fault.fired();
        }
        TestDriver::pump();
        const std::string bytes = readBytes(folder / "a.txt");
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes.size() << " bytes";
        EXPECT_EQ(readBytes(folder / "b.txt"), bytes);
        EXPECT_EQ(inodeOf(folder / "a.txt"), inode);
        EXPECT_EQ(folder.entryCount(), 2) << "a safety copy was left";
        if (bytes == oldBytes) {
            EXPECT_TRUE(document()->textChanged);
        }
        if (!fired) break;
        ASSERT_LT(n, 300);
    }
}

} // namespace
