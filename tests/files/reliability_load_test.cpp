// Loading under exhausted memory, allocation by allocation: whichever allocation of a load
// fails, and whether memory comes back after it or not, the load fails cleanly with the reason
// and the old text, its path and its flags stay; no line of the half-read text is left over.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "editor/files/open_file.h"
#include "editor/text/block_pool.h"
#include "editor/text/quill_doc.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"
#include "tests/view/text_list_support.h"

namespace {

using faults::Raise;
using faults::Then;

const std::vector<std::string> oldText{"old", "text"};

// Every kind of allocation a load makes: lines in the block pool, a line above its sizes, a
// line of megabytes handed over from the reader's buffer, a tab to expand.
const std::string fileBytes =
    "one\r\n\ttwo\n" + std::string(300, 'x') + "\n" + std::string(3 << 20, 'm') + "\nlast";
const std::vector<std::string> fileText{"one", "        two", std::string(300, 'x'),
                                        std::string(3 << 20, 'm'), "last"};

struct Exhaustion {
    const char* name;
    Raise raise;
    Then then;
    const wchar_t* reason;   // of the Open command
    const wchar_t* osReason; // the second line of the framework's message
};

const Exhaustion exhaustions[] = {
    {"OneAllocationFails", Raise::outOfMemory, Then::recover,
     L"there is not enough memory for its text", L"Cannot allocate memory."},
    {"MemoryStaysExhausted", Raise::outOfMemory, Then::stayExhausted,
     L"there is not enough memory for its text", L"Cannot allocate memory."},
    {"ASizeIsBeyondThirtyTwoBits", Raise::tooLarge, Then::recover,
     L"it has a line longer than the 2 GB a line can hold", L"File too large."},
};

void PrintTo(const Exhaustion& e, std::ostream* os) {
    *os << e.name;
}

class LoadUnderExhaustion : public ::testing::TestWithParam<Exhaustion> {
protected:
    LoadUnderExhaustion() { TestDriver::init(); }
    void SetUp() override { writeBytes(file, fileBytes); }

    ScratchFolder folder;
    const std::filesystem::path file = folder / "file.txt";
};

TEST_P(LoadUnderExhaustion, TheOpenCommandsReadFailsAtEveryAllocationAndKeepsTheText) {
    const Exhaustion& e = GetParam();
    const CString path = widePath(file);
    TextList lines;
    long failures = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        fillLines(lines, oldText);
        const std::size_t blocks = blockpool::liveBlocks();
        CString reason;
        bool read = false;
        bool fired = false;
        bool escaped = false;
        {
            const faults::FailAllocation fault(n, e.raise, e.then);
            try {
                read = readTextFile(path, lines, &reason);
            } catch (const std::bad_alloc&) {
                escaped = true; // not even the reason could be made
            }
            fired = fault.fired();
        }
        if (!fired || read) {
            // A failure the reader works around (a buffer it cannot shrink) costs nothing.
            ASSERT_TRUE(read);
            EXPECT_TRUE(linesOf(lines) == fileText) << "not the file's text";
            if (!fired) break;
            continue;
        }
        ++failures;
        if (escaped) {
            EXPECT_EQ(e.then, Then::stayExhausted);
        } else {
            EXPECT_EQ(reason, e.reason);
        }
        EXPECT_TRUE(linesOf(lines) == oldText) << "not the old text";
        EXPECT_EQ(blockpool::liveBlocks(), blocks) << "lines of the half-read text remain";
        ASSERT_LT(n, 1000);
    }
    EXPECT_GT(failures, 5);
}

// The framework's route: the document's Serialize under CDocument::OnOpenDocument.
TEST_P(LoadUnderExhaustion, TheFrameworksLoadFailsAtEveryAllocationAndKeepsTheDocument) {
    const Exhaustion& e = GetParam();
    const CString path = widePath(file);
    const CString oldPath = widePath(folder / "old.txt");
    long failures = 0;
    std::vector<long> escapes;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        CQuillDoc doc;
        fillLines(doc.lines, oldText);
        doc.splitPath(oldPath.c_str());
        doc.SetTitle(oldPath.c_str());
        doc.textWritten();
        const std::size_t blocks = blockpool::liveBlocks();
        TestDialogs::reset();
        TestDialogs::press(IDOK);
        BOOL opened = FALSE;
        bool fired = false;
        bool escaped = false;
        {
            const faults::FailAllocation fault(n, e.raise, e.then);
            try {
                opened = doc.OnOpenDocument(path.c_str());
            } catch (const std::bad_alloc&) {
                escaped = true;
            } catch (const std::length_error&) {
                escaped = true;
            }
            fired = fault.fired();
        }
        if (!fired) {
            ASSERT_TRUE(opened);
            EXPECT_TRUE(linesOf(doc.lines) == fileText) << "not the file's text";
            EXPECT_EQ(doc.pathName, path);
            break;
        }
        if (opened) {
            // Only what follows the swap may fail and be let go: the text is whole.
            EXPECT_TRUE(linesOf(doc.lines) == fileText) << "not the file's text";
            EXPECT_EQ(doc.pathName, path);
            continue;
        }
        ++failures;
        EXPECT_TRUE(linesOf(doc.lines) == oldText) << "not the old text";
        EXPECT_EQ(blockpool::liveBlocks(), blocks) << "lines of the half-read text remain";
        EXPECT_EQ(doc.pathName, oldPath);
        EXPECT_EQ(doc.fileName, L"old.txt");
        EXPECT_TRUE(doc.hasFileName);
        EXPECT_EQ(doc.GetTitle(), oldPath);
        EXPECT_FALSE(doc.textChanged);
        EXPECT_TRUE(doc.textSaved);
        if (escaped) {
            // The framework's own steps around the document's (opening the file, making the
            // archive, building its message) let exhausted memory pass; the text is whole.
            escapes.push_back(n);
            continue;
        }
        EXPECT_FALSE(doc.IsModified()) << "the framework would take the old text for lost";
        if (e.then == Then::recover) {
            ASSERT_EQ(TestDialogs::shownCount(), 1u);
            const std::wstring shown = TestDialogs::last().text;
            // Running out of memory while making that message leaves the plainer one.
            if (shown != L"There is not enough memory to open the file.") {
                EXPECT_EQ(shown, L"An error occurred while reading " + path + L".\n" + e.osReason);
            }
        }
        ASSERT_LT(n, 1000);
    }
    TestDialogs::reset();
    EXPECT_GT(failures, 5);
    if (!escapes.empty()) {
        std::string at;
        for (long n : escapes)
            at += " " + std::to_string(n);
        std::cout << "[ NOTE     ] the framework let the failure escape at allocations" << at
                  << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, LoadUnderExhaustion, ::testing::ValuesIn(exhaustions),
                         [](const auto& info) { return std::string(info.param.name); });

// Read errors at the edges of the reader's requests and of the file.
class LoadWithReadErrors : public ::testing::TestWithParam<off_t> {
protected:
    LoadWithReadErrors() { TestDriver::init(); }
    ScratchFolder folder;
};

TEST_P(LoadWithReadErrors, FailWithTheSystemsReasonAndKeepTheText) {
    const std::filesystem::path file = folder / "file.txt";
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * 65536 + 100; ++i)
        bytes += "line " + std::to_string(i) + "\n";
    writeBytes(file, bytes);
    const off_t at = GetParam() < 0 ? off_t(bytes.size()) + GetParam() : GetParam();
    TextList lines;
    fillLines(lines, oldText);
    CString reason;
    {
        const faults::FailReads reads(file, at);
        EXPECT_FALSE(readTextFile(widePath(file), lines, &reason));
    }
    EXPECT_EQ(reason, L"input/output error");
    EXPECT_TRUE(linesOf(lines) == oldText) << "not the old text";

    CQuillDoc doc;
    fillLines(doc.lines, oldText);
    TestDialogs::reset();
    TestDialogs::press(IDOK);
    {
        const faults::FailReads reads(file, at);
        EXPECT_FALSE(doc.OnOpenDocument(widePath(file).c_str()));
    }
    EXPECT_TRUE(linesOf(doc.lines) == oldText) << "not the old text";
    EXPECT_FALSE(doc.hasFileName);
    EXPECT_EQ(TestDialogs::last().text,
              L"An error occurred while reading " + widePath(file) + L".\nInput/output error.");
    TestDialogs::reset();
}

INSTANTIATE_TEST_SUITE_P(AtByte, LoadWithReadErrors,
                         ::testing::Values(off_t(0), off_t(1), off_t(65535), off_t(65536),
                                           off_t(65537), off_t(2 * 65536), off_t(-1)));

} // namespace
