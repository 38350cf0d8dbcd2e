// The framework's own file commands on Moth's empty document: they change the title, the
// recent-file list and files on disk, never the values the monitor shows.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "moth_fixture.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;

// Starts each test with Moth running, an empty folder of its own on disk and key values already
// recorded in the view. A test then runs a file command through the frame, or calls the
// application or document directly, and compares valuesOf(*view) with the values kept here, so a
// command that disturbed the monitor shows up as a difference.
class FileCommands : public MothTest {
protected:
    void SetUp() override {
        MothTest::SetUp();
        // The name joins gtest's random seed and the test's name, so tests of this class do not
        // share a folder. Without shuffling the seed is 0, as in
        // "moth-files-0-SaveAsWritesAnEmptyFile".
        folder =
            fs::temp_directory_path() /
            ("moth-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come up again in a later run, so leftovers of a run that broke off are
        // cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Something recorded in every line, to see it kept.
        press("Shift+a");
        // Alt+x makes a system character, which Shift+a does not.
        press("Alt+x");
        recorded = valuesOf(*view);
    }
    // The folder goes last, so it is still there while the base class shuts down.
    void TearDown() override {
        MothTest::TearDown();
        fs::remove_all(folder);
    }

    // The cast checks nothing: it relies on the main window being a frame window.
    CFrameWnd& frame() { return *static_cast<CFrameWnd*>(app->m_pMainWnd); }
    CDocument& document() { return *view->GetDocument(); }
    // Sends the command by its id, without the menu, and settles, so the caller can read titles
    // and values straight after. Answers to dialogs the command opens must be queued before the
    // call.
    void run(UINT command) {
        EXPECT_TRUE(AfxRunCommand(frame(), command));
        settle();
    }

    fs::path folder;
    MonitorValues recorded{};
};

// Binary mode keeps "\r\n" as two bytes. A file that cannot be opened also gives an empty string,
// so check that it exists before expecting emptiness.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller goes on.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(FileCommands, NewRetitlesTheDocumentAndKeepsTheValuesAndTheView) {
    const fs::path file = folder / "before.txt";
    writeFile(file, "");
    // Opening a file first gives the document another title, so the "Untitled" expected below must
    // come from the New command.
    ASSERT_NE(app->OpenDocumentFile(file.wstring().c_str()), nullptr);
    EXPECT_EQ(document().GetTitle(), L"before.txt");
    run(ID_FILE_NEW);
    EXPECT_EQ(document().GetTitle(), L"Untitled");
    EXPECT_EQ(frame().GetWindowText(), L"Untitled - Moth");
    EXPECT_EQ(valuesOf(*view), recorded);
    EXPECT_EQ(app->monitorView, view);
}

TEST_F(FileCommands, OpenRetitlesAndRecordsTheFileButReadsNothing) {
    const fs::path file = folder / "notes.txt";
    writeFile(file, "some text\r\n");
    ASSERT_NE(app->OpenDocumentFile(file.wstring().c_str()), nullptr);
    settle();
    EXPECT_EQ(valuesOf(*view), recorded);
    EXPECT_EQ(document().GetTitle(), L"notes.txt");
    EXPECT_EQ(frame().GetWindowText(), L"notes.txt - Moth");
    ASSERT_FALSE(app->recentFiles().empty());
    // The list holds the newest file first. The expected path is made canonical because the
    // temporary folder may be reached through a symbolic link.
    EXPECT_EQ(fs::path(app->recentFiles().front()), fs::canonical(file));
    EXPECT_EQ(contentsOf(file), "some text\r\n") << "opening changes no file";
}

TEST_F(FileCommands, SaveAsWritesAnEmptyFile) {
    const fs::path file = folder / "capture.txt";
    // DoSave gets the path directly, so no file dialog has to be answered here.
    ASSERT_TRUE(document().DoSave(file.wstring().c_str()));
    settle();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
    EXPECT_EQ(document().GetTitle(), L"capture.txt");
    EXPECT_EQ(valuesOf(*view), recorded);
}

// Moth holds no text, so its Save and Save As write an empty file: a new one, or over one that
// is empty already. A file that holds something is refused with a message and kept byte for
// byte, and the document keeps its title.
struct SaveCase {
    // Also the stem of the row's file name, so it must be unique and valid in a path.
    const char* name;
    UINT command;       // ID_FILE_SAVE after opening the file, or ID_FILE_SAVE_AS choosing it
    const char* before; // the file's bytes before; nullptr: no file
    // True for the rows whose file holds bytes before the command, false for an empty or absent
    // file.
    bool refused;
};

// The rows run in turn on one application, so each starts with the title the row before it left.
const SaveCase saveCases[] = {
    {"SaveOverAFileWithBytes", ID_FILE_SAVE, "abc", true},
    {"SaveOverAnEmptyFile", ID_FILE_SAVE, "", false},
    {"SaveAsOverAFileWithBytes", ID_FILE_SAVE_AS, "some text\r\n", true},
    {"SaveAsOverAnEmptyFile", ID_FILE_SAVE_AS, "", false},
    {"SaveAsToANewFile", ID_FILE_SAVE_AS, nullptr, false},
};

// The message's beginning; the test adds the file's absolute path and a full stop.
const std::wstring refusal = L"Moth holds no text, so saving would empty ";

TEST_F(FileCommands, SaveAndSaveAsNeverEmptyAFileThatHoldsSomething) {
    EXPECT_TRUE(AfxIsCommandEnabled(frame(), ID_FILE_SAVE));
    for (const SaveCase& c : saveCases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's dialogs, so what is shown or still pending below belongs to
        // this row.
        TestDialogs::reset();
        const fs::path file = folder / (std::string(c.name) + ".txt");
        if (c.before) writeFile(file, c.before);
        if (c.command == ID_FILE_SAVE) {
            ASSERT_NE(app->OpenDocumentFile(file.wstring().c_str()), nullptr);
            EXPECT_TRUE(AfxIsCommandEnabled(frame(), ID_FILE_SAVE));
        } else {
            // Answers are queued in the order the dialogs come. SaveAsOverAFileWithBytes needs
            // three: the file chosen, Yes to overwriting, OK to the refusal. SaveAsToANewFile
            // needs just the first.
            TestDialogs::choose(file.wstring());
            if (c.before) TestDialogs::press(IDYES); // the dialog's "already exists" question
        }
        // Taken before the command, since a refusal must leave the title alone:
        // SaveAsOverAFileWithBytes still expects "SaveOverAnEmptyFile.txt" from the row before it.
        const CString expectedTitle = c.command == ID_FILE_SAVE || c.refused
                                          ? document().GetTitle()
                                          : CString(file.filename().wstring());
        if (c.refused) TestDialogs::press(IDOK);
        run(c.command);
        const std::vector<TestDialogs::Shown> shown = TestDialogs::shown();
        // Looks at the last dialog, because a file dialog and the overwrite question may come
        // before the refusal.
        const bool toldOfRefusal =
            !shown.empty() && shown.back().kind == TestDialogs::Shown::MessageBox &&
            shown.back().text == refusal + fs::absolute(file).wstring() + L".";
        EXPECT_EQ(toldOfRefusal, c.refused) << (shown.empty() ? L"" : shown.back().text);
        EXPECT_TRUE(TestDialogs::allAnswered());
        // An answer left in the queue would mean that an expected dialog did not appear.
        EXPECT_EQ(TestDialogs::pending(), 0u);
        ASSERT_TRUE(fs::exists(file));
        // The null "before" belongs to a row that is not refused, so no string is built from it.
        EXPECT_EQ(contentsOf(file), c.refused ? std::string(c.before) : std::string());
        EXPECT_EQ(document().GetTitle(), expectedTitle);
        EXPECT_EQ(valuesOf(*view), recorded);
    }
    TestDialogs::reset();
}

TEST_F(FileCommands, CommandsOfTheMenuAreEnabledExactlyWhereSomethingHandlesThem) {
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT,
                    ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_APP_ABOUT})
        EXPECT_TRUE(AfxIsCommandEnabled(frame(), id)) << id;
    // Nothing in Moth handles these editing commands, so the framework leaves them disabled.
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(AfxIsCommandEnabled(frame(), id)) << id;
}

TEST_F(FileCommands, MenuOpenAndSaveAsGoThroughTheFileDialogs) {
    TestDialogs::reset();
    const fs::path opened = folder / "chosen.log";
    writeFile(opened, "kept");
    TestDialogs::choose(opened.wstring());
    ASSERT_TRUE(chooseMenuItem(&frame(), ID_FILE_OPEN));
    settle();
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::FileOpen);
    EXPECT_EQ(document().GetTitle(), L"chosen.log");

    const fs::path saved = folder / "saved.txt";
    TestDialogs::choose(saved.wstring());
    ASSERT_TRUE(chooseMenuItem(&frame(), ID_FILE_SAVE_AS));
    settle();
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::FileSave);
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(fs::file_size(saved), 0u);
    // Save As wrote to the newly chosen path; the file opened earlier keeps its bytes.
    EXPECT_EQ(contentsOf(opened), "kept");
    EXPECT_EQ(document().GetTitle(), L"saved.txt");
    EXPECT_EQ(valuesOf(*view), recorded);
    EXPECT_TRUE(TestDialogs::allAnswered());
    TestDialogs::reset();
}

TEST_F(FileCommands, SaveOfANewDocumentAsksForAName) {
    TestDialogs::reset();
    // A new document has no path, so Save has to open the file dialog, and this queued answer
    // cancels it.
    TestDialogs::cancel();
    run(ID_FILE_SAVE);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::FileSave);
    EXPECT_TRUE(fs::is_empty(folder)) << "cancelled: nothing written";
    EXPECT_EQ(document().GetTitle(), L"Untitled");
    TestDialogs::reset();
}

} // namespace
