// Long reads and saves: their progress in the message pane once they have run a while, never
// for short ones, and Escape or the close box stopping them with the text and the file on disk
// as they were. A test clock jumps at every report, so a few megabytes take "seconds".

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/long_work.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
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

    std::chrono::steady_clock::time_point now{};
    std::function<void(std::chrono::steady_clock::duration)> onTick;
    std::vector<CString> seen;
};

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

using StartWithAFile = LongWorkTest;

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
