// Long reads and saves: their progress in the message pane once they have run a while, never
// for short ones, and Escape or the close box stopping them with the text and the file on disk
// as they were. Nothing else runs inside them: the keys and clicks typed meanwhile are applied
// in order once the work has ended, and a request from the shell waits until then too. A test
// clock jumps at every report, so a few megabytes take "seconds".

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/long_work.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "quill_fixture.h"

namespace {

using namespace std::chrono_literals;

// Lines enough for 64 reports of 64 KiB each.
std::string bigText() {
    std::string text;
    while (text.size() < 4u << 20)
        text += "a line of a big text, long enough to fill the blocks quickly\r\n";
    return text;
}

class LongWorkTest : public QuillTest {
protected:
    void TearDown() override {
        afx::setLongWorkClock({});
        QuillTest::TearDown();
    }

    // From now on every look at the clock moves it on by step and then runs onTick with the
    // time since the first look.
    void jumpClock(std::chrono::milliseconds step) {
        afx::setLongWorkClock([this, step] {
            now += step;
            if (onTick) onTick(now - std::chrono::steady_clock::time_point{});
            return now;
        });
    }

    CString messagePane() const { return frame()->statusBar.GetPaneText(0); }

    // Records the message pane at every look at the clock.
    void recordMessages() {
        onTick = [this](std::chrono::steady_clock::duration) {
            if (frame()) seen.push_back(messagePane());
        };
    }

    bool anyMessageStartsWith(const std::wstring& start) const {
        for (const CString& text : seen)
            if (text.starts_with(start)) return true;
        return false;
    }

    // At the first look at the clock after `after`, runs action, once; ranOnce tells whether it
    // did.
    void onceAfter(std::chrono::milliseconds after, std::function<void()> action) {
        onTick = [this, after, action](std::chrono::steady_clock::duration since) {
            if (!ranOnce && since > after) {
                ranOnce = true;
                action();
            }
        };
    }

    // Runs the event loop until done() holds, for a few seconds at most: a request from the
    // shell waits for the loop to come round.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            TestDriver::pump();
            std::this_thread::sleep_for(5ms);
        }
        return done();
    }

    // The top-left pixel of the cell, on a page at its origin.
    POINT cellPoint(int col, int row) const {
        const CellMetrics& m = view()->metrics();
        return {m.marginLeft + col * m.colPitch + 1, m.marginTop + row * m.linePitch + 1};
    }

    std::chrono::steady_clock::time_point now{};
    std::function<void(std::chrono::steady_clock::duration)> onTick;
    std::vector<CString> seen;
    bool ranOnce = false;
};

const std::string bigLine = "a line of a big text, long enough to fill the blocks quickly";

// How the text is replaced: the framework's route (the command line at start, the recent
// list, a drop) or the editor's own Open command.
enum class Route { Framework, OpenCommand };

class LongLoads : public LongWorkTest, public ::testing::WithParamInterface<Route> {
protected:
    void load(const std::filesystem::path& path) {
        if (GetParam() == Route::Framework) {
            app->OpenDocumentFile(wide(path).c_str());
        } else {
            TestDialogs::choose(wide(path));
            press("Ctrl+o");
        }
        TestDriver::pump();
    }
};

TEST_P(LongLoads, ShowTheirProgressOnlyOnceTheyHaveRunAWhileThenTheTextAndReady) {
    const auto big = makeFile("big.txt", bigText());
    ASSERT_TRUE(start());
    jumpClock(20ms);
    recordMessages();
    load(big);
    // 64 reports of 20 ms: the first 300 ms show nothing.
    ASSERT_GT(seen.size(), 30u);
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_FALSE(seen[i].starts_with(L"Reading")) << i << ": " << seen[i];
    EXPECT_TRUE(anyMessageStartsWith(L"Reading big.txt\u2026 "));
    bool sawPercent = false;
    for (const CString& text : seen)
        sawPercent = sawPercent || (text.ends_with(L"%") && text != L"Reading big.txt\u2026 0%");
    EXPECT_TRUE(sawPercent);
    EXPECT_GT(document()->lines.count, 60000);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_NE(messagePane().substr(0, 7), L"Reading");
    EXPECT_TRUE(TestDialogs::allAnswered());
}

TEST_P(LongLoads, ThatEndSoonerShowNothing) {
    const auto big = makeFile("big.txt", bigText());
    ASSERT_TRUE(start());
    jumpClock(1ms);
    recordMessages();
    load(big);
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(anyMessageStartsWith(L"Reading"));
    EXPECT_GT(document()->lines.count, 60000);
}

TEST_P(LongLoads, StopAtEscapeAndKeepTheOldTextItsTitleAndPath) {
    const auto old = makeFile("old.txt", "old text\r\n");
    const auto big = makeFile("big.txt", bigText());
    ASSERT_TRUE(start({wide(old)}));
    const CString title = document()->GetTitle();
    const CString path = document()->pathName;
    frame()->SetMessageText(L"what the pane said before");
    jumpClock(50ms);
    bool pressed = false;
    onTick = [&](std::chrono::steady_clock::duration since) {
        if (!pressed && since > 600ms) {
            pressed = true;
            press("Escape");
        }
    };
    TestDialogs::reset();
    load(big);
    EXPECT_TRUE(pressed);
    ASSERT_EQ(document()->lines.count, 1);
    EXPECT_EQ(std::string(static_cast<TextLine*>(document()->lines.header.next)->text), "old text");
    EXPECT_EQ(document()->GetTitle(), title);
    EXPECT_EQ(document()->pathName, path);
    EXPECT_FALSE(document()->textChanged);
    // A stop the user asked for needs no message.
    for (const auto& shown : TestDialogs::shown())
        EXPECT_NE(shown.kind, afx::ShownDialog::MessageBox);
    EXPECT_EQ(messagePane(), L"what the pane said before");
    ASSERT_NE(frame(), nullptr);
}

TEST_P(LongLoads, KeepTheKeysAndClicksTypedMeanwhileAndApplyThemInOrderToTheNewText) {
    const auto big = makeFile("big.txt", bigText());
    ASSERT_TRUE(start());
    // The cells' size is known once the view has painted.
    view()->UpdateWindow();
    ASSERT_TRUE(view()->metrics().metricsReady);
    const POINT cell = cellPoint(5, 2);
    jumpClock(50ms);
    onceAfter(600ms, [&] {
        TestDriver::click(view(), cell.x, cell.y);
        type(L"thirteen");
        press("Return");
        type(L"keys");
    });
    load(big);
    TestDriver::pump();
    ASSERT_TRUE(ranOnce);
    ASSERT_GT(document()->lines.count, 60000);
    EXPECT_EQ(document()->pathName, wide(big));
    const std::vector<std::string> lines = linesOf(document()->lines);
    EXPECT_EQ(lines[1], bigLine);
    EXPECT_EQ(lines[2], bigLine.substr(0, 5) + "thirteen");
    EXPECT_EQ(lines[3], "keys" + bigLine.substr(5));
    EXPECT_EQ(lines[4], bigLine);
    EXPECT_EQ(view()->caret().caretRow, 3);
    EXPECT_EQ(view()->caret().caretCol, 4);
    EXPECT_TRUE(document()->textChanged);
}

TEST_P(LongLoads, GiveTheKeysTypedAfterOneThatOpensADialogToThatDialog) {
    const auto big = makeFile("big.txt", bigText());
    ASSERT_TRUE(start());
    jumpClock(50ms);
    onceAfter(600ms, [&] {
        // The query waits for its keys: the event loop turns, and nothing else answers.
        TestDialogs::whileOpen([] { TestDriver::pump(); });
        type(L"x");
        press("Ctrl+n"); // the text changed: New asks first
        press("Tab");    // the query's Cancel
        press("Return");
    });
    load(big);
    TestDriver::pump();
    ASSERT_TRUE(ranOnce);
    const std::vector<TestDialogs::Shown> shown = TestDialogs::shown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().caption, L"Save a text?");
    EXPECT_EQ(shown.back().result, IDCANCEL);
    EXPECT_TRUE(TestDialogs::allAnswered()) << "the query's keys did not reach it";
    EXPECT_EQ(document()->pathName, wide(big));
    const std::vector<std::string> lines = linesOf(document()->lines);
    EXPECT_EQ(lines[0], "x" + bigLine);
    EXPECT_EQ(lines[1], bigLine) << "Enter reached the text";
    EXPECT_TRUE(document()->textChanged);
}

TEST_P(LongLoads, StopWhenTheWindowIsClosedThenTheWindowClosesAsUsual) {
    const auto big = makeFile("big.txt", bigText());
    ASSERT_TRUE(start());
    jumpClock(50ms);
    bool closed = false;
    onTick = [&](std::chrono::steady_clock::duration since) {
        if (!closed && since > 600ms) {
            closed = true;
            TestDriver::pressCloseBox(frame());
        }
    };
    load(big);
    TestDriver::pump();
    EXPECT_TRUE(closed);
    // The unchanged new text needed no question: the window is gone.
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(TestDialogs::shownCount(), GetParam() == Route::OpenCommand ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Each, LongLoads, ::testing::Values(Route::Framework, Route::OpenCommand),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             return info.param == Route::Framework ? "FrameworkRoute"
                                                                   : "OpenCommand";
                         });

using LongSaves = LongWorkTest;

TEST_F(LongSaves, StopAtEscapeAndLeaveTheFileOnDiskAsItWasWithNoTemporaryLeft) {
    const std::string original = bigText();
    const auto big = makeFile("big.txt", original);
    ASSERT_TRUE(start({wide(big)}));
    type(L"x");
    ASSERT_TRUE(document()->textChanged);
    jumpClock(50ms);
    recordMessages();
    bool pressed = false;
    const auto record = onTick;
    onTick = [&](std::chrono::steady_clock::duration since) {
        record(since);
        if (!pressed && since > 600ms) {
            pressed = true;
            press("Escape");
        }
    };
    TestDialogs::reset();
    press("Ctrl+s");
    TestDriver::pump();
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(anyMessageStartsWith(L"Writing big.txt\u2026 "));
    EXPECT_EQ(bytesOf(big), original);
    // The new text's file beside it is gone again.
    for (const auto& entry : std::filesystem::directory_iterator(big.parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".big.txt")) << entry.path();
    EXPECT_TRUE(document()->textChanged);
    EXPECT_FALSE(document()->textSaved);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_F(LongSaves, ThatRunOnSaveTheWholeText) {
    const std::string original = bigText();
    const auto big = makeFile("big.txt", original);
    ASSERT_TRUE(start({wide(big)}));
    type(L"x");
    jumpClock(50ms);
    recordMessages();
    press("Ctrl+s");
    TestDriver::pump();
    EXPECT_TRUE(anyMessageStartsWith(L"Writing big.txt\u2026 "));
    EXPECT_EQ(bytesOf(big), "x" + original);
    EXPECT_TRUE(document()->textSaved);
    EXPECT_EQ(messagePane(), L"Ready");
}

TEST_F(LongSaves, KeepTheKeysTypedMeanwhileForTheTextAfterTheSave) {
    const std::string original = bigText();
    const auto big = makeFile("big.txt", original);
    ASSERT_TRUE(start({wide(big)}));
    type(L"x");
    jumpClock(50ms);
    onceAfter(600ms, [&] {
        type(L"yz");
        press("Ctrl+l");
    });
    press("Ctrl+s");
    TestDriver::pump();
    ASSERT_TRUE(ranOnce);
    EXPECT_EQ(bytesOf(big), "x" + original) << "the save wrote the text of its own start";
    const std::vector<std::string> lines = linesOf(document()->lines);
    ASSERT_EQ(lines.size(), std::size_t(std::count(original.begin(), original.end(), '\n') + 1));
    EXPECT_EQ(lines[0], "") << "Control+L put an empty line above";
    EXPECT_EQ(lines[1], "xyz" + bigLine);
    EXPECT_EQ(lines[2], bigLine);
    EXPECT_TRUE(document()->textChanged);
}

// A request from the shell during a save waits until the save has ended, then runs as it
// would have: straight away after a save that ran on, after the query when Escape stopped it.
class LongSavesAndTheShell : public LongWorkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LongSavesAndTheShell, LetTheRequestWaitUntilTheSaveHasEndedThenRunIt) {
    const bool stop = GetParam();
    const std::string original = bigText();
    const auto big = makeFile("big.txt", original);
    const auto other = makeFile("other.txt", "other\r\n");
    ASSERT_TRUE(start({wide(big)}));
    type(L"x");
    jumpClock(50ms);
    int request = -1;
    onTick = [&](std::chrono::steady_clock::duration since) {
        if (request < 0 && since > 600ms) request = beginShellOpen(*app, wide(other));
        if (stop && !ranOnce && since > 900ms) {
            ranOnce = true;
            press("Escape");
        }
    };
    bool workRanUnderTheQuery = true;
    TestDialogs::whileOpen([&] { workRanUnderTheQuery = afx::LongWork::current() != nullptr; });
    TestDialogs::press(1000);
    press("Ctrl+s");
    ASSERT_GE(request, 0);
    EXPECT_TRUE(pumpUntil([&] { return document()->pathName == wide(other); }));
    EXPECT_EQ(finishShellOpen(request, 1000), "OK\n");
    EXPECT_EQ(linesOf(document()->lines), std::vector<std::string>{"other"});
    if (stop) {
        ASSERT_EQ(TestDialogs::shownCount(), 1u);
        EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
        EXPECT_EQ(TestDialogs::last().result, 1000);
        EXPECT_FALSE(workRanUnderTheQuery) << "the query opened inside the save";
        EXPECT_EQ(bytesOf(big), original);
    } else {
        // The save ended first, so the text it saved needed no question.
        EXPECT_EQ(TestDialogs::shownCount(), 0u);
        EXPECT_EQ(bytesOf(big), "x" + original);
        TestDialogs::reset(); // the answers were for a query that had no cause to come
    }
}

INSTANTIATE_TEST_SUITE_P(RunOnAndStopped, LongSavesAndTheShell, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "StoppedByEscape" : "RunOn";
                         });

using StartWithAFile = LongWorkTest;

TEST_F(StartWithAFile, OpensARequestFromTheShellMadeDuringTheLoadOnceTheLoadHasEnded) {
    const auto big = makeFile("big.txt", bigText());
    const auto other = makeFile("other.txt", "other\r\n");
    jumpClock(50ms);
    int request = -1;
    onceAfter(600ms, [&] { request = beginShellOpen(*app, wide(other)); });
    ASSERT_TRUE(start({wide(big)}));
    ASSERT_GE(request, 0);
    EXPECT_TRUE(pumpUntil([&] { return document()->pathName == wide(other); }));
    EXPECT_EQ(finishShellOpen(request, 1000), "OK\n");
    EXPECT_EQ(linesOf(document()->lines), std::vector<std::string>{"other"});
    EXPECT_EQ(document()->GetTitle(), wide(other));
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_F(StartWithAFile, PaintsTheWindowBeforeTheFileIsRead) {
    const auto big = makeFile("big.txt", bigText());
    int paintsWhenReadingBegan = -1;
    CString titleWhenReadingBegan;
    afx::setLongWorkClock([&] {
        if (paintsWhenReadingBegan < 0 && app && app->editView) {
            paintsWhenReadingBegan = TestDriver::paintCount(app->editView);
            titleWhenReadingBegan = document()->GetTitle();
        }
        return std::chrono::steady_clock::time_point{};
    });
    ASSERT_TRUE(start({wide(big)}));
    EXPECT_GT(paintsWhenReadingBegan, 0);
    EXPECT_EQ(titleWhenReadingBegan, L"Noname");
    EXPECT_EQ(document()->GetTitle(), document()->pathName);
    EXPECT_GT(document()->lines.count, 60000);
}

} // namespace

namespace {

// The read again of a big file another program changed shows its progress like any read, and
// Escape stops it with the text as it was. (The watch's events are off: the change is told
// here, once.)
class LongReloads : public LongWorkTest {
protected:
    LongReloads() { ::setenv("AFX_TEST_NO_FILE_WATCH", "1", 1); }
    ~LongReloads() override { ::unsetenv("AFX_TEST_NO_FILE_WATCH"); }
};

TEST_F(LongReloads, StopAtEscapeAndKeepTheTextOrRunOnAndSaySo) {
    const auto file = makeFile("watched.txt", "old text\n");
    ASSERT_TRUE(start({wide(file)}));
    makeFile("watched.txt", bigText());
    frame()->SetMessageText(L"before");
    jumpClock(50ms);
    bool pressed = false;
    onTick = [&](std::chrono::steady_clock::duration since) {
        if (!pressed && since > 600ms) {
            pressed = true;
            press("Escape");
        }
    };
    TestDialogs::reset();
    view()->reactToOutsideChange(afx::DiskChange::changed);
    EXPECT_TRUE(pressed);
    ASSERT_EQ(document()->lines.count, 1);
    EXPECT_EQ(std::string(static_cast<TextLine*>(document()->lines.header.next)->text), "old text");
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(messagePane(), L"before");
    EXPECT_EQ(TestDialogs::shownCount(), 0u);

    onTick = {};
    recordMessages();
    view()->reactToOutsideChange(afx::DiskChange::changed);
    EXPECT_TRUE(anyMessageStartsWith(L"Reading watched.txt\u2026 "));
    EXPECT_GT(document()->lines.count, 60000);
    EXPECT_EQ(messagePane(), L"Reloaded " + wide(file) + L": another program changed it.");
}

} // namespace
