// Documents: start-up with and without a file, the framework's routes through Serialize (the
// command line, the recent-file list, drops), the program's consent before its text goes, and
// the framework's own Save and Save As.

#include "tests/platform/afx_program_fixture.h"

#include <sys/stat.h>

#include "platform/framework/ids.h"

namespace fs = std::filesystem;

// With no argument the start-up takes the new-document route, so no load is counted. The caption
// joins the document's title and the application's name, and the last check shows that no dialog
// was needed on the way.
TEST(StartUp, WithoutAFileMakesANewDocumentTitledUntitled) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.doc()->serializeLoads, 0);
    EXPECT_EQ(program.doc()->GetTitle(), L"Untitled");
    EXPECT_EQ(program.caption(), L"Untitled - AfxMinimal");
    EXPECT_EQ(program.app.m_pszAppName, L"AfxMinimal");
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

// The path must come through unchanged: the archive's file name and the one recent-file entry
// equal the argument in full, while the caption shows only its last component.
TEST(StartUp, WithAFileOpensItThroughSerialize) {
    const fs::path file = writeFile(scratchFolder("startfile") / "letter.txt", "Dear reader");
    MinimalProgram program({file.wstring()});
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.doc()->serializeLoads, 1);
    EXPECT_EQ(program.doc()->text, "Dear reader");
    EXPECT_EQ(program.doc()->lastArchivePath, file.wstring());
    EXPECT_EQ(program.caption(), L"letter.txt - AfxMinimal");
    EXPECT_EQ(program.app.recentFiles(), std::vector<std::wstring>{file.wstring()});
}

// The document's text would be empty whether or not the file was read, so the load counter is the
// only evidence that Serialize ran.
TEST(StartUp, WithAnEmptyFileStillHandsItToSerialize) {
    const fs::path file = writeFile(scratchFolder("emptyfile") / "empty.txt", "");
    MinimalProgram program({file.wstring()});
    ASSERT_TRUE(program.started);
    EXPECT_EQ(program.doc()->serializeLoads, 1);
}

TEST(StartUp, WithAMissingFileShowsTheMessageAndANewDocument) {
    const fs::path file = scratchFolder("missing") / "gone.txt";
    // The answer is queued before the program is built, because the message appears during
    // start-up.
    TestDialogs::press(IDOK);
    MinimalProgram program({file.wstring()});
    // A file that cannot be opened does not end the program: start-up still succeeds, with an
    // empty document in its place.
    ASSERT_TRUE(program.started);
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    const TestDialogs::Shown message = TestDialogs::last();
    EXPECT_EQ(message.kind, TestDialogs::Shown::MessageBox);
    EXPECT_EQ(message.caption, L"AfxMinimal");
    EXPECT_NE(message.text.find(L"Cannot open file " + file.wstring()), std::wstring::npos);
    EXPECT_EQ(program.doc()->serializeLoads, 0);
    EXPECT_EQ(program.caption(), L"Untitled - AfxMinimal");
}

// A folder does exist, so a bare test for existence would let it through to Serialize; it must end
// in the message just as a missing file does.
TEST(StartUp, WithAFolderShowsTheMessageAndANewDocument) {
    const fs::path folder = scratchFolder("afolder");
    TestDialogs::press(IDOK);
    MinimalProgram program({folder.wstring()});
    ASSERT_TRUE(program.started);
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::MessageBox);
    EXPECT_EQ(program.doc()->serializeLoads, 0);
}

TEST(Routes, ADroppedFileOpensThroughSerializeAfterTheProgramAgrees) {
    const fs::path folder = scratchFolder("drop");
    const fs::path first = writeFile(folder / "first.txt", "one");
    const fs::path second = writeFile(folder / "second.txt", "two");
    // The second argument is what makes the frame accept drops; the next test leaves it out.
    MinimalProgram program({}, true);
    ASSERT_TRUE(program.started);
    // A folder is passed over; of several files the first regular one opens.
    EXPECT_TRUE(dropFiles(program.frame(), {folder.wstring(), first.wstring(), second.wstring()}));
    EXPECT_EQ(program.doc()->text, "one");
    EXPECT_EQ(program.doc()->serializeLoads, 1);
    // One drop asks for consent once, however many paths it carries.
    EXPECT_EQ(program.doc()->replaceQuestions, 1);
    // Refused: the text stays.
    program.doc()->refuseReplace = true;
    // A refusal is judged by its effects: the question was counted, yet the text is still that of
    // the first file.
    dropFiles(program.frame(), {second.wstring()});
    EXPECT_EQ(program.doc()->text, "one");
    EXPECT_EQ(program.doc()->replaceQuestions, 2);
    // Only a folder: nothing is taken.
    program.doc()->refuseReplace = false;
    EXPECT_FALSE(dropFiles(program.frame(), {folder.wstring()}));
    // The count stays at 2 because a drop without a regular file is rejected before the program is
    // asked.
    EXPECT_EQ(program.doc()->replaceQuestions, 2);
}

TEST(Routes, FilesAreNotTakenWhereDropsAreNotAccepted) {
    const fs::path file = writeFile(scratchFolder("nodrop") / "a.txt", "a");
    MinimalProgram program; // no DragAcceptFiles
    ASSERT_TRUE(program.started);
    EXPECT_FALSE(dropFiles(program.frame(), {file.wstring()}));
    EXPECT_EQ(program.doc()->serializeLoads, 0);
}

TEST(Routes, NewAndOpenOfTheFrameworkAskTheProgramFirst) {
    const fs::path file = writeFile(scratchFolder("newopen") / "b.txt", "bee");
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    // The choice has to be queued first, since the dialog opens and closes inside run().
    TestDialogs::choose(file.wstring());
    EXPECT_TRUE(program.run(ID_FILE_OPEN));
    EXPECT_EQ(program.doc()->text, "bee");
    EXPECT_EQ(program.doc()->replaceQuestions, 1);
    const TestDialogs::Shown open = TestDialogs::last();
    EXPECT_EQ(open.kind, TestDialogs::Shown::FileOpen);
    EXPECT_EQ(open.title, L"Open");
    // The first filter comes from the program's document string, which names only the .txt type;
    // the catch-all is the framework's addition.
    ASSERT_EQ(open.filters.size(), 2u);
    EXPECT_EQ(open.filters[0].second, L"*.txt");
    EXPECT_EQ(open.filters[1].second, L"*.*");
    EXPECT_EQ(program.caption(), L"b.txt - AfxMinimal");

    program.doc()->refuseReplace = true;
    // A true result means that the command was handled, not that the document was replaced: here
    // SaveModified refuses and the text survives.
    EXPECT_TRUE(program.run(ID_FILE_NEW));
    EXPECT_EQ(program.doc()->text, "bee");
    program.doc()->refuseReplace = false;
    EXPECT_TRUE(program.run(ID_FILE_NEW));
    EXPECT_EQ(program.doc()->text, "");
    EXPECT_EQ(program.caption(), L"Untitled - AfxMinimal");
}

TEST(Routes, TheFrameworksQuestionComesOnlyForAModifiedDocument) {
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    program.doc()->text = "draft";
    // Assigning to the text tells the framework nothing, so the flag has to be set by hand.
    // Without it no question would come and the draft would be cleared at once.
    program.doc()->SetModifiedFlag(TRUE);
    TestDialogs::cancel();
    EXPECT_TRUE(program.run(ID_FILE_NEW));
    EXPECT_EQ(program.doc()->text, "draft");
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().text, L"Save changes to Untitled?");
    // The low four bits of a message box type hold its button set; the icon and default-button
    // bits above them are masked off.
    EXPECT_EQ(TestDialogs::last().type & 0xF, UINT(MB_YESNOCANCEL));
    // No lets the new document go ahead without saving, so no file dialog has to be answered.
    TestDialogs::press(IDNO);
    EXPECT_TRUE(program.run(ID_FILE_NEW));
    EXPECT_EQ(program.doc()->text, "");
}

TEST(FrameworkSave, SaveAsWritesWhatSerializeWritesAndRetitles) {
    const fs::path folder = scratchFolder("saveas");
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    program.doc()->text = "stored";
    // The chosen name has no extension; the default one, txt, is added, which is why the file is
    // read back as kept.txt.
    TestDialogs::choose((folder / "kept").wstring());
    EXPECT_TRUE(program.run(ID_FILE_SAVE)); // no path yet: Save asks for one
    const TestDialogs::Shown save = TestDialogs::last();
    EXPECT_EQ(save.kind, TestDialogs::Shown::FileSave);
    EXPECT_EQ(save.title, L"Save As");
    EXPECT_EQ(save.initialName, L"Untitled.txt");
    EXPECT_EQ(save.defaultExtension, L"txt");
    EXPECT_EQ(readFile(folder / "kept.txt"), "stored");
    EXPECT_EQ(program.doc()->serializeStores, 1);
    EXPECT_EQ(program.caption(), L"kept.txt - AfxMinimal");
    EXPECT_EQ(program.doc()->GetPathName(), (folder / "kept.txt").wstring());
    // Save again: to the same path, without a dialog.
    program.doc()->text = "again";
    EXPECT_TRUE(program.run(ID_FILE_SAVE));
    // The count is still 1, the Save As dialog from before: the path stored by the first save is
    // reused.
    EXPECT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(readFile(folder / "kept.txt"), "again");
}

TEST(FrameworkSave, ReplacesTheFileWholeAndKeepsItsPermissions) {
    const fs::path folder = scratchFolder("replace");
    // The old contents are longer on purpose. Writing the three bytes of "new" over the start
    // without truncating would leave "new contents, longer than the new".
    const fs::path file = writeFile(folder / "perm.txt", "old contents, longer than the new");
    ::chmod(file.c_str(), 0640);
    // The document is opened through the link, so the save must reach the file behind it.
    // Replacing the path it was given would turn the link into a regular file.
    const fs::path link = folder / "link.txt";
    fs::create_symlink(file, link);
    MinimalProgram program({link.wstring()});
    ASSERT_TRUE(program.started);
    program.doc()->text = "new";
    EXPECT_TRUE(program.run(ID_FILE_SAVE));
    EXPECT_EQ(readFile(file), "new");
    EXPECT_TRUE(fs::is_symlink(link)); // the link stays a link
    struct stat status;
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST(FrameworkSave, AFailedSaveSaysSoAndLeavesTheFileAsItWas) {
    const fs::path folder = scratchFolder("failsave");
    MinimalProgram program;
    ASSERT_TRUE(program.started);
    // The parent folder does not exist, so the file cannot be created. OnSaveDocument is called
    // directly to fix the path without a file dialog.
    const fs::path nowhere = folder / "no such folder" / "x.txt";
    TestDialogs::press(IDOK);
    EXPECT_FALSE(program.doc()->OnSaveDocument(nowhere.wstring().c_str()));
    EXPECT_EQ(TestDialogs::last().kind, TestDialogs::Shown::MessageBox);
    EXPECT_NE(TestDialogs::last().text.find(L"Cannot save file"), std::wstring::npos);

    // A Serialize that fails half-way: the old file is untouched, no temporary is left.
    class FailingDoc : public CMinimalDoc {
    public:
        // Seven bytes are written before the throw, so there is partial output that must not reach
        // the old file. The exception is a standard one, and OnSaveDocument has to turn it into
        // FALSE.
        void Serialize(CArchive& archive) override {
            if (archive.IsStoring()) {
                archive.GetFile()->Write("partial", 7);
                throw std::runtime_error("out of memory, say");
            }
        }
    } failing;
    const fs::path file = writeFile(folder / "keep.txt", "precious");
    TestDialogs::press(IDOK);
    EXPECT_FALSE(failing.OnSaveDocument(file.wstring().c_str()));
    EXPECT_EQ(readFile(file), "precious");
    // Only keep.txt is counted, which also shows that the first failed save did not create its
    // missing folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}
