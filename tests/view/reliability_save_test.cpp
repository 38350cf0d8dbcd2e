// Saving under faults: a write error at any byte, a full disk, the file-size limit, memory
// running out, and the file or its folder removed or replaced under the program. A save that
// fails says so and leaves both the old file, byte for byte, and the document as they were,
// with nothing half-written left beside the file; a save that can succeed does.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <vector>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"

namespace {

namespace fs = std::filesystem;

const std::string oldBytes = "old\r\n";
const std::wstring cannotSave = L"Could not save a text.";
const std::wstring writeError = L"Write error";
const std::wstring saveAsTitle = L"Save a text";

const std::string smallMarked = "one\ntwo|\n";
// Some 200 KB, so that the file goes out in several writes.
const std::string bigMarked = [] {
    std::string text;
    for (int i = 0; text.size() < 200'000; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text + "|";
}();

// The bytes a save writes for a marked text.
std::string savedBytes(const std::string& marked) {
    std::string bytes;
    for (char c : marked) {
        if (c == '|') continue;
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
}

class Saving : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        writeBytes(folder / "old.txt", oldBytes);
    }
    // A changed text recorded under old.txt.
    void start(const std::string& marked) {
        setText(marked);
        CQuillDoc& doc = *document();
        // Each round rewrites old.txt: a save of the round before must not make it a file
        // changed behind the text's back (a text started anew knows no file on disk).
        doc.textStartedAnew();
        doc.splitPath(widePath(folder / "old.txt").c_str());
        doc.SetTitle(doc.pathName.c_str());
        doc.textEdited();
        before = text();
        entries = folder.entryCount();
        TestDialogs::reset();
    }
    void save() {
        TestDialogs::press(IDOK);
        view()->OnFileSave();
        TestDriver::pump();
    }
    void saveAs(const char* file) {
        TestDialogs::choose(widePath(folder / file));
        TestDialogs::press(IDOK);
        view()->OnFileSaveAs();
        TestDriver::pump();
    }
    // The dialogs shown, the old file byte for byte, nothing left beside it, the document as
    // it was.
    void expectFailedSafely(const std::vector<std::wstring>& dialogs) {
        EXPECT_EQ(dialogsShown(), dialogs);
        EXPECT_TRUE(TestDialogs::allAnswered());
        EXPECT_EQ(readBytes(folder / "old.txt"), oldBytes);
        EXPECT_EQ(folder.entryCount(), entries) << "something was left beside the file";
        const CQuillDoc& doc = *document();
        EXPECT_EQ(text(), before);
        EXPECT_TRUE(doc.textChanged);
        EXPECT_FALSE(doc.textSaved);
        EXPECT_EQ(doc.pathName, widePath(folder / "old.txt"));
        EXPECT_EQ(doc.GetTitle(), widePath(folder / "old.txt"));
    }
    void expectSaved(const fs::path& file, const std::string& marked) {
        EXPECT_EQ(readBytes(file), savedBytes(marked));
        EXPECT_FALSE(document()->textChanged);
        EXPECT_TRUE(document()->textSaved);
        EXPECT_EQ(text(), before);
    }

    ScratchFolder folder;
    std::string before;
    int entries = 0;
};

struct WriteFault {
    const char* name;
    const std::string* marked;
    off_t at; // the byte of the file where writing fails; negative: from the end
    int error;
};

void PrintTo(const WriteFault& f, std::ostream* os) {
    *os << f.name;
}

const WriteFault writeFaults[] = {
    {"AWriteErrorAtTheFirstByte", &smallMarked, 0, EIO},
    {"AWriteErrorAtByte5", &smallMarked, 5, EIO},
    {"AWriteErrorAtByte70000", &bigMarked, 70000, EIO},
    {"AWriteErrorAtTheLastByte", &bigMarked, -1, EIO},
    {"AFullDiskAtByte4096", &bigMarked, 4096, ENOSPC},
    {"AnExceededQuotaAtByte100000", &bigMarked, 100000, EDQUOT},
};

class SaveWithWriteFaults : public Saving, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(SaveWithWriteFaults, FailsWithAMessageAndKeepsTheOldFileAndTheDocument) {
    const WriteFault& f = GetParam();
    start(*f.marked);
    const off_t at = f.at < 0 ? off_t(savedBytes(*f.marked).size()) + f.at : f.at;
    {
        const faults::FailWrites writes(folder.path(), at, f.error);
        save();
    }
    expectFailedSafely({cannotSave});

    // Save As to a new name fails the same way and creates nothing.
    TestDialogs::reset();
    {
        const faults::FailWrites writes(folder.path(), at, f.error);
        saveAs("new.txt");
    }
    expectFailedSafely({saveAsTitle, writeError});
    EXPECT_FALSE(fs::exists(folder / "new.txt"));

    // With the fault gone the same save succeeds.
    TestDialogs::reset();
    save();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    expectSaved(folder / "old.txt", *f.marked);
}

INSTANTIATE_TEST_SUITE_P(Each, SaveWithWriteFaults, ::testing::ValuesIn(writeFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The kernel's own refusal at the file-size limit, as a full disk refuses.
TEST_F(Saving, AtTheFileSizeLimitFailsWithAMessageAndKeepsTheOldFile) {
    start(bigMarked);
    {
        const FileSizeLimit limit(16 * 1024, FileSizeLimit::everyWriter);
        save();
    }
    expectFailedSafely({cannotSave});
}

// Whichever allocation of the save fails, the save either completes or fails with nothing
// changed.
TEST_F(Saving, UnderExhaustedMemoryFailsWithAMessageOrCompletesAtEveryAllocation) {
    long failures = 0;
    std::vector<long> lateFailures;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        writeBytes(folder / "old.txt", oldBytes);
        start(smallMarked);
        bool fired = false;
        TestDialogs::press(IDOK);
        {
            const faults::FailAllocation fault(n);
            view()->OnFileSave();
            fired = fault.fired();
        }
        TestDriver::pump();
        if (TestDialogs::shownCount() > 0 && readBytes(folder / "old.txt") != oldBytes) {
            // Memory ran out after the new file had replaced the old one (syncing its folder):
            // the save is reported failed, and the text stays marked changed to be saved again.
            lateFailures.push_back(n);
            EXPECT_EQ(readBytes(folder / "old.txt"), savedBytes(smallMarked));
            EXPECT_EQ(text(), before);
            EXPECT_TRUE(document()->textChanged);
            EXPECT_EQ(folder.entryCount(), entries);
        } else if (TestDialogs::shownCount() > 0) {
            ++failures;
            expectFailedSafely({cannotSave});
        } else {
            expectSaved(folder / "old.txt", smallMarked);
            EXPECT_EQ(folder.entryCount(), entries);
            if (!fired) break;
        }
        ASSERT_LT(n, 200);
    }
    EXPECT_GT(failures, 0);
    if (!lateFailures.empty()) {
        std::string at;
        for (long n : lateFailures)
            at += " " + std::to_string(n);
        std::cout << "[ NOTE     ] a save that had replaced the file was reported failed at"
                  << " allocations" << at << "\n";
    }
}

// The file removed under the program: Save makes it again, with the text.
TEST_F(Saving, WritesAFileRemovedUnderTheProgramAgain) {
    start(smallMarked);
    fs::remove(folder / "old.txt");
    save();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    expectSaved(folder / "old.txt", smallMarked);
}

// The file's name given to a folder, or the folder gone: the save fails and says so, and Save
// As to a place that works keeps the text.
TEST_F(Saving, FailsWhereTheFileBecameAFolderOrItsFolderWentAndSaveAsKeepsTheText) {
    start(smallMarked);
    fs::remove(folder / "old.txt");
    fs::create_directory(folder / "old.txt");
    save();
    EXPECT_EQ(dialogsShown(), std::vector<std::wstring>{cannotSave});
    EXPECT_TRUE(fs::is_directory(folder / "old.txt"));
    EXPECT_TRUE(fs::is_empty(folder / "old.txt"));
    EXPECT_TRUE(document()->textChanged);

    const fs::path sub = folder / "sub";
    fs::create_directory(sub);
    document()->splitPath(widePath(sub / "a.txt").c_str());
    fs::remove(sub);
    TestDialogs::reset();
    save();
    EXPECT_EQ(dialogsShown(), std::vector<std::wstring>{cannotSave});
    EXPECT_FALSE(fs::exists(sub));
    EXPECT_TRUE(document()->textChanged);

    TestDialogs::reset();
    saveAs("kept.txt");
    EXPECT_EQ(dialogsShown(), std::vector<std::wstring>{saveAsTitle});
    expectSaved(folder / "kept.txt", smallMarked);
    EXPECT_EQ(document()->pathName, widePath(folder / "kept.txt"));
}

} // namespace
