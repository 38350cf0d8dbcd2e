// A file that another program changes while its text is open, through the real program and the
// real watch on the file: rewritten in place, replaced by a rename, truncated, appended to,
// touched, removed, its mode changed; each with and without unsaved changes. In the C locale.

#include <gtest/gtest.h>

#include <sys/stat.h> // the mode and the times of a file, changed as another program would

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string original = "one\ntwo\nthree four\n";

// Pumps until done says so or the time is up; the watch gathers a burst for up to a second.
bool waitUntil(const std::function<bool()>& done, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        TestDriver::pump();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Pumps for the whole time: for what must not happen.
void pumpFor(int ms) {
    waitUntil([] { return false; }, ms);
}

void replaceByRename(const fs::path& file, const std::string& bytes) {
    const fs::path aside = file.string() + ".new";
    writeBytes(aside, bytes);
    fs::rename(aside, file);
}

void touch(const fs::path& file) {
    // A time well apart from the file's own, as a clock a second on would give.
    struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

struct Change {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* after; // the file's text afterwards (caret not marked); null: removed
    bool counts;       // whether it changed what the file holds or which file it is
};

const Change changes[] = {
    {"RewrittenInPlace", [](const fs::path& f) { writeBytes(f, "one\nTWO\n"); }, "one\nTWO\n",
     true},
    {"ReplacedByARename", [](const fs::path& f) { replaceByRename(f, "new\n"); }, "new\n", true},
    {"Truncated", [](const fs::path& f) { fs::resize_file(f, 0); }, "", true},
    {"AppendedTo",
     [](const fs::path& f) {
         std::FILE* out = std::fopen(f.c_str(), "ab");
         std::fputs("five\n", out);
         std::fclose(out);
     },
     "one\ntwo\nthree four\nfive\n", true},
    {"TouchedOnly", [](const fs::path& f) { touch(f); }, "one\ntwo\nthree four\n", true},
    {"Removed", [](const fs::path& f) { fs::remove(f); }, nullptr, true},
    {"ModeChangedOnly", [](const fs::path& f) { ::chmod(f.c_str(), 0600); },
     "one\ntwo\nthree four\n", false},
};

class WatchedFile : public EditorTest {
protected:
    fs::path open() {
        const fs::path file = folder / "watched.txt";
        writeBytes(file, original);
        TestDialogs::reset();
        TestDialogs::choose(wide(file));
        view()->OnFileOpen();
        TestDriver::pump();
        TestDialogs::reset();
        frame()->SetMessageText(L"opened");
        return file;
    }
    // The text without the caret's mark (and the blanks that show a caret past a line's end).
    std::string plainText() const {
        std::string shown = text();
        std::erase_if(shown, [](char c) { return c == '|' || c == '~'; });
        return shown;
    }
    std::wstring reloaded(const fs::path& file) const {
        return L"Reloaded " + wide(file) + L": another program changed it.";
    }
    ScratchFolder folder;
};

class OutsideChanges : public WatchedFile, public ::testing::WithParamInterface<Change> {};

TEST_P(OutsideChanges, AnUnchangedTextIsReloadedWithTheCaretKept) {
    const Change& change = GetParam();
    const fs::path file = open();
    view()->placeCaret(5, 2);
    change.make(file);
    if (!change.counts) {
        pumpFor(1500);
        EXPECT_EQ(messageText(), L"opened");
        EXPECT_EQ(text(), "one\ntwo\nthree|"
                          " four\n");
        return;
    }
    if (!change.after) {
        ASSERT_TRUE(waitUntil([&] { return messageText() != L"opened"; }));
        EXPECT_EQ(messageText(),
                  L"Removed " + wide(file) + L": another program removed or renamed it.");
        EXPECT_EQ(text(), "one\ntwo\nthree|"
                          " four\n");
        // Said once.
        frame()->SetMessageText(L"later");
        view()->OnActivateFrame(WA_ACTIVE, frame());
        pumpFor(500);
        EXPECT_EQ(messageText(), L"later");
        return;
    }
    ASSERT_TRUE(waitUntil([&] { return messageText() == reloaded(file); })) << messageText();
    EXPECT_EQ(TestDialogs::shownCount(), 0u) << "no question";
    EXPECT_FALSE(document()->textChanged);
    // The caret keeps its line and column, limited to the new text's rows.
    const std::string after = change.after;
    const int lines = int(std::count(after.begin(), after.end(), '\n'));
    EXPECT_EQ(view()->caret().caretRow, std::min(2, lines));
    EXPECT_EQ(view()->caret().caretCol, 5);
    EXPECT_EQ(plainText(), after);
    // A save afterwards asks nothing: the file is the one read.
    type(L"x");
    view()->OnFileSave();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_P(OutsideChanges, AChangedTextAsksOnceAndKeepsItselfOnNo) {
    const Change& change = GetParam();
    const fs::path file = open();
    type(L"!");
    change.make(file);
    if (!change.counts || !change.after) {
        if (!change.after)
            ASSERT_TRUE(waitUntil([&] { return messageText().starts_with(L"Removed "); }));
        else
            pumpFor(1500);
        EXPECT_EQ(TestDialogs::shownCount(), 0u) << "no question";
        EXPECT_EQ(text(), "!|one\ntwo\nthree four\n");
        return;
    }
    TestDialogs::press(IDNO);
    ASSERT_TRUE(waitUntil([] { return TestDialogs::shownCount() > 0; }));
    EXPECT_NE(TestDialogs::shown()[0].text.find(L"Another program changed " + wide(file)),
              std::wstring::npos);
    EXPECT_EQ(text(), "!|one\ntwo\nthree four\n");
    EXPECT_TRUE(document()->textChanged);
    // Not asked again for the same file, on activation either.
    TestDialogs::reset();
    view()->OnActivateFrame(WA_ACTIVE, frame());
    pumpFor(500);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    // Save still asks before it writes over the other program's file.
    TestDialogs::press(IDNO);
    view()->OnFileSave();
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(readBytes(file), change.after);
}

TEST_P(OutsideChanges, AChangedTextIsReloadedOnYes) {
    const Change& change = GetParam();
    if (!change.counts || !change.after) GTEST_SKIP() << "nothing to ask";
    const fs::path file = open();
    type(L"!");
    change.make(file);
    TestDialogs::press(IDYES);
    ASSERT_TRUE(waitUntil([&] { return messageText() == reloaded(file); })) << messageText();
    EXPECT_EQ(plainText(), change.after);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_TRUE(TestDialogs::allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Files, OutsideChanges, ::testing::ValuesIn(changes),
                         [](const auto& info) { return std::string(info.param.name); });

using OutsideChange = WatchedFile;

// Many writes in a row are one change: the text is read again once.
TEST_F(OutsideChange, ABurstOfWritesIsOneReload) {
    const fs::path file = open();
    int reloads = 0;
    const L2ListHeader* first = document()->lines.header.next;
    const auto count = [&] {
        if (document()->lines.header.next != first) {
            ++reloads;
            first = document()->lines.header.next;
        }
    };
    std::string bytes = original;
    for (int i = 0; i < 20; ++i) {
        bytes += "line " + std::to_string(i) + "\n";
        writeBytes(file, bytes);
        TestDriver::pump();
        count();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    waitUntil(
        [&] {
            count();
            return false;
        },
        2000);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(plainText(), bytes);
}

// Quill's own saves, in place or by a rename, are never taken for another program's.
TEST_F(OutsideChange, OwnSavesAreNotReported) {
    const fs::path file = open();
    for (int i = 0; i < 3; ++i) {
        type(L"x");
        view()->OnFileSave();
        pumpFor(700);
    }
    EXPECT_EQ(messageText(), L"opened");
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(readBytes(file), "xxxone\ntwo\nthree four\n");
    // The watch goes on after the saves' renames.
    writeBytes(file, "theirs\n");
    ASSERT_TRUE(waitUntil([&] { return messageText() == reloaded(file); }));
}

// Without the watch's events (a network folder), activating the window finds the change.
TEST_F(OutsideChange, ActivationFindsAChangeTheWatchMissed) {
    ::setenv("AFX_TEST_NO_FILE_WATCH", "1", 1);
    const fs::path file = open();
    ::unsetenv("AFX_TEST_NO_FILE_WATCH");
    writeBytes(file, "changed\n");
    pumpFor(1500);
    EXPECT_EQ(messageText(), L"opened");
    view()->OnActivateFrame(WA_INACTIVE, frame());
    view()->OnActivateFrame(WA_ACTIVE, frame());
    EXPECT_EQ(messageText(), reloaded(file));
    EXPECT_EQ(text(), "|changed\n");
}

// A window that is not active asks only once it is.
TEST_F(OutsideChange, AnInactiveWindowAsksWhenActivated) {
    const fs::path file = open();
    type(L"!");
    view()->OnActivateFrame(WA_INACTIVE, frame());
    writeBytes(file, "changed\n");
    pumpFor(1500);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    TestDialogs::press(IDYES);
    view()->OnActivateFrame(WA_ACTIVE, frame());
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    // The caret keeps its column, after the "!" typed.
    EXPECT_EQ(text(), "c|hanged\n");
}

// The file as another program made it anew after a question: asked again.
TEST_F(OutsideChange, AFurtherChangeAsksAgain) {
    const fs::path file = open();
    type(L"!");
    writeBytes(file, "first\n");
    TestDialogs::press(IDNO);
    ASSERT_TRUE(waitUntil([] { return TestDialogs::shownCount() == 1; }));
    replaceByRename(file, "second\n");
    TestDialogs::press(IDYES);
    ASSERT_TRUE(waitUntil([] { return TestDialogs::shownCount() == 2; }));
    EXPECT_EQ(plainText(), "second\n");
}

} // namespace

namespace {

using ReloadUndo = WatchedFile;

// A reload is one step: Ctrl+Z gives the text back as it was, Ctrl+Y the file's again.
TEST_F(ReloadUndo, CtrlZGivesBackTheTextAsItWasBeforeTheReload) {
    const fs::path file = open();
    writeBytes(file, "theirs\n");
    ASSERT_TRUE(waitUntil([&] { return messageText() == reloaded(file); }));
    EXPECT_EQ(plainText(), "theirs\n");
    key("Ctrl+z");
    EXPECT_EQ(plainText(), original);
    EXPECT_TRUE(document()->textChanged) << "the text differs from the file now";
    key("Ctrl+y");
    EXPECT_EQ(plainText(), "theirs\n");
    EXPECT_FALSE(document()->textChanged);
}

TEST_F(ReloadUndo, CtrlZAfterYesGivesBackTheUnsavedChanges) {
    const fs::path file = open();
    type(L"mine ");
    writeBytes(file, "theirs\n");
    TestDialogs::press(IDYES);
    ASSERT_TRUE(waitUntil([&] { return messageText() == reloaded(file); }));
    EXPECT_EQ(plainText(), "theirs\n");
    key("Ctrl+z");
    EXPECT_EQ(text(), "mine |one\ntwo\nthree four\n");
    EXPECT_TRUE(document()->textChanged);
    // Saving that writes over the other program's file only after Save's question.
    TestDialogs::press(IDYES);
    view()->OnFileSave();
    EXPECT_EQ(readBytes(file), "mine one\ntwo\nthree four\n");
}

} // namespace
