// Menu and toolbar commands as the idle updates leave them, and which keys reach the editor
// through its key table and which through the frame's accelerators.

#include "tests/app/quill_fixture.h"

#include "editor/app/resource_ids.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"

namespace {

using Commands = QuillTest;

TEST_F(Commands, SaveIsEnabledExactlyWhileTheTextIsChanged) {
    const auto path = makeFile("save.txt", "one\r\n");
    ASSERT_TRUE(start({wide(path)}));
    EXPECT_FALSE(buttonEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(commandEnabled(ID_FILE_SAVE));
    type(L"x");
    EXPECT_TRUE(buttonEnabled(ID_FILE_SAVE));
    EXPECT_TRUE(commandEnabled(ID_FILE_SAVE));
    press("Ctrl+s");
    EXPECT_FALSE(buttonEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(commandEnabled(ID_FILE_SAVE));
    // An edit that changes no byte still counts as a change.
    press("Home");
    press("BackSpace");
    EXPECT_TRUE(buttonEnabled(ID_FILE_SAVE));
}

TEST_F(Commands, CutCopyAndPasteAreAlwaysDisabled) {
    ASSERT_TRUE(start());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "unchanged text" : "changed text");
        for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}) {
            EXPECT_FALSE(buttonEnabled(id)) << id;
            EXPECT_FALSE(commandEnabled(id)) << id;
        }
        type(L"abc");
    }
}

TEST_F(Commands, TheOtherButtonsAndFileCommandsAreEnabled) {
    ASSERT_TRUE(start());
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT, ID_APP_ABOUT})
        EXPECT_TRUE(buttonEnabled(id)) << id;
    for (UINT id : {ID_FILE_SAVE_AS, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_APP_EXIT,
                    ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR})
        EXPECT_TRUE(commandEnabled(id)) << id;
}

TEST_F(Commands, ControlSSavesThroughTheKeyTableEvenWhileSaveIsDisabled) {
    const auto path = makeFile("resave.txt", "kept\r\n");
    ASSERT_TRUE(start({wide(path)}));
    ASSERT_FALSE(commandEnabled(ID_FILE_SAVE));
    // The file changes behind Quill's back; the accelerator would refuse the disabled command.
    // Quill asks before it writes over that change, and Yes writes.
    makeFile("resave.txt", "overwritten elsewhere\n");
    TestDialogs::press(IDYES);
    press("Ctrl+s");
    EXPECT_EQ(bytesOf(path), "kept\r\n");
    EXPECT_TRUE(document()->textSaved);
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_EQ(TestDialogs::pending(), 0u);
}

TEST_F(Commands, ControlNStartsANewTextThroughTheKeyTable) {
    ASSERT_TRUE(start({wide(makeFile("new.txt", "some text\r\n"))}));
    // Without an active view the accelerator's New would reach the framework's own New, which
    // titles the document "Noname"; the key table calls the view's, which titles it "NoName".
    frame()->SetActiveView(nullptr);
    press("Ctrl+n");
    EXPECT_EQ(document()->GetTitle(), L"NoName");
    EXPECT_EQ(document()->lines.count, 0);
    EXPECT_FALSE(document()->hasFileName);
}

TEST_F(Commands, ShiftDeleteControlInsertAndShiftInsertEditInsteadOfReachingTheClipboard) {
    ASSERT_TRUE(start({wide(makeFile("keys.txt", "abc\r\ndef\r\n"))}));
    press("Ctrl+Insert");  // a space at the caret
    press("Shift+Insert"); // an empty line at the caret's row
    press("Down");
    press("Down");
    press("Shift+Delete"); // the caret's line deleted
    press("Ctrl+s");
    EXPECT_EQ(bytesOf(std::filesystem::path(document()->pathName)), "\r\n abc\r\n");
}

TEST_F(Commands, ControlOOpensAFileThroughTheAccelerators) {
    const auto other = makeFile("other.txt", "from the dialog\r\n");
    ASSERT_TRUE(start({wide(makeFile("first.txt", "first\r\n"))}));
    EXPECT_FALSE(view()->dispatchKey('O')) << "Control+O is no row of the key table";
    TestDialogs::choose(wide(other));
    press("Ctrl+o");
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::FileOpen);
    EXPECT_EQ(document()->pathName, wide(other));
    EXPECT_EQ(document()->lines.count, 1);
}

TEST_F(Commands, ControlPPrintsThroughTheAccelerators) {
    ASSERT_TRUE(start({wide(makeFile("print.txt", "to paper\r\n"))}));
    TestDialogs::cancel();
    press("Ctrl+p");
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::Print);
}

TEST_F(Commands, WhileTheAboutBoxIsOpenNeitherTableKeysNorAcceleratorsActBehindIt) {
    ASSERT_TRUE(start({wide(makeFile("about.txt", "abcdef\r\n"))}));
    press("Right");
    press("Right");
    press("Right");
    TestDialogs::whileOpen([] {
        TestDriver::key("Ctrl+o"); // an accelerator: not while a dialog is open
        TestDriver::key("Ctrl+k"); // the key table: not for a dialog's keys
        TestDriver::key("Return"); // the dialog's default button, OK
    });
    ASSERT_TRUE(chooseMenuItem(frame(), ID_APP_ABOUT));
    ASSERT_EQ(TestDialogs::shownCount(), 1u) << "no file dialog opened from inside the About box";
    const TestDialogs::Shown about = TestDialogs::last();
    EXPECT_EQ(about.templateId, IDD_ABOUTBOX);
    EXPECT_EQ(about.caption, L"About Quill");
    EXPECT_NE(about.text.find(L"Quill, Version 1.0"), std::wstring::npos) << about.text;
    EXPECT_EQ(about.result, IDOK);
    ASSERT_EQ(document()->lines.count, 1);
    EXPECT_EQ(view()->caret().caretCol, 3);
    EXPECT_FALSE(document()->textChanged);
}

TEST_F(Commands, TheAboutBoxEndsWithItsOkButton) {
    ASSERT_TRUE(start());
    TestDialogs::press(IDOK);
    frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().result, IDOK);
    EXPECT_TRUE(TestDialogs::allAnswered());
}

TEST_F(Commands, KeyDownsGoStraightToTheFrameworkWhileThereIsNoView) {
    CQuillApp idle; // constructed, never started: no view has stored itself
    ASSERT_EQ(idle.editView, nullptr);
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_FALSE(idle.PreTranslateMessage(&msg));
}

} // namespace
