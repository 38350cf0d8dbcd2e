// The file commands as a table: from a starting text and path, a command with the answers
// given to the save query, the file dialogs and the message boxes, over files of every kind,
// to the flags, title, caption, message pane, recent files, caret and viewport, the bytes on
// disk and the dialogs shown.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>

#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"

namespace {

// The first five call the view's handlers directly, while Close posts WM_CLOSE to the frame, so
// that closing the window is tested by the message route and not only through Quit.
enum class Command { New, Open, Save, SaveAs, Quit, Close };

// One answer; file names are those of the scratch folder below.
struct Answer {
    // Yes and Ok queue the same IDOK press; the two names only tell the reader of a row which
    // dialog is meant. What decides is the position in the answers, since dialogs take them in
    // turn.
    enum Kind { Yes, No, CancelQuery, Choose, CancelDialog, Ok, Replace, Vanish } kind;
    // Null for the kinds that need no file. Choose and Vanish must name one, because queue()
    // builds a path from this pointer without testing it.
    const char* file = nullptr; // Choose; Vanish: the file removed while the dialog is open
};
// The rows below are written with these short names, so that a list such as {yes,
// choose("ro.txt"), replace, ok} reads as the course of the dialogs.
constexpr Answer yes{Answer::Yes}, no{Answer::No}, cancelQuery{Answer::CancelQuery},
    cancelDialog{Answer::CancelDialog}, ok{Answer::Ok}, replace{Answer::Replace};
// Keeps only the pointer, so the name must outlive the table; the rows pass string literals.
constexpr Answer choose(const char* file) {
    return {Answer::Choose, file};
}
constexpr Answer vanish(const char* file) {
    return {Answer::Vanish, file};
}

// The document's textChanged, textSaved and hasFileName, in this order. Rows give them by
// position, so {true, false, true} is a changed text that was not saved and has a file name.
struct Flags {
    bool changed, saved, named;
    friend bool operator==(const Flags&, const Flags&) = default;
};

// The dialogs a case expects, by caption, title or message.
const std::wstring query = L"Save a text?", saveAs = L"Save a text",
                   open = L"Open a file with plain text", cannotSave = L"Could not save a text.",
                   writeError = L"Write error",
                   replacePrompt =
                       L"(replace?)", // the Save As dialog's question for a file that exists
    tabNotice = L"Line 2 holds a tab: Quill shows tabs as spaces up to the next "
                L"stop of 8, and Save writes those spaces, so a file that needs "
                L"its tabs (a Makefile, a table of tab-separated values) would "
                L"change."; // after b.txt is read

// File contents in the scratch folder before every case. A file not named is absent.
const std::string oldA = "old a\r\n";
// The tab in the second line makes Open show its notice, which is why rows that read b.txt end
// with an ok. The expected text has the tab as eight spaces and no blank after the x: "bee\n
// x\n".
const std::string bBytes = "bee\r\n\tx \r\n";
// The caret mark of "one\ntw|o\n" is no part of the text, and each line end is written as CR LF,
// so a saved file holds these ten bytes.
const std::string savedText = "one\r\ntwo\r\n"; // the starting text, saved
// A typed null pointer, so it can stand in the files map beside the addresses of the byte strings.
// The test must compare with it before it dereferences a value.
constexpr const std::string* absent = nullptr;
// A marker, not a caption that is ever shown: the test recognises it by its characters and then
// expects the row's title followed by " - Quill".
constexpr const char* shownTitle = "(title - Quill)";

// One row of the table. The defaults after the command describe one that changes nothing, so a row
// names just what differs. Designated initialisers must follow the order of declaration, so moving
// a field here breaks rows that name it.
struct FileCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    // The start: the text "one\ntw|o\n", viewport (1, 1), title "start", caption "start",
    // message pane "start".
    bool changed = true;
    // Applied before changed, so with both true the text counts as saved once and edited since:
    // the flags start as textChanged and textSaved both true.
    bool saved = true;
    // Only recorded in the document; nothing is created on disk for it. That lets "dir/gone/a.txt"
    // name a file whose folder does not exist.
    const char* path = nullptr; // the document's recorded file, or none
    Command command = Command::New;
    // One for each dialog, in the order the dialogs are to appear. One too many or too few fails
    // the test even when the final state is right.
    std::vector<Answer> answers = {};
    // Replaces the starting text by 2000 lines of 60 letters, at least 122000 bytes, against a
    // limit of 16384, so the write fails part of the way through. The text field is then not
    // compared.
    bool fullDisk = false; // a text too large for the file-size limit during the command
    // An errno value such as ENOSPC, or 0 for no fault. Unlike fullDisk it keeps the short
    // starting text, so the row can also check that the text and the caret survive.
    int writeFault = 0;    // an error every write into the folder meets from byte 3 on

    // What follows.
    bool closes = false;
    // The bar marks the caret, so this checks its position too: "|" is an empty text with the
    // caret at its start.
    const char* text = "one\ntw|o\n";
    // Correct as a default only for a changed, once saved text without a path; a row that starts
    // otherwise must give its flags even if the command changes nothing.
    Flags flags{true, true, false};
    const char* title = "start"; // "NoName", or a file of the folder
    // "start", a file of the folder (set by the command itself), or shownTitle: the framework
    // shows the document's new title as "title - Quill".
    const char* caption = "start";
    // Only a successful Open changes it in this table, to "Edit a text"; in the other rows the
    // pane must still say "start".
    const char* pane = "start";
    // Null in both fields means that the list must be empty. Neither recording a path at the start
    // nor saving to the known path adds a file; choosing a name in a dialog and succeeding does.
    const char* recent = nullptr;       // the newest file the recent-file list then holds
    const char* recentSecond = nullptr; // and the one after it, if any
    // The viewport starts at (1, 1). True expects (0, 0) after the command, false expects it
    // unmoved.
    bool viewportReset = false;
    // Only the files named here are checked. The values are pointers so that null can mean that no
    // such file exists.
    std::map<std::string, const std::string*> files = {}; // expected bytes; absent: no file
    // The whole sequence is compared, so the empty default means that no dialog may appear. Paths
    // inside the scratch folder are shortened to their names first.
    std::vector<std::wstring> dialogs = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing row instead
// of the raw bytes of the struct. It must stay in the namespace of FileCase.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row gets a fixture of its own, with new files, so no row sees what another wrote. The test
// calls start(), which also queues the answers, then run(), and compares only afterwards.
class FileCommands : public EditorTest, public ::testing::WithParamInterface<FileCase> {
protected:
    // The files are written before their modes are changed, since a file without write permission
    // could not be filled afterwards by an ordinary user.
    void SetUp() override {
        EditorTest::SetUp();
        writeBytes(folder / "a.txt", oldA);
        writeBytes(folder / "b.txt", bBytes);
        writeBytes(folder / "ro.txt", oldA);
        ::chmod((folder / "ro.txt").c_str(), 0444);
        writeBytes(folder / "secret.txt", bBytes);
        ::chmod((folder / "secret.txt").c_str(), 0);
        // Exists when the Open dialog appears and is removed while it is open, by the Vanish
        // answer.
        writeBytes(folder / "vanishing.txt", bBytes);
        // The literal is split because a hex escape takes every hex digit that follows, and c and
        // d are such digits. From the byte 26 to the end there are 1 + 4 + 4 = 9 bytes, the number
        // that the notice must give.
        writeBytes(folder / "ctrl-z.txt", "ab\x1A"
                                          "cd\r\nef\r\n");
        std::filesystem::create_directory(folder / "dir");
        ::mkfifo((folder / "fifo").c_str(), 0644);
    }

    std::wstring pathOf(const char* file) const { return widePath(folder / file); }

    // The flags depend on the order: a new start, then the path, then written, then edited. Title,
    // caption and pane are set after these calls, so that a later difference from "start" comes
    // from the command.
    void start(const FileCase& c) {
        if (c.fullDisk) {
            std::string marked;
            for (int i = 0; i < 2000; ++i)
                marked += std::string(60, 'x') + "\n";
            // The bar at the end places the caret after the last line and is not part of the text.
            setText(marked + "|");
        } else {
            setText("one\ntw|o\n");
        }
        // Away from the origin on both axes, so that a command that resets the viewport can be
        // told from one that leaves it alone.
        view()->setViewportOrigin(1, 1);
        CQuillDoc& doc = *document();
        doc.textStartedAnew();
        if (c.path) doc.splitPath(pathOf(c.path).c_str());
        if (c.saved) doc.textWritten();
        if (c.changed) doc.textEdited();
        doc.SetTitle(L"start");
        frame()->SetWindowText(L"start");
        frame()->SetMessageText(L"start");
        // The answers must be waiting before the command runs, because the command does not return
        // to the test between its dialogs.
        for (const Answer& a : c.answers)
            queue(a);
    }

    void queue(const Answer& a) {
        switch (a.kind) {
        case Answer::Yes:
            TestDialogs::press(IDOK);
            break;
        case Answer::No:
            // 1000 is the identifier of the save query's No button; it is not one of the standard
            // dialog identifiers, unlike IDOK and IDCANCEL.
            TestDialogs::press(1000);
            break;
        case Answer::CancelQuery:
            TestDialogs::press(IDCANCEL);
            break;
        case Answer::Choose:
            TestDialogs::choose(pathOf(a.file));
            break;
        case Answer::CancelDialog:
            TestDialogs::cancel();
            break;
        case Answer::Ok:
            TestDialogs::press(IDOK);
            break;
        case Answer::Replace:
            // The question about an existing file is answered with IDYES, not with IDOK as the
            // save query is.
            TestDialogs::press(IDYES);
            break;
        case Answer::Vanish: {
            const std::filesystem::path gone = folder / a.file;
            // The path is captured by value because the removal runs later, when the dialog is
            // open and this function has returned. The same file is then chosen, so the command
            // receives a name that was valid when the dialog appeared.
            TestDialogs::whileOpen([gone] { std::filesystem::remove(gone); });
            TestDialogs::choose(widePath(gone));
            break;
        }
        }
    }

    void run(Command command) {
        CQuillView& v = *view();
        switch (command) {
        case Command::New:
            v.OnFileNew();
            break;
        case Command::Open:
            v.OnFileOpen();
            break;
        case Command::Save:
            v.OnFileSave();
            break;
        case Command::SaveAs:
            v.OnFileSaveAs();
            break;
        case Command::Quit:
            v.OnQuit();
            break;
        case Command::Close:
            // Posting only queues the message; the frame handles it, with the save query and its
            // answers, during the pump below.
            frame()->PostMessage(WM_CLOSE);
            break;
        }
        // Lets posted work finish before the caller looks at the state. After Quit or Close the
        // window may be gone by then, so the view must not be used past this point.
        TestDriver::pump();
    }

    // A title or caption of the table: "start", "NoName", or a file of the folder.
    std::wstring expectedName(const char* name) const {
        // The two fixed words are plain ASCII, so widening them character by character is enough;
        // anything else is taken as a file and becomes its full path.
        const std::string s = name;
        return s == "start" || s == "NoName" ? std::wstring(s.begin(), s.end()) : pathOf(name);
    }

    ScratchFolder folder;
};

TEST_P(FileCommands, LeaveTheStateTheFilesAndTheDialogsOfTheTable) {
    const FileCase& c = GetParam();
    // Runs before the faults below are in force, so that only the command itself meets them.
    start(c);
    {
        // Root would write the read-only file and read the unreadable one.
        const PermissionChecksOn asUser;
        // Declared outside the if so that the limit lasts until the end of the block. It ends
        // there, before the checks read files back.
        std::optional<FileSizeLimit> limit;
        if (c.fullDisk) limit.emplace(16 * 1024, FileSizeLimit::everyWriter);
        std::optional<faults::FailWrites> writes;
        if (c.writeFault) writes.emplace(folder.path(), 3, c.writeFault);
        run(c.command);
    }
    // Messages name files by their full path; the table names them within the folder.
    std::vector<std::wstring> shown = dialogsShown();
    // With the slash included, a message about a file keeps just its name: "Cannot open
    // <folder>/dir: it is a folder." becomes "Cannot open dir: it is a folder."
    const std::wstring inFolder = widePath(folder.path()) + L"/";
    // Edits the captions in place and searches again after each removal, so a message that names
    // the folder twice is shortened in both places.
    for (std::wstring& name : shown)
        for (std::size_t at; (at = name.find(inFolder)) != std::wstring::npos;)
            name.erase(at, inFolder.size());
    EXPECT_EQ(shown, c.dialogs);
    EXPECT_TRUE(TestDialogs::allAnswered());
    // An answer still waiting means that a dialog the row counted on did not appear.
    EXPECT_EQ(TestDialogs::pending(), 0u);
    for (const auto& [file, bytes] : c.files) {
        SCOPED_TRACE(file);
        if (bytes == absent) {
            // Holds for folders as well: the row that saves to "missing/x.txt" checks that the
            // folder "missing" was not created.
            EXPECT_FALSE(std::filesystem::exists(folder / file));
        } else {
            EXPECT_EQ(readBytes(folder / file), *bytes);
        }
    }
    // Has to be an ASSERT, because what follows uses the document, the view and the frame, which a
    // closed window no longer provides.
    ASSERT_EQ(frameOpen(), !c.closes);
    // For rows that close, the state fields are left unchecked; only the dialogs and the files on
    // disk count.
    if (c.closes) return;

    const CQuillDoc& doc = *document();
    if (!c.fullDisk) {
        EXPECT_EQ(text(), c.text);
    }
    // The outer parentheses keep the commas of the braces from being read as further macro
    // arguments.
    EXPECT_EQ((Flags{doc.textChanged, doc.textSaved, doc.hasFileName}), c.flags);
    EXPECT_EQ(doc.GetTitle(), expectedName(c.title));
    // Converting the marker to std::string compares characters; two plain pointers would compare
    // addresses.
    EXPECT_EQ(frame()->GetWindowText(), c.caption == std::string(shownTitle)
                                            ? expectedName(c.title) + L" - Quill"
                                            : expectedName(c.caption));
    EXPECT_EQ(messageText(), std::wstring(c.pane, c.pane + std::strlen(c.pane)));
    std::vector<std::wstring> recent;
    for (const char* file : {c.recent, c.recentSecond})
        if (file) recent.push_back(pathOf(file));
    // Compares the whole list, newest first: after saving to new.txt and then opening b.txt it
    // must be b.txt, new.txt.
    EXPECT_EQ(app->recentFiles(), recent);
    EXPECT_EQ(view()->viewport().leftCol, c.viewportReset ? 0 : 1);
    EXPECT_EQ(view()->viewport().topRow, c.viewportReset ? 0 : 1);
    const std::string title = c.title;
    // When the title is a file, the recorded path must be that same file, so a command cannot
    // update one without the other.
    if (doc.hasFileName && title != "start" && title != "NoName") {
        EXPECT_EQ(doc.pathName, pathOf(c.title));
    }
    // For commands that fail or are cancelled: a Save As to ro.txt that fails from a.txt must
    // leave a.txt recorded, or the next Save would write elsewhere.
    if (c.path && c.flags.named && title == "start") {
        EXPECT_EQ(doc.pathName, pathOf(c.path)) << "the old path stays";
    }
}

// What New leaves: an empty text named NoName, with no file.
constexpr Flags cleared{false, false, false};

// Must stay below the strings it uses, since the dialogs are copied from them when the table is
// initialised. Yes differs between commands: New, Quit and Close write to a known path without
// asking, so a.txt becomes savedText after the query alone, while Open shows Save As even then,
// leaving a.txt as oldA and writing new.txt. A failed save ends the command, so no Open dialog
// follows it and no window closes.
const FileCase fileCases[] = {
    // New.
    {.name = "NewWithUnchangedTextEmptiesItAtOnce",
     .changed = false,
     .path = "a.txt",
     .command = Command::New,
     .text = "|",
     .flags = cleared,
     .title = "NoName",
     .caption = shownTitle,
     .viewportReset = true,
     .files = {{"a.txt", &oldA}}},
    {.name = "NewYesSavesToTheKnownPathThenEmpties",
     .path = "a.txt",
     .command = Command::New,
     .answers = {yes},
     .text = "|",
     .flags = cleared,
     .title = "NoName",
     .caption = shownTitle,
     .viewportReset = true,
     .files = {{"a.txt", &savedText}},
     .dialogs = {query}},
    {.name = "NewYesWithoutPathAsksForANameThenEmpties",
     .command = Command::New,
     .answers = {yes, choose("new.txt")},
     .text = "|",
     .flags = cleared,
     .title = "NoName",
     .caption = shownTitle,
     .recent = "new.txt",
     .viewportReset = true,
     .files = {{"new.txt", &savedText}},
     .dialogs = {query, saveAs}},
    // A Yes whose save does not happen keeps the text, as Cancel does.
    {.name = "NewYesThenCancelledSaveAsKeepsTheText",
     .command = Command::New,
     .answers = {yes, cancelDialog},
     .flags = {true, true, false},
     .files = {{"new.txt", absent}},
     .dialogs = {query, saveAs}},
    {.name = "NewYesWithAFailingSaveKeepsTheText",
     .path = "ro.txt",
     .command = Command::New,
     .answers = {yes, ok},
     .flags = {true, true, true},
     .files = {{"ro.txt", &oldA}},
     .dialogs = {query, cannotSave}},
    {.name = "NewYesOnAFullDiskKeepsTheText",
     .path = "a.txt",
     .command = Command::New,
     .answers = {yes, ok},
     .writeFault = ENOSPC,
     .flags = {true, true, true},
     .files = {{"a.txt", &oldA}},
     .dialogs = {query, cannotSave}},
    {.name = "NewYesThenAFailingSaveAsKeepsTheText",
     .command = Command::New,
     .answers = {yes, choose("ro.txt"), replace, ok},
     .flags = {true, true, false},
     .files = {{"ro.txt", &oldA}},
     .dialogs = {query, saveAs, replacePrompt, writeError}},
    {.name = "NewNoEmptiesWithoutSaving",
     .path = "a.txt",
     .command = Command::New,
     .answers = {no},
     .text = "|",
     .flags = cleared,
     .title = "NoName",
     .caption = shownTitle,
     .viewportReset = true,
     .files = {{"a.txt", &oldA}},
     .dialogs = {query}},
    {.name = "NewCancelChangesNothing",
     .path = "a.txt",
     .command = Command::New,
     .answers = {cancelQuery},
     .flags = {true, true, true},
     .files = {{"a.txt", &oldA}},
     .dialogs = {query}},

    // Open.
    {.name = "OpenWithUnchangedTextReadsTheChosenFile",
     .changed = false,
     .command = Command::Open,
     .answers = {choose("b.txt"), ok},
     .text = "|bee\n        x\n",
     .flags = {false, false, true},
     .title = "b.txt",
     .caption = "b.txt",
     .pane = "Edit a text",
     .recent = "b.txt",
     .viewportReset = true,
     .dialogs = {open, tabNotice}},
    {.name = "OpenYesShowsSaveAsEvenWithAPath",
     .path = "a.txt",
     .command = Command::Open,
     .answers = {yes, choose("new.txt"), choose("b.txt"), ok},
     .text = "|bee\n        x\n",
     .flags = {false, false, true},
     .title = "b.txt",
     .caption = "b.txt",
     .pane = "Edit a text",
     .recent = "b.txt",
     .recentSecond = "new.txt",
     .viewportReset = true,
     .files = {{"a.txt", &oldA}, {"new.txt", &savedText}},
     .dialogs = {query, saveAs, open, tabNotice}},
    {.name = "OpenYesThenCancelledSaveAsShowsNoOpenDialog",
     .command = Command::Open,
     .answers = {yes, cancelDialog},
     .flags = {true, true, false},
     .dialogs = {query, saveAs}},
    {.name = "OpenYesWithAFailingSaveAsShowsNoOpenDialog",
     .path = "a.txt",
     .command = Command::Open,
     .answers = {yes, choose("ro.txt"), replace, ok},
     .flags = {true, true, true},
     .files = {{"a.txt", &oldA}, {"ro.txt", &oldA}},
     .dialogs = {query, saveAs, replacePrompt, writeError}},
    {.name = "OpenYesOnAFullDiskShowsNoOpenDialog",
     .path = "a.txt",
     .command = Command::Open,
     .answers = {yes, choose("new.txt"), ok},
     .writeFault = ENOSPC,
     .flags = {true, true, true},
     .files = {{"a.txt", &oldA}, {"new.txt", absent}},
     .dialogs = {query, saveAs, writeError}},
    {.name = "OpenNoReadsWithoutSaving",
     .path = "a.txt",
     .command = Command::Open,
     .answers = {no, choose("b.txt"), ok},
     .text = "|bee\n        x\n",
     .flags = {false, false, true},
     .title = "b.txt",
     .caption = "b.txt",
     .pane = "Edit a text",
     .recent = "b.txt",
     .viewportReset = true,
     .files = {{"a.txt", &oldA}},
     .dialogs = {query, open, tabNotice}},
    {.name = "OpenCancelChangesNothing",
     .path = "a.txt",
     .command = Command::Open,
     .answers = {cancelQuery},
     .flags = {true, true, true},
     .dialogs = {query}},
    {.name = "OpenCancelledDialogChangesNothing",
     .changed = false,
     .path = "a.txt",
     .command = Command::Open,
     .answers = {cancelDialog},
     .flags = {false, true, true},
     .dialogs = {open}},
    {.name = "OpenEndsTheTextAtAByte26",
     .changed = false,
     .command = Command::Open,
     .answers = {choose("ctrl-z.txt"), ok},
     .text = "|ab\n",
     .flags = {false, false, true},
     .title = "ctrl-z.txt",
     .caption = "ctrl-z.txt",
     .pane = "Edit a text",
     .recent = "ctrl-z.txt",
     .viewportReset = true,
     .dialogs = {open,
                 L"Line 1 holds a byte 26 (Control+Z), where the Open command stops reading a "
                 L"file: the last 9 bytes of the file, from that byte on, were not read. Save "
                 L"would write the text without them."}},
    {.name = "OpenOfAMissingFileChangesNothing",
     .changed = false,
     .path = "a.txt",
     .command = Command::Open,
     .answers = {choose("missing.txt"), ok},
     .flags = {false, true, true},
     .dialogs = {open, L"Cannot open missing.txt: no such file or directory."}},
    {.name = "OpenOfAFolderChangesNothing",
     .changed = false,
     .command = Command::Open,
     .answers = {choose("dir"), ok},
     .flags = {false, true, false},
     .dialogs = {open, L"Cannot open dir: it is a folder."}},
    {.name = "OpenOfAFifoChangesNothingAndDoesNotHang",
     .changed = false,
     .command = Command::Open,
     .answers = {choose("fifo"), ok},
     .flags = {false, true, false},
     .dialogs = {open, L"Cannot open fifo: it is not a regular file."}},
    {.name = "OpenOfAnUnreadableFileChangesNothing",
     .changed = false,
     .command = Command::Open,
     .answers = {choose("secret.txt"), ok},
     .flags = {false, true, false},
     .dialogs = {open, L"Cannot open secret.txt: permission denied."}},
    {.name = "OpenOfAFileGoneBeforeItIsReadChangesNothing",
     .changed = false,
     .command = Command::Open,
     .answers = {vanish("vanishing.txt"), ok},
     .flags = {false, true, false},
     .files = {{"vanishing.txt", absent}},
     .dialogs = {open, L"Cannot open vanishing.txt: no such file or directory."}},

    // Save.
    {.name = "SaveOfUnchangedTextWritesTheKnownPathAgain",
     .changed = false,
     .saved = false,
     .path = "a.txt",
     .command = Command::Save,
     .flags = {false, true, true},
     .files = {{"a.txt", &savedText}}},
    {.name = "SaveWithoutPathIsSaveAs",
     .saved = false,
     .command = Command::Save,
     .answers = {choose("new.txt")},
     .flags = {false, true, true},
     .title = "new.txt",
     .caption = shownTitle,
     .recent = "new.txt",
     .files = {{"new.txt", &savedText}},
     .dialogs = {saveAs}},
    {.name = "SaveWithoutPathCancelledChangesNothing",
     .saved = false,
     .command = Command::Save,
     .answers = {cancelDialog},
     .flags = {true, false, false},
     .dialogs = {saveAs}},
    {.name = "SaveOfAReadOnlyFileFailsAndChangesNothing",
     .saved = false,
     .path = "ro.txt",
     .command = Command::Save,
     .answers = {ok},
     .flags = {true, false, true},
     .files = {{"ro.txt", &oldA}},
     .dialogs = {cannotSave}},
    {.name = "SaveFailingHalfWayLeavesTheOldFileByteForByte",
     .saved = false,
     .path = "a.txt",
     .command = Command::Save,
     .answers = {ok},
     .fullDisk = true,
     .flags = {true, false, true},
     .files = {{"a.txt", &oldA}},
     .dialogs = {cannotSave}},
    {.name = "SaveOverAVanishedFolderFails",
     .saved = false,
     .path = "dir/gone/a.txt",
     .command = Command::Save,
     .answers = {ok},
     .flags = {true, false, true},
     .dialogs = {cannotSave}},

    // Save As.
    {.name = "SaveAsRecordsTheNewPath",
     .saved = false,
     .path = "a.txt",
     .command = Command::SaveAs,
     .answers = {choose("new.txt")},
     .flags = {false, true, true},
     .title = "new.txt",
     .caption = shownTitle,
     .recent = "new.txt",
     .files = {{"a.txt", &oldA}, {"new.txt", &savedText}},
     .dialogs = {saveAs}},
    {.name = "SaveAsOverAnExistingFileReplacesIt",
     .saved = false,
     .command = Command::SaveAs,
     .answers = {choose("b.txt"), replace},
     .flags = {false, true, true},
     .title = "b.txt",
     .caption = shownTitle,
     .recent = "b.txt",
     .files = {{"b.txt", &savedText}},
     .dialogs = {saveAs, replacePrompt}},
    {.name = "SaveAsCancelledChangesNothing",
     .saved = false,
     .path = "a.txt",
     .command = Command::SaveAs,
     .answers = {cancelDialog},
     .flags = {true, false, true},
     .dialogs = {saveAs}},
    {.name = "SaveAsToAReadOnlyFileFailsAndKeepsTheOldPath",
     .saved = false,
     .path = "a.txt",
     .command = Command::SaveAs,
     .answers = {choose("ro.txt"), replace, ok},
     .flags = {true, false, true},
     .files = {{"ro.txt", &oldA}, {"a.txt", &oldA}},
     .dialogs = {saveAs, replacePrompt, writeError}},
    {.name = "SaveAsToAFolderFails",
     .saved = false,
     .command = Command::SaveAs,
     .answers = {choose("dir"), replace, ok},
     .flags = {true, false, false},
     .dialogs = {saveAs, replacePrompt, writeError}},
    {.name = "SaveAsToAFifoFailsWithoutHanging",
     .saved = false,
     .command = Command::SaveAs,
     .answers = {choose("fifo"), replace, ok},
     .flags = {true, false, false},
     .dialogs = {saveAs, replacePrompt, writeError}},
    {.name = "SaveAsIntoAMissingFolderFails",
     .saved = false,
     .command = Command::SaveAs,
     .answers = {choose("missing/x.txt"), ok},
     .flags = {true, false, false},
     .files = {{"missing", absent}},
     .dialogs = {saveAs, writeError}},
    {.name = "SaveAsFailingHalfWayLeavesTheOldFileByteForByte",
     .saved = false,
     .command = Command::SaveAs,
     .answers = {choose("b.txt"), replace, ok},
     .fullDisk = true,
     .flags = {true, false, false},
     .files = {{"b.txt", &bBytes}},
     .dialogs = {saveAs, replacePrompt, writeError}},

    // Quit.
    {.name = "QuitWithUnchangedTextClosesAtOnce",
     .changed = false,
     .command = Command::Quit,
     .closes = true},
    {.name = "QuitNoClosesWithoutASecondQuestion",
     .path = "a.txt",
     .command = Command::Quit,
     .answers = {no},
     .closes = true,
     .files = {{"a.txt", &oldA}},
     .dialogs = {query}},
    {.name = "QuitYesSavesToTheKnownPathAndCloses",
     .path = "a.txt",
     .command = Command::Quit,
     .answers = {yes},
     .closes = true,
     .files = {{"a.txt", &savedText}},
     .dialogs = {query}},
    {.name = "QuitYesThenCancelledSaveAsKeepsTheWindowAndTheText",
     .command = Command::Quit,
     .answers = {yes, cancelDialog},
     .flags = {true, true, false},
     .dialogs = {query, saveAs}},
    {.name = "QuitYesWithAFailingSaveKeepsTheWindowAndTheText",
     .path = "ro.txt",
     .command = Command::Quit,
     .answers = {yes, ok},
     .flags = {true, true, true},
     .files = {{"ro.txt", &oldA}},
     .dialogs = {query, cannotSave}},
    {.name = "QuitYesOnAFullDiskKeepsTheWindowAndTheText",
     .path = "a.txt",
     .command = Command::Quit,
     .answers = {yes, ok},
     .writeFault = ENOSPC,
     .flags = {true, true, true},
     .files = {{"a.txt", &oldA}},
     .dialogs = {query, cannotSave}},
    {.name = "QuitCancelKeepsTheWindowAndTheChange",
     .path = "a.txt",
     .command = Command::Quit,
     .answers = {cancelQuery},
     .flags = {true, true, true},
     .dialogs = {query}},

    // The frame's close.
    {.name = "CloseWithUnchangedTextClosesAtOnce",
     .changed = false,
     .command = Command::Close,
     .closes = true},
    {.name = "CloseNoClosesAnyway",
     .path = "a.txt",
     .command = Command::Close,
     .answers = {no},
     .closes = true,
     .files = {{"a.txt", &oldA}},
     .dialogs = {query}},
    {.name = "CloseYesSavesAndCloses",
     .path = "a.txt",
     .command = Command::Close,
     .answers = {yes},
     .closes = true,
     .files = {{"a.txt", &savedText}},
     .dialogs = {query}},
    {.name = "CloseYesThenCancelledSaveAsKeepsTheWindowAndTheText",
     .command = Command::Close,
     .answers = {yes, cancelDialog},
     .flags = {true, true, false},
     .dialogs = {query, saveAs}},
    {.name = "CloseYesWithAFailingSaveKeepsTheWindowAndTheText",
     .path = "ro.txt",
     .command = Command::Close,
     .answers = {yes, ok},
     .flags = {true, true, true},
     .files = {{"ro.txt", &oldA}},
     .dialogs = {query, cannotSave}},
    {.name = "CloseYesOnAFullDiskKeepsTheWindowAndTheText",
     .path = "a.txt",
     .command = Command::Close,
     .answers = {yes, ok},
     .writeFault = ENOSPC,
     .flags = {true, true, true},
     .files = {{"a.txt", &oldA}},
     .dialogs = {query, cannotSave}},
    {.name = "CloseCancelKeepsTheWindow",
     .path = "a.txt",
     .command = Command::Close,
     .answers = {cancelQuery},
     .flags = {true, true, true},
     .dialogs = {query}},
};

// The lambda puts the row's name at the end of the test's name, so a single row can be chosen with
// a filter such as *NewCancelChangesNothing.
INSTANTIATE_TEST_SUITE_P(Table, FileCommands, ::testing::ValuesIn(fileCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
