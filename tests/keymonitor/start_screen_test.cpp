// What Moth shows before any key, and where its lines stand.

#include "keymonitor/main_frame.h"
#include "moth_fixture.h"
#include "platform/framework/ids.h"
#include "platform/testing/harness.h"

namespace {

using StartScreen = MothTest;

// Checks a freshly started Moth from its recorded values out to its painted pixels and the frame
// around them. The pixel checks take each line's place from layoutOf, then either compare the band
// with reference text or require it to be blank; zero is a pass in both. The tests on the fixture
// start with no key sent, while the command line test builds its own application because that
// start must open no window.
TEST_F(StartScreen, HoldsZeroInEveryValue) {
    EXPECT_EQ(valuesOf(*view), MonitorValues{});
}

TEST_F(StartScreen, ShowsOnlyLinesTwoAndThreeEndingAfterCharacter) {
    EXPECT_EQ(view->lineText(MonitorLine::onKeyDown),
              L"OnKeyDown: nChar=0x0  nFlags=0x0   character: ");
    EXPECT_EQ(view->lineText(MonitorLine::onSysChar),
              L"OnSysChar: nChar=0x0  nFlags=0x0   character: ");

    const LineLayout at = layoutOf(view);
    EXPECT_EQ(inkIn(view, 0, at.top[1]), 0) << "line 1 is drawn";
    EXPECT_EQ(
        pixelsDifferingFrom(view, at.top[1], at.height[1], view->lineText(MonitorLine::onKeyDown)),
        0);
    EXPECT_EQ(
        pixelsDifferingFrom(view, at.top[2], at.height[2], view->lineText(MonitorLine::onSysChar)),
        0);
    EXPECT_EQ(inkIn(view, at.top[3], 1000), 0) << "line 4 is drawn";
}

TEST_F(StartScreen, KeepsLineTwoWhereItStandsOnceLineOneAppears) {
    const LineLayout before = layoutOf(view);
    EXPECT_EQ(before.top[1], before.height[0] + 8);
    view->SendMessage(WM_CHAR, 'x', 0x002D0001);
    settle();
    const LineLayout after = layoutOf(view);
    EXPECT_EQ(after.top[1], before.top[1]);
    EXPECT_EQ(pixelsDifferingFrom(view, after.top[0], after.height[0],
                                  L"OnChar: nChar=0x78  nFlags=0x2D   character: x"),
              0);
    EXPECT_EQ(pixelsDifferingFrom(view, after.top[1], after.height[1],
                                  L"OnKeyDown: nChar=0x0  nFlags=0x0   character: "),
              0);
    // The gaps between the lines stay blank.
    EXPECT_EQ(inkIn(view, after.top[0] + after.height[0], 4), 0);
    EXPECT_EQ(inkIn(view, after.top[1] + after.height[1], 4), 0);
}

TEST_F(StartScreen, ViewRegistersWithTheApplicationUntilTheFrameCloses) {
    EXPECT_EQ(app->monitorView, view);
    // The framework's own close: no question, the frame and its view go.
    app->m_pMainWnd->SendMessage(WM_CLOSE);
    // Lets the messages left by the close be handled before the pointers are read. From here on
    // the fixture's view points to a destroyed window.
    TestDriver::pump();
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->monitorView, nullptr);
}

TEST_F(StartScreen, FrameHasTheTemplateTitleAndFourStatusPanes) {
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowText(), L"Untitled - Moth");
    ASSERT_EQ(frame->statusBar.paneCount(), 4);
    EXPECT_EQ(frame->statusBar.CommandToIndex(ID_SEPARATOR), 0);
    EXPECT_EQ(frame->statusBar.CommandToIndex(ID_INDICATOR_CAPS), 1);
    EXPECT_EQ(frame->statusBar.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(frame->statusBar.CommandToIndex(ID_INDICATOR_SCRL), 3);
    // Compares addresses: the lookup by id has to find the frame's own members.
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_TOOLBAR), &frame->toolBar);
    EXPECT_EQ(frame->GetControlBar(AFX_IDW_STATUS_BAR), &frame->statusBar);
}

TEST(CommandLine, VersionOptionPrintsTheAboutBoxVersionAndTheFullNumber) {
    // No fixture runs here, so the driver has to be set up before the application is built.
    TestDriver::init();
    CMothApp app;
    testing::internal::CaptureStdout();
    // False tells the caller not to enter the message loop; exit code 0 marks this as a normal
    // end.
    EXPECT_FALSE(startProgram(app, {L"--version"}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Moth, Version 1.0\n1.0.0.1\n");
    EXPECT_EQ(app.exitCode, 0);
    EXPECT_EQ(app.monitorView, nullptr) << "no window for --version";
}

TEST(CommandLine, AWrongOneEndsWithTheUsageAndStatusTwo) {
    TestDriver::init();
    const std::vector<std::wstring> wrong[] = {{L"--version", L"extra"}, {L"--help=yes"}};
    for (const auto& arguments : wrong) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        CMothApp app;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(startProgram(app, arguments));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_NE(err.find("Usage: "), std::string::npos) << err;
        EXPECT_EQ(app.exitCode, 2);
        EXPECT_EQ(app.monitorView, nullptr);
    }
}

} // namespace
