// Long reads and saves: their progress in the message pane once they have run a while, never
// for short ones, and Escape or the close box stopping them with the text and the file on disk
// as they were. Nothing else runs inside them: the keys and clicks typed meanwhile are applied
// in order once the work has ended, and a request from the shell waits until then too. A test
// clock jumps at every report, so a few megabytes take "seconds".

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "editor/app/resource_ids.h"
#include "platform/base/long_work.h"
#include "platform/framework/dialog.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "platform/testing/scratch_home.h"
#include "platform/windows/clipboard.h"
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

    // Starts Quill and lets the view paint: the cells' size is known from then on.
    void startPainted() {
        ASSERT_TRUE(start());
        view()->UpdateWindow();
        ASSERT_TRUE(view()->metrics().metricsReady);
    }

    // The top-left pixel of the cell, on a page at its origin.
    POINT cellPoint(int col, int row) const {
        const CellMetrics& m = view()->metrics();
        return {m.marginLeft + col * m.colPitch + 1, m.marginTop + row * m.linePitch + 1};
    }

    std::chrono::steady_clock::time_point now{};
    std::function<void(std::chrono::steady_clock::duration)> onTick;
    std::vector<CString> seen;
    CString pasteMessage;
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
    onceAfter(600ms, [&] { press("Escape"); });
    TestDialogs::reset();
    load(big);
    EXPECT_TRUE(ranOnce);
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
    ASSERT_NO_FATAL_FAILURE(startPainted());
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

TEST_P(LongLoads, KeepTheWheelTurnedMeanwhileInOrderWithTheClicksAndKeys) {
    const auto big = makeFile("big.txt", bigText());
    ASSERT_NO_FATAL_FAILURE(startPainted());
    const POINT cell = cellPoint(5, 2);
    jumpClock(50ms);
    onceAfter(600ms, [&] {
        // Two notches toward the user (three rows each), then a click on the third row shown.
        TestDriver::wheel(view(), cell.x, cell.y, 0, -120);
        TestDriver::wheel(view(), cell.x, cell.y, 0, -120);
        TestDriver::click(view(), cell.x, cell.y);
        type(L"x");
        TestDriver::wheel(view(), cell.x, cell.y, 0, 120);
    });
    load(big);
    TestDriver::pump();
    ASSERT_TRUE(ranOnce);
    const std::vector<std::string> lines = linesOf(document()->lines);
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[8], bigLine.substr(0, 5) + "x" + bigLine.substr(5));
    EXPECT_EQ(lines[2], bigLine);
    EXPECT_EQ(view()->caret().caretRow, 8);
    EXPECT_EQ(view()->caret().caretCol, 6);
    // The last notch came after the key, which had brought the page to the caret.
    EXPECT_EQ(view()->viewport().topRow, 3);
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
        press("Tab");    // the query's No,
        press("Tab");    // then its Cancel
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

TEST_F(LongWorkTest, APasteStoppedAtEscapeLeavesTheTextAsItWas) {
    ASSERT_TRUE(start());
    setText("ab|c\n");
    std::wstring big;
    for (int i = 0; i < 8'000'000; ++i)
        big += L"x\n";
    afx::setClipboardText(big);
    jumpClock(50ms);
    onceAfter(600ms, [this] {
        pasteMessage = messagePane();
        TestDriver::key("Escape");
    });
    press("Ctrl+v");
    EXPECT_TRUE(ranOnce);
    EXPECT_TRUE(pasteMessage.starts_with(L"Pasting the clipboard's text"));
    EXPECT_EQ(text(), "ab|c\n");
    EXPECT_FALSE(document()->textChanged);
    EXPECT_FALSE(document()->edits.canUndo());
}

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

// A file of two names is rewritten in place: stopping that save, by Escape or by the close
// box, through the editor's Save or the framework's, puts the old bytes back under both names,
// leaves no safety copy and says so; after the close box the window then closes as usual,
// asking first about the changed text.
enum class Stop { escape, closeBox };
enum class SaveRoute { saveCommand, framework };

class LongLinkedSaves : public LongWorkTest,
                        public ::testing::WithParamInterface<std::tuple<Stop, SaveRoute>> {};

TEST_P(LongLinkedSaves, StopAndPutTheOldBytesBackUnderEveryNameAndSaySo) {
    const auto [stop, route] = GetParam();
    const std::string original = bigText();
    // A folder of its own: the other name must not outlive the test.
    const ScratchFolder folder;
    const auto big = folder / "big.txt";
    std::ofstream(big, std::ios::binary) << original;
    const auto other = folder / "other-name.txt";
    std::filesystem::create_hard_link(big, other);
    const auto links = std::filesystem::hard_link_count(big);
    ASSERT_TRUE(start({wide(big)}));
    if (route == SaveRoute::framework) document()->SetPathName(wide(big).c_str(), FALSE);
    type(L"x");
    jumpClock(50ms);
    bool stopped = false;
    bool halfWritten = false;
    onTick = [&](std::chrono::steady_clock::duration since) {
        if (stopped || since <= 600ms) return;
        stopped = true;
        halfWritten = bytesOf(other).starts_with("x");
        if (stop == Stop::escape)
            press("Escape");
        else
            TestDriver::pressCloseBox(frame());
    };
    TestDialogs::reset();
    TestDialogs::press(IDOK);                             // the message that says so
    if (stop == Stop::closeBox) TestDialogs::press(1000); // the save query: No
    if (route == SaveRoute::saveCommand)
        press("Ctrl+s");
    else
        document()->DoFileSave();
    TestDriver::pump();
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(halfWritten) << "stopped before the rewrite began";
    EXPECT_EQ(bytesOf(big), original);
    EXPECT_EQ(bytesOf(other), original);
    EXPECT_EQ(std::filesystem::hard_link_count(big), links);
    EXPECT_EQ(folder.entryCount(), 2) << "a safety copy stayed";
    ASSERT_GE(TestDialogs::shown().size(), 1u);
    const TestDialogs::Shown told = TestDialogs::shown()[0];
    EXPECT_EQ(told.text, L"The save was stopped.");
    EXPECT_EQ(told.detail, L"The save of " + wide(big) +
                               L" was stopped while the file was being rewritten in place. Its "
                               L"old contents were put back.");
    EXPECT_TRUE(TestDialogs::allAnswered());
    if (stop == Stop::closeBox) {
        ASSERT_EQ(TestDialogs::shown().size(), 2u);
        EXPECT_EQ(TestDialogs::shown()[1].caption, L"Save a text?");
        EXPECT_EQ(app->m_pMainWnd, nullptr) << "the window stayed after No";
        return;
    }
    EXPECT_EQ(TestDialogs::shown().size(), 1u);
    EXPECT_TRUE(document()->textChanged);
    // The file is as the text was read: the next save asks nothing and writes it whole.
    afx::setLongWorkClock({});
    TestDialogs::reset();
    press("Ctrl+s");
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(bytesOf(other), "x" + original);
}

INSTANTIATE_TEST_SUITE_P(
    Each, LongLinkedSaves,
    ::testing::Combine(::testing::Values(Stop::escape, Stop::closeBox),
                       ::testing::Values(SaveRoute::saveCommand, SaveRoute::framework)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == Stop::escape ? "Escape" : "CloseBox") +
               (std::get<1>(info.param) == SaveRoute::saveCommand ? "_SaveCommand" : "_Framework");
    });

// A Save As to a name where no file was: a file another program makes there while the text is
// written stays as it made it, and the save fails saying so, the text keeping its own file.
TEST_F(LongSaves, LeaveAFileMadeMeanwhileAtTheNewNameAsItWasMade) {
    const std::string original = bigText();
    const ScratchFolder folder;
    const auto big = folder / "big.txt";
    std::ofstream(big, std::ios::binary) << original;
    const auto fresh = folder / "fresh.txt";
    ASSERT_TRUE(start({wide(big)}));
    type(L"x");
    jumpClock(50ms);
    onceAfter(600ms, [&] { std::ofstream(fresh, std::ios::binary) << "theirs\r\n"; });
    TestDialogs::reset();
    TestDialogs::choose(wide(fresh));
    TestDialogs::press(IDOK); // the failure's message
    view()->OnFileSaveAs();
    TestDriver::pump();
    ASSERT_TRUE(ranOnce);
    EXPECT_EQ(bytesOf(fresh), "theirs\r\n");
    EXPECT_EQ(bytesOf(big), original);
    ASSERT_EQ(TestDialogs::shown().size(), 2u);
    EXPECT_EQ(TestDialogs::shown()[1].text, L"Write error");
    EXPECT_EQ(TestDialogs::shown()[1].detail,
              L"Could not write " + wide(fresh) + L": file exists.");
    EXPECT_EQ(document()->pathName, wide(big));
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(folder.entryCount(), 2) << "the new text's file was left beside them";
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

// What the user does while the keys held during a load are replayed waits behind them: the
// keys typed and the close box pressed just as the load ends come after every held key, in
// the order they came.
class HeldInput : public LongWorkTest {
protected:
    // Starts a load of the big file during which the keys are typed; returns once the load has
    // ended, with the held keys still to be replayed.
    void loadTyping(const std::wstring& typed) {
        big = makeFile("big.txt", bigText());
        ASSERT_TRUE(start());
        jumpClock(50ms);
        onceAfter(600ms, [this, typed] { type(typed); });
        app->OpenDocumentFile(wide(big).c_str());
        ASSERT_TRUE(ranOnce);
        ASSERT_EQ(linesOf(document()->lines)[0], bigLine) << "the held keys were replayed already";
    }

    // Two hundred keys: the digits over and over.
    static std::wstring twoHundredKeys() {
        std::wstring keys;
        while (keys.size() < 200)
            keys += wchar_t(L'0' + keys.size() % 10);
        return keys;
    }

    std::filesystem::path big;
};

TEST_F(HeldInput, KeysTypedJustAfterTheLoadComeAfterTheHeldOnes) {
    loadTyping(L"held");
    type(L"+later");
    TestDriver::pump();
    EXPECT_EQ(linesOf(document()->lines)[0], "held+later" + bigLine);
}

TEST_F(HeldInput, TheCloseBoxPressedJustAfterTheLoadClosesAfterEveryHeldKey) {
    const std::wstring keys = twoHundredKeys();
    loadTyping(keys);
    TestDialogs::press(1); // the save query: Yes
    TestDriver::pressCloseBox(frame());
    // Four hundred held events, each in a turn of the event loop of its own.
    EXPECT_TRUE(pumpUntil([this] { return app->m_pMainWnd == nullptr; })) << "the window stayed";
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
    const std::string saved = bytesOf(big);
    EXPECT_EQ(saved.substr(0, keys.size() + bigLine.size()),
              std::string(keys.begin(), keys.end()) + bigLine);
}

// An Escape pressed as the load ends is a key like the others: it types nothing.
TEST_F(HeldInput, AnEscapeJustAfterTheLoadTypesNothing) {
    loadTyping(L"ab");
    press("Escape");
    type(L"c");
    TestDriver::pump();
    EXPECT_EQ(linesOf(document()->lines)[0], "abc" + bigLine);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

// A dialog that opens while held keys still wait ends on the answer it is given: the close it
// gets as it ends is its own, no close box to queue behind the held keys.
enum class Opened { messageBox, programDialog };

class HeldInputUnderADialog : public HeldInput, public ::testing::WithParamInterface<Opened> {};

TEST_P(HeldInputUnderADialog, TheDialogEndsOnItsAnswer) {
    loadTyping(L"12");
    TestDialogs::reset();
    TestDialogs::press(IDOK);
    std::intptr_t result = 0;
    if (GetParam() == Opened::messageBox) {
        result = AfxMessageBox(L"Done.", MB_OK);
    } else {
        CDialog about(IDD_ABOUTBOX);
        result = about.DoModal();
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_TRUE(TestDialogs::allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Each, HeldInputUnderADialog,
                         ::testing::Values(Opened::messageBox, Opened::programDialog),
                         [](const ::testing::TestParamInfo<Opened>& info) {
                             return info.param == Opened::messageBox ? "MessageBox"
                                                                     : "ProgramDialog";
                         });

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
    onceAfter(600ms, [&] { press("Escape"); });
    TestDialogs::reset();
    view()->reactToOutsideChange(afx::DiskChange::changed);
    EXPECT_TRUE(ranOnce);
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
