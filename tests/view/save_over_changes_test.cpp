// A file that another program changed, replaced or removed after Quill read or saved it is
// written over only when the user says so. Every save route asks the same question, naming the
// file, with No as its default: the view's Save and Save As onto the same file, and the
// framework's own save of the document. Nothing is asked of a file as Quill left it, and a save
// that replaced the changed file asks nothing the next time.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

#include "platform/framework/ids.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"
#include "tests/support/fault_injection.h"

namespace {

namespace fs = std::filesystem;

const std::string oldBytes = "old a\r\n";
const std::string elsewhere = "written elsewhere\r\n";
const std::string sameSize = "old b\r\n";
const std::string savedBytes = "one\r\ntwo\r\n"; // the edited text, saved

// What another program does to a.txt between the open and the save.
enum class Meanwhile { nothing, grown, sameSizeNewTime, touched, renamedOver, removed };
enum class SaveRoute { save, saveAsOntoIt, framework };
enum class Answer { replace, cancel };

struct ChangeCase {
    const char* name;
    Meanwhile meanwhile;
    const std::string* onDisk; // a.txt's bytes after the change; nullptr: gone
    const wchar_t* question;   // what the question says after the file's name; nullptr: none
};

const ChangeCase changeCases[] = {
    {"Unchanged", Meanwhile::nothing, &oldBytes, nullptr},
    {"ChangedInSizeAndTime", Meanwhile::grown, &elsewhere,
     L" was changed on the disk since it was opened or last saved.\nReplace it with this text?"},
    {"ChangedInTimeAlone", Meanwhile::sameSizeNewTime, &sameSize,
     L" was changed on the disk since it was opened or last saved.\nReplace it with this text?"},
    {"TouchedOnly", Meanwhile::touched, &oldBytes,
     L" was changed on the disk since it was opened or last saved.\nReplace it with this text?"},
    {"ReplacedByARename", Meanwhile::renamedOver, &elsewhere,
     L" was replaced by another file since it was opened or last saved.\nReplace that file "
     L"with this text?"},
    {"Removed", Meanwhile::removed, nullptr,
     L" was removed or renamed since it was opened or last saved.\nSave this text there again?"},
};

struct Case {
    const ChangeCase* change;
    SaveRoute route;
    Answer answer;
};

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    static constexpr const char* routes[] = {"Save", "SaveAsOntoIt", "FrameworkSave"};
    return std::string(info.param.change->name) + "Then" + routes[int(info.param.route)] +
           (info.param.answer == Answer::replace ? "Replace" : "Cancel");
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const ChangeCase& change : changeCases)
        for (SaveRoute route : {SaveRoute::save, SaveRoute::saveAsOntoIt, SaveRoute::framework})
            for (Answer answer : {Answer::replace, Answer::cancel})
                if (change.question || answer == Answer::replace)
                    cases.push_back({&change, route, answer});
    return cases;
}

void setModified(const fs::path& path, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class SaveOverChanges : public EditorTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        writeBytes(file, oldBytes);
        // Long enough ago that a change made now cannot share its time.
        setModified(file, std::time(nullptr) - 60);
    }

    void openThroughTheView() {
        TestDialogs::choose(widePath(file));
        view()->OnFileOpen();
        TestDriver::pump();
        ASSERT_EQ(document()->pathName, widePath(file));
        // The framework's own save goes to the path it records: the same file.
        document()->SetPathName(widePath(file).c_str(), FALSE);
        setText("one\ntwo|\n");
        document()->textEdited();
        TestDialogs::reset();
    }

    void change(Meanwhile meanwhile) {
        switch (meanwhile) {
        case Meanwhile::nothing:
            break;
        case Meanwhile::grown:
            writeBytes(file, elsewhere);
            break;
        case Meanwhile::sameSizeNewTime:
            writeBytes(file, sameSize);
            setModified(file, std::time(nullptr) - 30);
            break;
        case Meanwhile::touched:
            setModified(file, std::time(nullptr) - 30);
            break;
        case Meanwhile::renamedOver:
            writeBytes(folder / "a.txt.new", elsewhere);
            fs::rename(folder / "a.txt.new", file);
            break;
        case Meanwhile::removed:
            fs::remove(file);
            break;
        }
    }

    // Runs the route's save with the answers queued; true when it reported the text saved.
    bool save(SaveRoute route) {
        switch (route) {
        case SaveRoute::save:
            view()->OnFileSave();
            break;
        case SaveRoute::saveAsOntoIt:
            view()->OnFileSaveAs();
            break;
        case SaveRoute::framework:
            return document()->DoFileSave() != FALSE;
        }
        TestDriver::pump();
        return !document()->textChanged;
    }

    void queueSaveAsDialog(SaveRoute route) {
        if (route != SaveRoute::saveAsOntoIt) return;
        TestDialogs::choose(widePath(file));
        if (fs::exists(file)) TestDialogs::press(IDYES); // the dialog's "already exists"
    }

    // The message boxes shown but the Save As dialog's "already exists".
    static std::vector<TestDialogs::Shown> questionsShown() {
        std::vector<TestDialogs::Shown> questions;
        for (const TestDialogs::Shown& shown : TestDialogs::shown())
            if (shown.kind == TestDialogs::Shown::MessageBox &&
                shown.text.find(L"already exists") == std::wstring::npos)
                questions.push_back(shown);
        return questions;
    }

    ScratchFolder folder;
    const fs::path file = folder / "a.txt";
};

TEST_P(SaveOverChanges, AsksFirstNamingTheFileOnlyWhenItChangedAndThenOnlyOnce) {
    const Case& c = GetParam();
    openThroughTheView();
    change(c.change->meanwhile);

    queueSaveAsDialog(c.route);
    if (c.change->question) TestDialogs::press(c.answer == Answer::replace ? IDYES : IDNO);
    const bool saved = save(c.route);

    const std::vector<TestDialogs::Shown> questions = questionsShown();
    if (c.change->question) {
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].text, widePath(file) + c.change->question);
        EXPECT_EQ(questions[0].type & 0xF, MB_YESNO);
        EXPECT_EQ(questions[0].type & 0xF00, MB_DEFBUTTON2) << "No is not the default";
    } else {
        EXPECT_TRUE(questions.empty()) << questions[0].text;
    }
    EXPECT_TRUE(TestDialogs::allAnswered());
    EXPECT_EQ(TestDialogs::pending(), 0u);

    const bool replaces = c.answer == Answer::replace;
    EXPECT_EQ(saved, replaces);
    EXPECT_EQ(document()->textChanged, !replaces);
    EXPECT_EQ(text(), "one\ntwo|\n");
    if (replaces) {
        EXPECT_EQ(readBytes(file), savedBytes);
    } else if (c.change->onDisk) {
        EXPECT_EQ(readBytes(file), *c.change->onDisk) << "the other program's file was touched";
    } else {
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(folder.entryCount(), fs::exists(file) ? 1 : 0);
    if (!replaces) return;

    // The file is as Quill left it: the next save asks nothing, whichever route takes it.
    TestDialogs::reset();
    document()->textEdited();
    queueSaveAsDialog(c.route);
    EXPECT_TRUE(save(c.route));
    EXPECT_TRUE(save(SaveRoute::save));
    EXPECT_TRUE(save(SaveRoute::framework));
    for (const TestDialogs::Shown& shown : questionsShown())
        ADD_FAILURE() << "asked: " << shown.text;
    EXPECT_TRUE(TestDialogs::allAnswered());
}

INSTANTIATE_TEST_SUITE_P(Between, SaveOverChanges, ::testing::ValuesIn(allCases()), caseName);

// The framework's own open (a file on the command line, a drop, the recent-file list) remembers
// the file as the view's Open does.
TEST_F(SaveOverChanges, AFileOpenedByTheFrameworkIsComparedToo) {
    app->OpenDocumentFile(widePath(file).c_str());
    TestDriver::pump();
    setText("one\ntwo|\n");
    document()->textEdited();
    TestDialogs::reset();
    writeBytes(file, elsewhere);
    TestDialogs::press(IDNO);
    view()->OnFileSave();
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(readBytes(file), elsewhere);
    EXPECT_TRUE(document()->textChanged);
}

// The save query's Yes goes through the same save: No to the question there is a save that did
// not happen, and the command that asked stops with the text kept.
TEST_F(SaveOverChanges, ACancelUnderTheSaveQueryKeepsTheProgramAndTheText) {
    openThroughTheView();
    writeBytes(file, elsewhere);
    TestDialogs::press(IDOK); // the save query's Yes
    TestDialogs::press(IDNO); // do not replace the changed file
    view()->OnQuit();
    TestDriver::pump();
    EXPECT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_TRUE(TestDialogs::allAnswered());
    ASSERT_TRUE(frameOpen()) << "Quill ended";
    EXPECT_TRUE(document()->textChanged);
    EXPECT_EQ(text(), "one\ntwo|\n");
    EXPECT_EQ(readBytes(file), elsewhere);
}

// New forgets the file: a new text saved under the old name is asked about by the Save As
// dialog alone.
TEST_F(SaveOverChanges, ANewTextHasNoFileToCompare) {
    openThroughTheView();
    document()->changesDropped();
    view()->OnFileNew();
    writeBytes(file, elsewhere);
    setText("one\ntwo|\n");
    document()->textEdited();
    TestDialogs::reset();
    TestDialogs::choose(widePath(file));
    TestDialogs::press(IDYES); // the dialog's "already exists"
    view()->OnFileSave();
    EXPECT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(readBytes(file), savedBytes);
}

} // namespace
