// Dialogs: templates in dialog units, DoModal's results, the message hook inside a modal loop,
// message boxes and the settings of file dialogs, all answered by the test.

#include "tests/platform/afx_program_fixture.h"

#include "platform/framework/dialog.h"
#include "platform/framework/filedialog.h"
#include "platform/framework/ids.h"

#include <chrono>
#include <ostream>
#include <thread>
#include <vector>

namespace {

// The save query's shape: Yes ends as OK does, No with 1000, Cancel as Cancel does.
class QueryDialog : public CDialog {
public:
    // Opens dialogs, message boxes and file dialogs with their answers arranged beforehand,
    // because DoModal does not return until the dialog ends. An answer is either queued with
    // press, choose or cancel, or is a function that whileOpen runs inside the modal loop to send
    // keys or messages. What was on screen is read from TestDialogs afterwards, when the dialog
    // itself is gone.
    QueryDialog() : CDialog(130) {}
    // Only button 1000 needs an entry; OK and Cancel are handled by CDialog.
    const CommandEntry* GetCommandMap() const override {
        static constexpr CommandEntry map[] = {
            {1000, command<&QueryDialog::OnNo>, nullptr},
            {0, nullptr, nullptr},
        };
        return map;
    }
    // The value given here becomes the result of DoModal.
    void OnNo() { EndDialog(1000); }
    // The window exists only while DoModal runs, so its size is copied to a member that the test
    // can read later. The client area starts at 0,0, so its right and bottom are its width and
    // height.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        RECT client;
        GetClientRect(&client);
        size = CSize(client.right, client.bottom);
        return TRUE;
    }
    CSize size;
};

} // namespace

TEST(Dialogs, AreSizedInDialogUnitsOfTheirFont) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 142 * 8 / 4 is 284, and 42 * 15 / 8 is 78.75, rounded to 79.
    QueryDialog query;
    TestDialogs::press(IDOK);
    EXPECT_EQ(query.DoModal(), IDOK);
    // "Microsoft Sans Serif" at 10 points: base units 8 x 15, so 142 x 42 units are 284 x 79.
    EXPECT_EQ(query.size, CSize(284, 79));
    EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
    EXPECT_EQ(TestDialogs::last().text, L"The text  have been changed, save it?");
}

TEST(Dialogs, ReturnWhatEndDialogWasGiven) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    struct Case {
        // A function and not a queued answer, so that each answer is given just before its own
        // dialog opens.
        std::function<void()> answer;
        std::intptr_t result;
    };
    const Case cases[] = {
        {[] { TestDialogs::press(IDOK); }, IDOK},
        {[] { TestDialogs::press(1000); }, 1000},
        {[] { TestDialogs::press(IDCANCEL); }, IDCANCEL},
        {[] { TestDialogs::whileOpen([] { TestDriver::key("Escape"); }); }, IDCANCEL},
        {[] { TestDialogs::whileOpen([] { TestDriver::key("Return"); }); }, IDOK},
        {[] { TestDialogs::whileOpen([] { pressCloseBox(); }); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so no result can carry over from the one before.
        QueryDialog query;
        c.answer();
        EXPECT_EQ(query.DoModal(), c.result);
    }
    EXPECT_TRUE(TestDialogs::allAnswered());
}

TEST(Dialogs, ADialogWithNoAnswerIsCancelledAndRecorded) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    CDialog about(100);
    testing::internal::CaptureStderr();
    // Cancelling keeps a forgotten answer from hanging the test in the modal loop. The message on
    // stderr and allAnswered() make the mistake visible.
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("UNANSWERED"), std::string::npos);
    EXPECT_FALSE(TestDialogs::allAnswered());
    TestDialogs::reset(); // this one was meant to go unanswered
}

TEST(Dialogs, TheMessageHookSeesAndConsumesKeysInsideAModalDialog) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    program.app.consumeKey = VK_RETURN;
    program.app.keysSeen.clear();
    // Enter never reaches the About box (the hook takes it); Escape still closes it.
    TestDialogs::whileOpen([] {
        TestDriver::key("Return");
        TestDriver::key("Escape");
    });
    EXPECT_TRUE(program.run(ID_APP_ABOUT));
    // The hook records a key even when it consumes it, so both are listed. That the box ended with
    // IDCANCEL shows that Enter did not press its button.
    const std::vector<UINT> expected = {VK_RETURN, VK_ESCAPE};
    EXPECT_EQ(program.app.keysSeen, expected);
    EXPECT_EQ(TestDialogs::last().result, IDCANCEL);
    // Unconsumed, Enter presses the default button.
    program.app.consumeKey = 0;
    TestDialogs::whileOpen([] { TestDriver::key("Return"); });
    EXPECT_TRUE(program.run(ID_APP_ABOUT));
    EXPECT_EQ(TestDialogs::last().result, IDOK);
}

TEST(MessageBoxes, CarryTheProgramsTitleAndReturnTheButtonPressed) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    TestDialogs::press(IDOK);
    EXPECT_EQ(AfxMessageBox(L"Could not save a text."), IDOK);
    EXPECT_EQ(TestDialogs::last().caption, L"AfxMinimal");
    EXPECT_EQ(TestDialogs::last().text, L"Could not save a text.");
    TestDialogs::press(IDNO);
    EXPECT_EQ(AfxMessageBox(L"Sure?", MB_YESNOCANCEL), IDNO);
    // Escape works here because the box has a Cancel button to stand for.
    TestDialogs::whileOpen([] { TestDriver::key("Escape"); });
    EXPECT_EQ(AfxMessageBox(L"Sure?", MB_YESNOCANCEL), IDCANCEL);
}

// Keys pressed inside a dialog, then a while for Qt's animated click of a button its mnemonic
// pressed (a tenth of a second).
void pressInside(const std::vector<const char*>& keys) {
    for (const char* k : keys)
        TestDriver::key(k);
    for (int i = 0; i < 50; ++i) {
        TestDriver::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Message boxes of every type answer the mnemonics Qt gives their buttons (&Yes, &No), with
// Alt and as the bare letter, as in any Qt program; letters no button has do nothing (Escape
// ends those cases).
struct MnemonicCase {
    UINT type;
    std::vector<const char*> keys;
    int result;
};

void PrintTo(const MnemonicCase& c, std::ostream* os) {
    *os << "type " << c.type << ":";
    for (const char* k : c.keys)
        *os << " " << k;
}

class MessageBoxMnemonics : public testing::TestWithParam<MnemonicCase> {};

TEST_P(MessageBoxMnemonics, PressTheirButtons) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    const MnemonicCase& c = GetParam();
    TestDialogs::whileOpen([&c] { pressInside(c.keys); });
    EXPECT_EQ(AfxMessageBox(L"Sure?", c.type), c.result);
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
}

const MnemonicCase mnemonicCases[] = {
    {MB_YESNO, {"Alt+y"}, IDYES},
    {MB_YESNO, {"Alt+n"}, IDNO},
    {MB_YESNO | MB_DEFBUTTON2, {"Alt+y"}, IDYES},
    {MB_YESNO, {"y"}, IDYES},
    {MB_YESNO | MB_DEFBUTTON2, {"Shift+y"}, IDYES},
    {MB_YESNO, {"n"}, IDNO},
    {MB_YESNO | MB_ICONQUESTION, {"Alt+n"}, IDNO},
    {MB_YESNOCANCEL, {"Alt+y"}, IDYES},
    {MB_YESNOCANCEL, {"Alt+n"}, IDNO},
    {MB_YESNOCANCEL, {"n"}, IDNO},
    {MB_YESNOCANCEL | MB_ICONWARNING, {"Alt+x", "Alt+c", "Escape"}, IDCANCEL},
    // Control with the letter is no mnemonic.
    {MB_YESNOCANCEL, {"Ctrl+y", "Escape"}, IDCANCEL},
    {MB_OK, {"Alt+o", "Escape"}, IDOK},
    {MB_OKCANCEL, {"Alt+c", "Alt+y", "Escape"}, IDCANCEL},
    {MB_RETRYCANCEL, {"Alt+r", "Escape"}, IDCANCEL},
    {MB_ABORTRETRYIGNORE, {"Alt+a", "Alt+y", "Escape"}, IDABORT},
};

INSTANTIATE_TEST_SUITE_P(EachType, MessageBoxMnemonics, testing::ValuesIn(mnemonicCases));

TEST(FileDialogs, ShowTheSettingsOfTheirStructure) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    // The filter is a run of pairs, name then pattern, each closed by a null, and an empty string
    // ends the list. This one holds a single pair.
    static const wchar_t filter[] = L"Text files\0*.*\0\0\0";
    // Used in both directions: it offers "notes.txt" as the first name and receives the chosen
    // path. Like the other arrays it must live until DoModal returns, since the structure holds
    // only pointers.
    wchar_t file[1024] = L"notes.txt";
    wchar_t folder[1024] = L"/tmp/";
    CFileDialog save(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr,
                     nullptr, 0, TRUE);
    // A reference to the dialog's own structure, so the settings must be made before DoModal.
    OPENFILENAME& ofn = save.GetOFN();
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 0;
    ofn.lpstrDefExt = L"";
    ofn.lpstrFile = file;
    ofn.nMaxFile = 1024;
    ofn.lpstrInitialDir = folder;
    ofn.lpstrTitle = L"Save a text";
    const auto target = scratchFolder("filedialog") / "chosen.txt";
    TestDialogs::choose(target.wstring());
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), target.wstring());
    EXPECT_EQ(std::wstring(file), target.wstring());
    const TestDialogs::Shown shown = TestDialogs::last();
    EXPECT_EQ(shown.kind, TestDialogs::Shown::FileSave);
    EXPECT_EQ(shown.title, L"Save a text");
    EXPECT_EQ(shown.initialFolder, L"/tmp/");
    EXPECT_EQ(shown.initialName, L"notes.txt");
    ASSERT_EQ(shown.filters.size(), 1u);
    EXPECT_EQ(shown.filters[0], std::make_pair(std::wstring(L"Text files"), std::wstring(L"*.*")));
    // The mask leaves out flags that the framework may add by itself.
    EXPECT_EQ(shown.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT),
              DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(shown.maxFile, 1024u);

    CFileDialog open(TRUE);
    TestDialogs::cancel();
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::FileOpen);
}

TEST(FileDialogs, OpenAtTheSizeTheUserLastGaveThemOrOneWideEnoughForTheirColumns) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    struct SizeCase {
        const wchar_t* kept; // the settings' entry
        // A zero width marks rows where only the lower bounds are checked, as the default size may
        // be larger.
        int width, height;   // 0: the default, at least 900 wide
    };
    const SizeCase cases[] = {
        {L"", 0, 0},
        {L"720x480", 720, 480},
        {L"not a size", 0, 0},
        {L"10x10", 320, 200}, // never too small to use
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.kept)));
        // Written before the dialog is made, so that it opens with the kept size. "10x10" is
        // raised to 320 by 200, while text that is no size counts as none.
        program.app.WriteProfileString(L"File Dialogs", L"Size", c.kept);
        CFileDialog open(TRUE);
        TestDialogs::cancel();
        EXPECT_EQ(open.DoModal(), IDCANCEL);
        const TestDialogs::Shown shown = TestDialogs::last();
        if (c.width == 0) {
            EXPECT_GE(shown.width, 900);
            EXPECT_GE(shown.height, 400);
        } else {
            EXPECT_EQ(shown.width, c.width);
            EXPECT_EQ(shown.height, c.height);
        }
    }
    // Empties the entry so that later dialogs open at the default size again.
    program.app.WriteProfileString(L"File Dialogs", L"Size", L"");
}

TEST(FileDialogs, AskBeforeASaveReplacesAFile) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    const auto folder = scratchFolder("overwrite");
    const auto existing = writeFile(folder / "there.txt", "x");
    CFileDialog save(FALSE);
    // The answers are used in this order: the existing file, No to the question about replacing
    // it, then another name.
    TestDialogs::choose(existing.wstring());
    TestDialogs::press(IDNO); // not that one: back in the dialog
    TestDialogs::choose((folder / "other.txt").wstring());
    EXPECT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), (folder / "other.txt").wstring());
    const std::vector<TestDialogs::Shown> shown = TestDialogs::shown();
    // Two and not three: after No the same file dialog goes on, and no new one is opened.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].kind, TestDialogs::Shown::MessageBox);
    EXPECT_NE(shown[1].text.find(L"already exists"), std::wstring::npos);
}

TEST(Dialogs, AFrameClosedFromInsideAModalLoopClosesOnceTheLoopHasEnded) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    bool openWhileModal = false;
    TestDialogs::whileOpen([&] {
        // Posted and then pumped, so the close arrives while the box is still open. The frame and
        // the view must survive it, as the modal loop is still running above them.
        program.frame()->PostMessage(WM_CLOSE);
        TestDriver::pump();
        openWhileModal = program.app.m_pMainWnd != nullptr && program.view() != nullptr;
        TestDriver::key("Escape");
    });
    EXPECT_TRUE(program.run(ID_APP_ABOUT));
    EXPECT_TRUE(openWhileModal);
    // With the loop over, the close that was held back can now go through.
    TestDriver::pump();
    EXPECT_EQ(program.app.m_pMainWnd, nullptr);
}

TEST(CommandLine, VersionPrintsTheProgramsNameAndVersion) {
    testing::internal::CaptureStdout();
    // The capture has to start first, because constructing the program already runs its start and
    // prints the version.
    MinimalProgram program({L"--version"});
    EXPECT_FALSE(program.started);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "AfxMinimal 1.0.0.1\n");
    EXPECT_EQ(program.app.exitCode, 0);
}
