// Commands: routing from the view to the application, update handlers of menu items, toolbar
// buttons and status panes, accelerators, the message pane and the framework's own commands.

#include "tests/platform/afx_program_fixture.h"

#include "platform/framework/ids.h"

namespace {

// Each target handles the probe command; the first on the route takes it.
class Target : public CCmdTarget {
public:
    // Follows commands from their maps to the menus, toolbar, status panes and keys that show or
    // run them. The CommandMaps tests need no window: they pass ids to a Target and watch its log
    // and a RecordingCmdUI. The Commands tests start a MinimalProgram and stop at once if that
    // fails, because they go on to use its frame and view. Menu items take their state when it is
    // asked for, but toolbar buttons and panes change only at idle time, so those tests call
    // runIdle() between a change and its check.
    Target(std::vector<int>& log, int name, bool handles)
        : log_(log), name_(name), handles_(handles) {}
    // Entry 100 can run but has no update handler, and entry 101 has only an update handler, which
    // disables it. The zero entry ends the map. The array is static because the caller gets a
    // pointer into it.
    const CommandEntry* GetCommandMap() const override {
        static constexpr CommandEntry map[] = {
            {100, command<&Target::onProbe>, nullptr},
            {101, nullptr, update<&Target::onUpdateOff>},
            {0, nullptr, nullptr},
        };
        return handles_ ? map : nullptr;
    }
    void onProbe() { log_.push_back(name_); }
    void onUpdateOff(CCmdUI* ui) { ui->Enable(FALSE); }

private:
    // Refers to the test's vector, which must outlive the target. Targets that share one log would
    // show the order in which they ran.
    std::vector<int>& log_;
    int name_;
    bool handles_;
};

class RecordingCmdUI : public CCmdUI {
public:
    // Counts the calls as well as keeping the state, so a test can tell an item that was left
    // alone from one that was enabled again.
    void Enable(BOOL on) override {
        enabled = on != FALSE;
        ++enables;
    }
    void SetText(const wchar_t* text) override { this->text = text; }
    // Starts as true, so finding false proves that something disabled the item.
    bool enabled = true;
    int enables = 0;
    std::wstring text;
};

} // namespace

TEST(CommandMaps, RunTheHandlerOfTheFirstTargetThatHasOne) {
    std::vector<int> log;
    Target handles(log, 1, true);
    EXPECT_TRUE(handles.OnCmdMsg(100, nullptr));
    // No entry has the id 999, so the call reports false and the log keeps its single 1.
    EXPECT_FALSE(handles.OnCmdMsg(999, nullptr));
    EXPECT_EQ(log, std::vector<int>{1});
}

TEST(CommandMaps, EnableAnItemWithAHandlerAndDisableOneWithNone) {
    std::vector<int> log;
    Target target(log, 1, true);
    RecordingCmdUI withHandler;
    withHandler.m_nID = 100;
    // Id 100 has no update handler, so having a command handler is what enables it.
    AfxUpdateCmdUI(target, withHandler);
    EXPECT_TRUE(withHandler.enabled);
    EXPECT_TRUE(withHandler.handled);
    RecordingCmdUI none;
    none.m_nID = 555;
    AfxUpdateCmdUI(target, none);
    EXPECT_FALSE(none.enabled);
    EXPECT_FALSE(none.handled);
    // Status panes keep their state when nobody handles them.
    RecordingCmdUI pane;
    pane.m_nID = 555;
    // The last argument turns off the automatic disabling, so an id with no handler gets no Enable
    // call.
    AfxUpdateCmdUI(target, pane, false);
    EXPECT_EQ(pane.enables, 0);
    // A command its update handler disables does not run.
    EXPECT_FALSE(AfxIsCommandEnabled(target, 101));
    EXPECT_FALSE(AfxRunCommand(target, 101));
    EXPECT_TRUE(log.empty());
}

TEST(Commands, ReachTheViewBeforeTheApplication) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    // The list is static and may still hold entries from an earlier program.
    CMinimalView::probeTargets.clear();
    EXPECT_TRUE(program.run(ID_TOOLS_PROBE));
    EXPECT_EQ(CMinimalView::probeTargets, std::vector<std::wstring>{L"view"});
    // Without a view on the route the application takes it.
    CMinimalView::probeTargets.clear();
    // Calling the application directly leaves out the frame and the view, which would have taken
    // the command first.
    EXPECT_TRUE(program.app.OnCmdMsg(ID_TOOLS_PROBE, nullptr));
    EXPECT_EQ(CMinimalView::probeTargets, std::vector<std::wstring>{L"application"});
}

TEST(Commands, MenuItemsFollowTheirUpdateHandlersWhenTheMenuOpens) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CFrameWnd* frame = program.frame();
    // No handler anywhere: disabled. A handler: enabled. The update handler decides.
    EXPECT_FALSE(menuItemState(frame, ID_EDIT_CUT).enabled);
    EXPECT_FALSE(menuItemState(frame, ID_EDIT_UNDO).enabled);
    EXPECT_TRUE(menuItemState(frame, ID_FILE_SAVE).enabled); // the document's own Save
    EXPECT_TRUE(menuItemState(frame, ID_APP_ABOUT).enabled);
    EXPECT_FALSE(menuItemState(frame, ID_TOOLS_TOGGLE).enabled);
    program.view()->toggleEnabled = true;
    // No idle time passes between setting the flag and this check, so the state must be worked out
    // afresh when the menu is read.
    EXPECT_TRUE(menuItemState(frame, ID_TOOLS_TOGGLE).enabled);
    EXPECT_TRUE(chooseMenuItem(frame, ID_TOOLS_TOGGLE));
    EXPECT_EQ(program.view()->toggles, 1);
    program.view()->toggleEnabled = false;
    // A disabled item is refused, and the count stays at 1 because its handler is not run.
    EXPECT_FALSE(chooseMenuItem(frame, ID_TOOLS_TOGGLE));
    EXPECT_EQ(program.view()->toggles, 1);
}

TEST(Commands, MenuItemsShowTheirKeysWithoutAShortcutOfTheToolkit) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    const MenuItemState open = menuItemState(program.frame(), ID_FILE_OPEN);
    ASSERT_TRUE(open.found);
    EXPECT_EQ(open.text, L"&Open...\tCtrl+O");
    // The key is only text after the tab. The accelerators act on it, so a shortcut in the toolkit
    // as well would give one key two owners.
    EXPECT_EQ(open.shortcut, L"");
    const std::vector<std::wstring> file = menuItemTexts(program.frame(), 0);
    const std::vector<std::wstring> expected = {L"&New\tCtrl+N",
                                                L"&Open...\tCtrl+O",
                                                L"&Save\tCtrl+S",
                                                L"Save &As...",
                                                L"-",
                                                L"&Print...\tCtrl+P",
                                                L"Print Pre&view",
                                                L"P&rint Setup...",
                                                L"-",
                                                L"Recent File",
                                                L"-",
                                                L"E&xit"};
    EXPECT_EQ(file, expected);
    // With no file opened yet, the recent file entry is a disabled placeholder.
    EXPECT_FALSE(menuItemState(program.frame(), ID_FILE_MRU_FILE1).enabled);
}

TEST(Commands, ToolbarButtonsFollowTheirUpdateHandlersAtIdleTime) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CToolBar& bar = program.frame()->toolBar;
    // Separators count as entries: 3 is one, and the last button has index 10.
    ASSERT_EQ(bar.GetCount(), 11);
    EXPECT_EQ(bar.GetItemID(3), ID_SEPARATOR);
    EXPECT_EQ(bar.buttonToolTip(0), L"New");
    // Finds a button by its id, since its place in the bar also depends on the separators. An id
    // with no button gives false as well.
    auto enabled = [&](UINT id) {
        for (int i = 0; i < bar.GetCount(); ++i)
            if (bar.GetItemID(i) == id) return bar.isButtonEnabled(i);
        return false;
    };
    EXPECT_TRUE(enabled(ID_FILE_NEW));
    EXPECT_FALSE(enabled(ID_EDIT_CUT));
    EXPECT_FALSE(enabled(ID_TOOLS_TOGGLE));
    program.view()->toggleEnabled = true;
    EXPECT_FALSE(enabled(ID_TOOLS_TOGGLE)); // until idle time
    TestDriver::runIdle();
    EXPECT_TRUE(enabled(ID_TOOLS_TOGGLE));
    // The click goes by index, 10 being the toggle button, and pump() lets the command it sends
    // arrive before the count is read.
    bar.clickButton(10);
    TestDriver::pump();
    EXPECT_EQ(program.view()->toggles, 1);
}

TEST(Commands, StatusPanesAreSizedToTheirStringsAndUpdatedAtIdleTime) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CStatusBar& bar = program.frame()->statusBar;
    ASSERT_EQ(bar.paneCount(), 5);
    EXPECT_EQ(bar.GetPaneText(0), L"Ready");
    EXPECT_EQ(program.pane(ID_INDICATOR_LENGTH), L"Length 0");
    // Only the order of the widths is checked, which holds whatever the font's exact measures are.
    EXPECT_GT(bar.paneWidth(bar.CommandToIndex(ID_INDICATOR_LENGTH)),
              bar.paneWidth(bar.CommandToIndex(ID_INDICATOR_SCRL)));
    EXPECT_GT(bar.paneWidth(bar.CommandToIndex(ID_INDICATOR_SCRL)),
              bar.paneWidth(bar.CommandToIndex(ID_INDICATOR_CAPS)));
    // Changes the document behind the view's back, so the pane can learn of the new length only by
    // asking at idle time: three characters give "Length 3".
    program.doc()->text = "abc";
    TestDriver::runIdle();
    EXPECT_EQ(program.pane(ID_INDICATOR_LENGTH), L"Length 3");
}

TEST(Commands, LockPanesShowTheLockStates) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CStatusBar& bar = program.frame()->statusBar;
    const int caps = bar.CommandToIndex(ID_INDICATOR_CAPS);
    const int num = bar.CommandToIndex(ID_INDICATOR_NUM);
    // The two locks are set to opposite states and then swapped, so a pane that followed the wrong
    // key would fail.
    TestDriver::setCapsLock(true);
    TestDriver::setNumLock(false);
    TestDriver::runIdle();
    EXPECT_TRUE(bar.isPaneEnabled(caps));
    EXPECT_EQ(bar.GetPaneText(caps), L"CAP");
    EXPECT_FALSE(bar.isPaneEnabled(num));
    TestDriver::setCapsLock(false);
    TestDriver::setNumLock(true);
    TestDriver::runIdle();
    EXPECT_FALSE(bar.isPaneEnabled(caps));
    EXPECT_TRUE(bar.isPaneEnabled(num));
    // The lock states belong to the driver and not to this program, so both are left off for the
    // tests that follow.
    TestDriver::setNumLock(false);
}

TEST(Commands, TheMessagePaneShowsTheMenuPromptThenReadyAgain) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CStatusBar& bar = program.frame()->statusBar;
    // Only points at the item: the prompt appears without the command being run.
    hoverMenuItem(program.frame(), ID_FILE_OPEN);
    EXPECT_EQ(bar.GetPaneText(0), L"Open an existing document");
    closeMenus(program.frame());
    // Closing the menu is not enough to bring "Ready" back; the pane is refreshed at idle time.
    TestDriver::runIdle();
    EXPECT_EQ(bar.GetPaneText(0), L"Ready");
    // A message the program sets stays until the next prompt.
    program.frame()->SetMessageText(L"Edit a text");
    TestDriver::runIdle();
    EXPECT_EQ(bar.GetPaneText(0), L"Edit a text");
}

TEST(Commands, AcceleratorsRunEnabledCommandsAndConsumeTheirKeys) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    TestDriver::key("Ctrl+t");
    EXPECT_EQ(program.view()->toggles, 0); // disabled: nothing runs
    program.view()->toggleEnabled = true;
    TestDriver::key("Ctrl+t");
    EXPECT_EQ(program.view()->toggles, 1);
    // Next pane does nothing in a view that is not split.
    EXPECT_FALSE(AfxIsCommandEnabled(*program.frame(), ID_NEXT_PANE));
    // Nothing is expected of these two presses except that the program survives them.
    TestDriver::key("F6");
    TestDriver::key("Shift+F6");
}

TEST(Commands, TheToolbarAndStatusBarTogglesShowAndHideTheBars) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CMinimalFrame* frame = program.frame();
    EXPECT_TRUE(menuItemState(frame, ID_VIEW_TOOLBAR).checked);
    // Choosing the item flips the bar, and its check mark has to follow what is really visible.
    EXPECT_TRUE(chooseMenuItem(frame, ID_VIEW_TOOLBAR));
    EXPECT_FALSE(frame->toolBar.IsWindowVisible());
    EXPECT_FALSE(menuItemState(frame, ID_VIEW_TOOLBAR).checked);
    EXPECT_TRUE(chooseMenuItem(frame, ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(frame->statusBar.IsWindowVisible());
    // The second choice brings the bar back, which shows that the command is a toggle and not just
    // a way to hide.
    EXPECT_TRUE(chooseMenuItem(frame, ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(frame->statusBar.IsWindowVisible());
    EXPECT_TRUE(menuItemState(frame, ID_VIEW_STATUS_BAR).checked);
}

TEST(Commands, ExitClosesTheMainFrameAndEndsTheProgram) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_TRUE(chooseMenuItem(program.frame(), ID_APP_EXIT));
    // The application object outlives its window here, so it can still be asked whether the frame
    // and the document are gone.
    EXPECT_EQ(program.app.m_pMainWnd, nullptr);
    EXPECT_EQ(program.app.docTemplate()->document(), nullptr);
}

TEST(Commands, TheMainFrameTellsTheViewOfItsActivation) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CMinimalView* view = program.view();
    // Drops the activations of the start, so that only the two made below are compared.
    view->activations.clear();
    // The order matters: the view must hear of the loss first and of the return second.
    TestDriver::deactivate(program.frame());
    TestDriver::activate(program.frame());
    const std::vector<UINT> expected = {WA_INACTIVE, WA_ACTIVE};
    EXPECT_EQ(view->activations, expected);
}
