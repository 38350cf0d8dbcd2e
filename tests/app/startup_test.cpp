// Quill's start-up paths: no file, a file, a file that cannot be opened, the print and version
// switches; and its end through the frame's close with the save query.

#include "tests/app/quill_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/app/resource_ids.h"
#include "platform/base/messages.h"
#include "platform/framework/ids.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/driver.h"
#include "platform/testing/harness.h"
#include "platform/testing/scratch_home.h"

namespace {

using StartUp = QuillTest;

// Without arguments the program makes a text with no lines at all: the count is 0, not 1, and it
// becomes 1 once something is typed, as the closing tests below show.
TEST_F(StartUp, WithNoFileStartsANewDocumentCalledNoname) {
    ASSERT_TRUE(start());
    ASSERT_NE(view(), nullptr) << "the view stored itself in the application";
    EXPECT_EQ(document()->GetTitle(), L"Noname");
    EXPECT_EQ(frameCaption(frame()), L"Noname - Quill");
    EXPECT_EQ(document()->lines.count, 0);
    EXPECT_FALSE(document()->textChanged);
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

TEST_F(StartUp, WithAFileOpensItThroughSerializeAndTitlesItWithTheFullPath) {
    // The two lines end differently, the first in \r\n and the second in \n, and both count as
    // line ends, so two lines are expected. The tab and the trailing spaces belong to the first
    // line.
    const auto path = makeFile("named.txt", "first\tline   \r\nsecond\n");
    ASSERT_TRUE(start({wide(path)}));
    ASSERT_EQ(document()->lines.count, 2);
    EXPECT_TRUE(document()->hasFileName);
    EXPECT_EQ(document()->pathName, wide(path));
    EXPECT_FALSE(document()->textChanged);
    // Opening is not saving: a text just read is neither changed nor saved.
    EXPECT_FALSE(document()->textSaved);
    EXPECT_EQ(document()->GetTitle(), wide(path));
    EXPECT_EQ(frameCaption(frame()), wide(path) + L" - Quill");
}

// A file named on the command line that does not exist yet starts a new text of that name,
// which Save writes there without asking, unless another program has made something there
// meanwhile: then the save asks first, as it does for a file changed on the disk.
struct MadeMeanwhile {
    // Becomes the last part of the test's name through the lambda at the instantiation, so it may
    // hold only letters, digits and underscores and must differ from row to row.
    const char* name;
    void (*make)(const std::filesystem::path& at); // null: nothing is made
    int answer;                                    // to the question, if one is asked
    // Also decides whether the second save is tried, since that one needs a file that the first
    // save wrote.
    bool written;                                  // the typed text is in the file
};

// The link's row points at elsewhere.txt, which is not there. A check that follows links would
// find nothing at the path, so the save has to notice the link itself to ask its question.
const MadeMeanwhile madeMeanwhile[] = {
    {"NothingThenSavedWithoutAQuestion", nullptr, 0, true},
    {"AFileThenNoKeepsIt",
     [](const std::filesystem::path& at) { std::ofstream(at, std::ios::binary) << "theirs\r\n"; },
     IDNO, false},
    {"AFileThenYesReplacesIt",
     [](const std::filesystem::path& at) { std::ofstream(at, std::ios::binary) << "theirs\r\n"; },
     IDYES, true},
    {"ALinkThenNoKeepsIt",
     [](const std::filesystem::path& at) { std::filesystem::create_symlink("elsewhere.txt", at); },
     IDNO, false},
};

class StartUpWithAFileYetToBeMade : public QuillTest,
                                    public ::testing::WithParamInterface<MadeMeanwhile> {};

// Opens a name with no file behind it, types, lets the row put something at that path, and saves.
// A row that makes nothing expects no box and a written file; the others expect the one question,
// and the answer decides whose contents stay.
TEST_P(StartUpWithAFileYetToBeMade, SavesThereAskingFirstOnlyWhenAFileWasMadeThere) {
    const MadeMeanwhile& row = GetParam();
    const ScratchFolder folder; // what is made there must not outlive the test
    const std::filesystem::path path = folder / "new.txt";
    ASSERT_TRUE(start({wide(path)}));
    ASSERT_EQ(document()->pathName, wide(path));
    type(L"typed");
    // This must come after start(): were the file there earlier, it would be opened as an existing
    // text and the case under test would not arise.
    if (row.make) row.make(path);
    TestDialogs::reset();
    // An answer is queued only where a question is expected, because allAnswered() is checked
    // below for every row.
    if (row.make) TestDialogs::press(row.answer);
    view()->OnFileSave();
    TestDriver::pump();
    const std::vector<std::wstring> shown = dialogsShown();
    if (row.make) {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], wide(path) + L" did not exist when this text was given its name; "
                                         L"another program has made it since.\nReplace it "
                                         L"with this text?");
    } else {
        // The message after << is evaluated only when the expectation fails, and then there is a
        // first element to read.
        EXPECT_TRUE(shown.empty()) << shown[0];
    }
    EXPECT_TRUE(TestDialogs::allAnswered());
    // A refused save leaves the text marked as changed, so the user can still save it elsewhere.
    EXPECT_EQ(document()->textChanged, !row.written);
    if (row.written) {
        // No line end was typed, yet the file has one: the save ends the last line with \r\n.
        EXPECT_EQ(bytesOf(path), "typed\r\n");
    } else if (std::filesystem::is_symlink(path)) {
        // is_symlink looks at the link itself, while exists follows it. False here means that the
        // link is still in place and that nothing was written through it to elsewhere.txt.
        EXPECT_FALSE(std::filesystem::exists(path)) << "the link's target was made";
    } else {
        EXPECT_EQ(bytesOf(path), "theirs\r\n");
    }
    if (!row.written) return;
    // The file is the text's own now: the next save asks nothing.
    TestDialogs::reset();
    // The caret still stands after "typed", so the file becomes "typed!". A save that still took
    // the file for another program's would show a box here.
    type(L"!");
    view()->OnFileSave();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(bytesOf(path), "typed!\r\n");
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, StartUpWithAFileYetToBeMade, ::testing::ValuesIn(madeMeanwhile),
                         [](const auto& info) { return std::string(info.param.name); });

// A path that cannot be opened as a text, with the step that brings it about.
struct Unopenable {
    // Serves twice: as the path below QUILL_TEST_FILES and, with its punctuation taken out, as the
    // test's name.
    const char* name;
    // Gets the whole path. It may find what an earlier run left there, so it has to work on a path
    // that already exists.
    void (*make)(const std::filesystem::path&);
};

class StartUpWithAFileItCannotOpen : public QuillTest,
                                     public ::testing::WithParamInterface<Unopenable> {};

TEST_P(StartUpWithAFileItCannotOpen, ShowsTheFrameworksMessageThenStartsANewDocument) {
    const char* root = std::getenv("QUILL_TEST_FILES");
    const std::filesystem::path path = std::filesystem::path(root) / GetParam().name;
    GetParam().make(path);
    // Queued before start() because the message comes up inside it: the count is checked right
    // after start() returns, with no pump between.
    TestDialogs::press(IDOK);
    ASSERT_TRUE(start({wide(path)}));
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    const TestDialogs::Shown message = TestDialogs::last();
    EXPECT_EQ(message.kind, TestDialogs::Shown::MessageBox);
    EXPECT_NE(message.text.find(wide(path)), std::wstring::npos) << message.text;
    // The failed name must leave no trace: the text is the same unnamed, empty one that a start
    // without a file gives.
    EXPECT_EQ(document()->GetTitle(), L"Noname");
    EXPECT_EQ(document()->lines.count, 0);
    EXPECT_FALSE(document()->hasFileName);
}

INSTANTIATE_TEST_SUITE_P(Paths, StartUpWithAFileItCannotOpen,
                         ::testing::Values(Unopenable{"no-folder/missing.txt",
                                                      [](const std::filesystem::path&) {}},
                                           Unopenable{"a-folder",
                                                      [](const std::filesystem::path& p) {
                                                          // Does nothing when the folder is already there, so
                                                          // a second run passes as the first did.
                                                          std::filesystem::create_directories(p);
                                                      }},
                                           Unopenable{"a-fifo",
                                                      [](const std::filesystem::path& p) {
                                                          // mkfifo fails on a path that exists, so one left by
                                                          // an earlier run goes first.
                                                          std::filesystem::remove(p);
                                                          // An ordinary open of a FIFO for reading waits until
                                                          // something opens it for writing. Nothing does here,
                                                          // so a program that simply opened it would hang
                                                          // instead of showing the message.
                                                          mkfifo(p.c_str(), 0600);
                                                      }}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "no-folder/missing.txt" becomes "nofoldermissingtxt".
                             // Another name with other punctuation needs its own erase here.
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             std::erase(name, '.');
                             std::erase(name, '/');
                             return name;
                         });

// start() returns false when the program has done its work without going on to run, which is
// success here: the exit code, read after stop(), tells it from a failure.
TEST_F(StartUp, PrintToAPdfFilePrintsTheTextAndEnds) {
    const auto path = makeFile("to-print.txt", "printed text\r\n");
    // replace_extension changes the path it is called on, so it works on a copy and path still
    // names the text.
    const auto pdf = std::filesystem::path(path).replace_extension(".pdf");
    EXPECT_FALSE(start({L"--print-to", wide(path), wide(pdf)}));
    stop();
    EXPECT_EQ(exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(bytesOf(pdf).substr(0, 5), "%PDF-");
}

TEST_F(StartUp, VersionPrintsTheNameAndVersionAndEnds) {
    testing::internal::CaptureStdout();
    const bool started = start({L"--version"});
    // The capture ends before the first check. A failure reported while it ran would land in the
    // captured text instead of the test's output.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(started);
    EXPECT_EQ(out, "Quill, Version 1.0\n1.0.0.1\n");
    // The application object outlives a start that returned false, so its main window can still be
    // looked at until stop().
    EXPECT_EQ(app->m_pMainWnd, nullptr) << "no window for --version";
    stop();
    EXPECT_EQ(exitCode, 0);
}

TEST_F(StartUp, ABadSwitchEndsWithAMessageAndFailure) {
    testing::internal::CaptureStderr();
    const bool started = start({L"--no-such-switch"});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(started);
    EXPECT_NE(err.find("no-such-switch"), std::string::npos) << err;
    stop();
    // Any failing status will do for an unknown switch; the next test pins status 2 for known
    // switches used wrongly.
    EXPECT_NE(exitCode, 0);
}

TEST_F(StartUp, AWrongCommandLineEndsWithTheUsageAndStatusTwo) {
    // In turn: a word too many after --version, a value given to --help, --help after a file name,
    // and --print with no file.
    const std::vector<std::wstring> wrong[] = {
        {L"--version", L"extra"}, {L"--help=yes"}, {L"a.txt", L"--help"}, {L"--print"}};
    for (const auto& arguments : wrong) {
        // Adds the arguments to any failure in this round of the loop, which would otherwise not
        // tell which command line it was.
        SCOPED_TRACE(testing::PrintToString(arguments));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool started = start(arguments);
        // Both captures must be collected in every round: GoogleTest allows one capture of a
        // stream at a time and aborts when a second begins.
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(started);
        EXPECT_EQ(app->m_pMainWnd, nullptr);
        EXPECT_NE(err.find("Usage: "), std::string::npos) << err;
        // --version and --help stand in these lines too, so this shows that the whole line is
        // judged before any switch is acted on.
        EXPECT_EQ(out, "") << "printed as if the command line were right";
        stop();
        EXPECT_EQ(exitCode, 2);
    }
}

// Copies of unnamed texts that earlier runs kept in the state folder: told of in one box once
// the window shows, the newest first, none of them opened, and never again at a later start.
TEST_F(StartUp, TellsOnceOfTheCopiesEarlierRunsKeptInTheStateFolder) {
    const std::filesystem::path copies =
        std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "quill";
    std::filesystem::create_directories(copies);
    const std::filesystem::path older = copies / "Noname-2027-01-01-090000.save";
    const std::filesystem::path newer = copies / "Noname-2027-01-01-100000.save";
    // Ages in seconds: two hours and one minute. The older copy is made first, so neither the
    // order of making nor the order of names gives the newest first by chance.
    for (const auto& [copy, age] : {std::pair{older, 7200}, std::pair{newer, 60}}) {
        // The stream is a temporary and closes at the end of this statement. The write is thus
        // finished before the time is set below; a later flush would set it back to now.
        std::ofstream(copy) << "kept\r\n";
        const std::time_t when = std::time(nullptr) - age;
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    }
    // Started as start() starts it, with the box's answers queued first.
    TestDialogs::reset();
    const auto path = makeFile("opened.txt", "opened\r\n");
    bool windowShown = false, textShown = false;
    // Runs while the box is open and notes what is there at that moment. Looking after the start
    // would prove nothing, since by then the window and the text are there in either order. The
    // null checks keep a box that comes too early a failed expectation, not a crash.
    TestDialogs::whileOpen([&] {
        windowShown = frame() && frame()->IsWindowVisible();
        textShown = document() && document()->pathName == wide(path);
    });
    TestDialogs::press(IDOK);
    app = std::make_unique<CQuillApp>();
    ASSERT_TRUE(startProgram(*app, {wide(path)}));
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    const std::wstring text = TestDialogs::last().text;
    const auto newerAt = text.find(wide(newer)), olderAt = text.find(wide(older));
    EXPECT_NE(newerAt, std::wstring::npos) << text;
    // The smaller position is the one named first, so the newer copy must stand before the older.
    EXPECT_LT(newerAt, olderAt) << text;
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_TRUE(windowShown) << "the box came before the window";
    EXPECT_TRUE(textShown) << "the box came before the file named to open";
    EXPECT_EQ(document()->pathName, wide(path)) << "a copy was opened, or not the file";
    stop();

    // The second start uses the same state folder with both copies still in it, so silence here
    // means that the program remembered having told of them.
    ASSERT_TRUE(start());
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 0u) << "told twice: " << TestDialogs::last().text;
    EXPECT_EQ(document()->GetTitle(), L"Noname");
    stop();
    // Telling of the copies must not delete them: they may be the only record of those texts.
    EXPECT_TRUE(std::filesystem::exists(older) && std::filesystem::exists(newer));
    // Copies left here would bring up a box in a later test that uses the same state folder.
    std::filesystem::remove_all(copies);
}

// What a rewrite in place that was ended midway left: the safety copies beside the file the
// next start opens are named with its newer emergency copies, whatever their numbers, and one
// in the state folder is named at that start as its copies of texts are. None is opened.
TEST_F(StartUp, NamesTheCopiesAnUnfinishedRewriteLeftAndEveryNewerEmergencyCopy) {
    const std::filesystem::path state =
        std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "quill";
    std::filesystem::create_directories(state);
    const ScratchFolder files;
    const std::filesystem::path folder = files.path();
    const std::filesystem::path path = folder / "linked.txt";
    std::ofstream(path) << "half new, half old\r\n";
    // ASSERT_EQ returns from the function it stands in, here only the lambda, and so needs one
    // that returns nothing. A failure is recorded, but the test goes on.
    const auto age = [](const std::filesystem::path& file, int seconds) {
        const std::time_t when = std::time(nullptr) - seconds;
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };
    // Seconds of age, against 60 for the text itself. The copies ending in .save.4 and .save.1, at
    // 10 and 20, are newer and must be named in that order, which is not that of their numbers;
    // .save.2, at 900, is older than the text and must be left out.
    const std::vector<std::pair<std::filesystem::path, int>> copies = {
        {folder / "linked.txt.quill-old", 30}, {folder / "linked.txt.save.1", 20},
        {folder / "linked.txt.save.4", 10},    {folder / "linked.txt.save.2", 900},
        {state / "other.txt.quill-old", 40},
    };
    for (const auto& [copy, seconds] : copies) {
        std::ofstream(copy) << "kept\r\n";
        age(copy, seconds);
    }
    // Sets the text between the copies' ages. With the time of its writing it would be newer than
    // all of them, and no emergency copy would count as newer.
    age(path, 60);
    TestDialogs::reset();
    // Two boxes are expected, one for the copies beside the file and one for the state folder, so
    // two answers are queued.
    TestDialogs::press(IDOK);
    TestDialogs::press(IDOK);
    app = std::make_unique<CQuillApp>();
    ASSERT_TRUE(startProgram(*app, {wide(path)}));
    TestDriver::pump();
    const std::vector<std::wstring> shown = dialogsShown();
    ASSERT_EQ(shown.size(), 2u);
    std::wstring beside, kept;
    // Sorts the boxes by their words, so their order does not matter: only the one about the
    // opened file says "this text". Were both to fall on one side, the other string would stay
    // empty and fail its comparison.
    for (const std::wstring& text : shown)
        (text.find(L"this text") != std::wstring::npos ? beside : kept) = text;
    EXPECT_EQ(beside, L"Quill was ended before changes to this text were saved. They were kept in "
                      L"copies that are newer than the text, the newest first:\n" +
                          wide(folder / "linked.txt.save.4") + L"\n" +
                          wide(folder / "linked.txt.save.1") +
                          L"\n\nQuill was ended while it wrote this text's file in place, so "
                          L"the file may hold part of the new text and part of the old. Its old "
                          L"contents are kept whole in a copy:\n" +
                          wide(folder / "linked.txt.quill-old"));
    EXPECT_EQ(kept, L"Quill was ended while it wrote a file with several names in place, so that "
                    L"file may hold part of a new text and part of the old. The old contents are "
                    L"kept whole in a copy named after the file:\n" +
                        wide(state / "other.txt.quill-old"));
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_EQ(document()->pathName, wide(path));
    // The start only reports: the half-written file is neither repaired nor replaced by its old
    // contents.
    EXPECT_EQ(bytesOf(path), "half new, half old\r\n");
    stop();
    std::filesystem::remove_all(state);
}

using Dropping = QuillTest;

// The text open before the drop is empty and unchanged, so it gives way without the save query.
TEST_F(Dropping, AFileDroppedOnTheWindowOpensThroughSerialize) {
    const auto dropped = makeFile("dropped.txt", "dropped\r\ntext\r\n");
    ASSERT_TRUE(start());
    ASSERT_TRUE(dropFiles(frame(), {wide(dropped)}));
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(document()->lines.count, 2);
    EXPECT_EQ(document()->pathName, wide(dropped));
}

TEST_F(Dropping, AFileDroppedOnChangedTextAsksFirstAndCancelKeepsTheText) {
    const auto dropped = makeFile("dropped-later.txt", "other\r\n");
    ASSERT_TRUE(start());
    type(L"unsaved");
    TestDialogs::press(IDCANCEL);
    dropFiles(frame(), {wide(dropped)});
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    // 130 is the save query: the closing test below finds the same number together with the
    // caption "Save a text?".
    EXPECT_EQ(TestDialogs::last().templateId, 130u);
    EXPECT_TRUE(document()->textChanged);
    EXPECT_FALSE(document()->hasFileName);
    // The one typed line is still there; the dropped file would also have given the text a name.
    EXPECT_EQ(document()->lines.count, 1);
}

using Closing = QuillTest;

TEST_F(Closing, AnUnchangedTextClosesWithoutTheQuery) {
    ASSERT_TRUE(start());
    // Sent straight to the frame, so the close is done without the menu or the close box, which
    // other tests here use.
    frame()->SendMessage(WM_CLOSE);
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

TEST_F(Closing, CancelInTheQueryKeepsTheWindowAndTheText) {
    ASSERT_TRUE(start());
    type(L"kept");
    TestDialogs::press(IDCANCEL);
    // The exit command has to reach the same query as closing the window does.
    ASSERT_TRUE(chooseMenuItem(frame(), ID_APP_EXIT));
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().templateId, 130u);
    EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
    ASSERT_NE(frame(), nullptr);
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(document()->lines.count, 1);
}

TEST_F(Closing, YesOnAnUnnamedTextAsksForANameSavesAndCloses) {
    const char* root = std::getenv("QUILL_TEST_FILES");
    const std::filesystem::path target = std::filesystem::path(root) / "named-at-close.txt";
    // Clears what an earlier run saved, so the bytes read below come from this one.
    std::filesystem::remove(target);
    ASSERT_TRUE(start());
    type(L"words");
    TestDialogs::press(IDOK); // Yes
    // The answers are queued in the order their dialogs appear: first the query, then the file
    // dialog that an unnamed text needs before it can be saved.
    TestDialogs::choose(wide(target));
    frame()->SendMessage(WM_CLOSE);
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(TestDialogs::shown()[1].kind, TestDialogs::Shown::FileSave);
    EXPECT_EQ(bytesOf(target), "words\r\n");
    EXPECT_EQ(app->m_pMainWnd, nullptr) << "the frame closed";
}

TEST_F(Closing, TheCloseBoxAsksAndCancelKeepsTheWindow) {
    ASSERT_TRUE(start());
    type(L"kept");
    TestDialogs::press(IDCANCEL);
    TestDriver::pressCloseBox(frame());
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().caption, L"Save a text?");
    ASSERT_NE(frame(), nullptr);
    // A frame that was merely hidden would still pass the check above.
    EXPECT_TRUE(frame()->IsWindowVisible());
    EXPECT_TRUE(document()->textChanged);
}

TEST_F(Closing, NoClosesWithoutSaving) {
    const auto path = makeFile("not-saved.txt", "old\r\n");
    ASSERT_TRUE(start({wide(path)}));
    // The caret is at the start of the opened text, so a save would have written "new old". The
    // old bytes below show that none took place.
    type(L"new ");
    TestDialogs::press(1000); // No
    frame()->SendMessage(WM_CLOSE);
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(bytesOf(path), "old\r\n");
    EXPECT_EQ(app->m_pMainWnd, nullptr);
}

// Every way to end Quill asks first; a Yes whose save does not happen keeps Quill running with
// the text, as Cancel does.
enum class Ending { CloseBox, ExitCommand, ControlQ };
// An unnamed text meets the first when its file dialog is cancelled; a named one meets the second
// when its file cannot be written.
enum class SaveOutcome { SaveAsCancelled, WriteFails };

class EndingAfterAnUnsavedYes
    : public QuillTest,
      public ::testing::WithParamInterface<std::tuple<Ending, SaveOutcome>> {};

// Each way of ending is tried with each way a save can come to nothing. Two dialogs are expected
// every time: the query, answered Yes, and then either the cancelled file dialog or the failure's
// message.
TEST_P(EndingAfterAnUnsavedYes, KeepsTheWindowAndTheText) {
    const auto [ending, outcome] = GetParam();
    const char* root = std::getenv("QUILL_TEST_FILES");
    const std::filesystem::path folder =
        std::filesystem::path(root ? root : "/tmp") / "ending-folder-gone";
    // Stays empty for SaveAsCancelled, so the text has no name and Yes must ask for one.
    std::vector<std::wstring> arguments;
    if (outcome == SaveOutcome::WriteFails) {
        // A file whose folder went away after it was opened cannot be written again.
        std::filesystem::create_directories(folder);
        arguments.push_back(wide(makeFile("ending-folder-gone/text.txt", "old\r\n")));
    }
    ASSERT_TRUE(start(arguments));
    // Only after start(), so that the file opens normally and it is the later save that fails.
    if (outcome == SaveOutcome::WriteFails) std::filesystem::remove_all(folder);
    type(L"kept");
    TestDriver::pump();
    ASSERT_TRUE(document()->textChanged);
    TestDialogs::press(IDOK); // Yes
    if (outcome == SaveOutcome::SaveAsCancelled)
        TestDialogs::cancel();
    else
        TestDialogs::press(IDOK); // the failure's message
    switch (ending) {
    case Ending::CloseBox:
        // A close event from the toolkit, not marked spontaneous: what Wayland's plugin makes
        // of the compositor's close request.
        TestDriver::pressCloseBox(frame());
        break;
    case Ending::ExitCommand:
        chooseMenuItem(frame(), ID_APP_EXIT);
        break;
    case Ending::ControlQ:
        press("Ctrl+q");
        break;
    }
    TestDriver::pump();
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(TestDialogs::shown()[0].templateId, 130u);
    if (outcome == SaveOutcome::SaveAsCancelled)
        EXPECT_EQ(TestDialogs::shown()[1].kind, TestDialogs::Shown::FileSave);
    else
        EXPECT_EQ(TestDialogs::shown()[1].text, L"Could not save a text.");
    EXPECT_TRUE(TestDialogs::allAnswered());
    ASSERT_NE(app->m_pMainWnd, nullptr) << "Quill ended";
    // Yes alone must not clear this mark: a text taken for saved would be dropped without a
    // question at the next close.
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Changed");
    // Still at work: the next key goes on where the text was left.
    type(L"!");
    // "kept" takes columns 1 to 4 and leaves the caret at 5; the "!" moves it to 6. This also
    // shows that the keyboard still reaches the text after the two dialogs.
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Col 6");
}

// The enumerators' values index these arrays, so the names must stay in the order of the enums.
// ControlQ is 2 and WriteFails 1, which gives "ControlQWriteFails". A new enumerator needs its
// name at the same place.
std::string endingName(const ::testing::TestParamInfo<std::tuple<Ending, SaveOutcome>>& info) {
    static constexpr const char* endings[] = {"CloseBox", "ExitCommand", "ControlQ"};
    static constexpr const char* outcomes[] = {"SaveAsCancelled", "WriteFails"};
    return std::string(endings[int(std::get<0>(info.param))]) +
           outcomes[int(std::get<1>(info.param))];
}

// Combine pairs every ending with every outcome: three times two, six tests.
INSTANTIATE_TEST_SUITE_P(
    Every, EndingAfterAnUnsavedYes,
    ::testing::Combine(::testing::Values(Ending::CloseBox, Ending::ExitCommand, Ending::ControlQ),
                       ::testing::Values(SaveOutcome::SaveAsCancelled, SaveOutcome::WriteFails)),
    endingName);

} // namespace
