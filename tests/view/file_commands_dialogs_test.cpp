// What the file commands show: the settings of the Open and Save As dialogs, the save query's
// own dialog and its keys, and the Save command's enabled state.

#include <gtest/gtest.h>

#include "editor/view/file_commands.h"
#include "platform/framework/filedialog.h"
#include "tests/app/quill_fixture.h"
#include "tests/platform/base/file_test_support.h"

namespace {

using Shown = TestDialogs::Shown;
// Runs the file commands against scripted answers and reads back what each dialog was given. The
// answer is queued before the command is called, because the command shows its dialog and takes
// the answer within that call; the record of the dialog can be read afterwards. FileDialogs
// cancels the Open and Save As dialogs, as only their settings matter there. SaveQuery starts from
// a changed text that has a path, so that New has something to ask about and Yes has somewhere to
// write.
const std::vector<std::pair<std::wstring, std::wstring>> textFiles{{L"Text files", L"*.*"}};

class FileDialogs : public EditorTest {
protected:
    // The count of exactly one also shows that no save query came before the dialog. It covers
    // everything since the last reset, so a test that shows a second dialog through these helpers
    // must reset in between.
    Shown openDialogShown() {
        TestDialogs::cancel();
        view()->OnFileOpen();
        EXPECT_EQ(TestDialogs::shownCount(), 1u);
        return TestDialogs::last();
    }
    Shown saveAsDialogShown() {
        TestDialogs::cancel();
        view()->OnFileSaveAs();
        EXPECT_EQ(TestDialogs::shownCount(), 1u);
        return TestDialogs::last();
    }
};

TEST_F(FileDialogs, OpenShowsTextFilesStartingInTheFolderOfTheText) {
    document()->splitPath(L"/some/folder/a.txt");
    const Shown shown = openDialogShown();
    EXPECT_EQ(shown.kind, Shown::FileOpen);
    EXPECT_EQ(shown.title, L"Open a file with plain text");
    EXPECT_EQ(shown.filters, textFiles);
    // The mask limits the check to the low 16 bits, so flags above them may be set or not without
    // failing the test.
    EXPECT_EQ(shown.flags & 0xFFFF, DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(shown.initialFolder, L"/some/folder/");
    EXPECT_EQ(shown.initialName, L"");
    EXPECT_EQ(shown.defaultExtension, L"");
}

TEST_F(FileDialogs, OpenWithoutAPathNamesNoFolder) {
    EXPECT_EQ(openDialogShown().initialFolder, L"");
}

TEST_F(FileDialogs, SaveAsOffersTheTextsNameAndFolder) {
    document()->splitPath(L"/some/folder/a.txt");
    const Shown shown = saveAsDialogShown();
    EXPECT_EQ(shown.kind, Shown::FileSave);
    EXPECT_EQ(shown.title, L"Save a text");
    // Each encoding with each line end is a type of file, the text's own shown first.
    EXPECT_EQ(shown.filters,
              (decltype(shown.filters){{L"Text files", L"*.*"},
                                       {L"Text files in UTF-8", L"*.*"},
                                       {L"Text files, LF line ends", L"*.*"},
                                       {L"Text files in UTF-8, LF line ends", L"*.*"},
                                       {L"Text files in KOI8-R", L"*.*"},
                                       {L"Text files in KOI8-R, LF line ends", L"*.*"},
                                       {L"Text files in KOI8-U", L"*.*"},
                                       {L"Text files in KOI8-U, LF line ends", L"*.*"},
                                       {L"Text files in CP866", L"*.*"},
                                       {L"Text files in CP866, LF line ends", L"*.*"},
                                       {L"Text files in ISO-8859-5", L"*.*"},
                                       {L"Text files in ISO-8859-5, LF line ends", L"*.*"},
                                       {L"Text files in Mac Cyrillic", L"*.*"},
                                       {L"Text files in Mac Cyrillic, LF line ends", L"*.*"},
                                       {L"Text files in UTF-16 LE", L"*.*"},
                                       {L"Text files in UTF-16 LE, LF line ends", L"*.*"},
                                       {L"Text files in UTF-16 BE", L"*.*"},
                                       {L"Text files in UTF-16 BE, LF line ends", L"*.*"}}));
    // Filters are counted from 1 here, so this selects the plain "Text files" entry at the head of
    // the list.
    EXPECT_EQ(shown.filterIndex, 1u);
    EXPECT_EQ(shown.flags & 0xFFFF, DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(shown.maxFile, 1024u);
    EXPECT_EQ(shown.initialName, L"a.txt");
    EXPECT_EQ(shown.initialFolder, L"/some/folder/");
}

TEST_F(FileDialogs, SaveAsWithoutAPathStartsEmpty) {
    const Shown shown = saveAsDialogShown();
    EXPECT_EQ(shown.initialName, L"");
    EXPECT_EQ(shown.initialFolder, L"");
}

TEST_F(FileDialogs, SaveAsCutsNamesToTheBuffersOf1024Characters) {
    const std::wstring folder = L"/" + std::wstring(1500, L'd') + L"/";
    const std::wstring name = std::wstring(1500, L'n');
    document()->splitPath((folder + name).c_str());
    const Shown shown = saveAsDialogShown();
    // Two characters fewer than the 1024 of maxFile are kept. The name loses 478 of its 1500
    // characters; the folder, 1502 long with its two slashes, is cut to the first slash and 1021
    // letters, so its closing slash goes too.
    EXPECT_EQ(shown.initialName, name.substr(0, 1022));
    EXPECT_EQ(shown.initialFolder, folder.substr(0, 1022));
    // Open hands the folder over whole.
    TestDialogs::reset();
    // Passes the helper's check for a single dialog only because the Save As dialog was cleared
    // from the record just before.
    EXPECT_EQ(openDialogShown().initialFolder, folder);
}

TEST_F(FileDialogs, SaveIsEnabledExactlyWhileTheTextIsChangedAndSaveAsAlways) {
    for (bool changed : {false, true}) {
        if (changed)
            document()->textEdited();
        else
            document()->changesDropped();
        // The command's state is asked for afresh in each round, so it has to follow the document
        // from unchanged to changed.
        EXPECT_EQ(AfxIsCommandEnabled(*frame(), ID_FILE_SAVE), changed);
        EXPECT_TRUE(AfxIsCommandEnabled(*frame(), ID_FILE_SAVE_AS));
    }
}

TEST_F(FileDialogs, TheMenusCommandsReachTheViewsHandlers) {
    setText("ab|c\n");
    // Leaves New with nothing to ask about. No answer is queued for it, unlike for the two
    // commands after it, which show a dialog.
    document()->changesDropped();
    EXPECT_TRUE(AfxRunCommand(*frame(), ID_FILE_NEW));
    EXPECT_EQ(document()->GetTitle(), L"NoName");
    EXPECT_EQ(text(), "|");
    TestDialogs::cancel();
    EXPECT_TRUE(AfxRunCommand(*frame(), ID_FILE_OPEN));
    EXPECT_EQ(TestDialogs::last().title, L"Open a file with plain text");
    TestDialogs::cancel();
    EXPECT_TRUE(AfxRunCommand(*frame(), ID_FILE_SAVE_AS));
    EXPECT_EQ(TestDialogs::last().title, L"Save a text");
}

class SaveQuery : public EditorTest {
protected:
    // The base class goes first, as the lines after it need a document. The path lies in the
    // scratch folder so that Yes can really write the file, and textEdited comes last so that the
    // text counts as changed whatever setText did.
    void SetUp() override {
        EditorTest::SetUp();
        document()->splitPath(widePath(folder / "a.txt").c_str());
        setText("ab|c\n");
        document()->textEdited();
    }
    ScratchFolder folder;
};

TEST_F(SaveQuery, AsksOnTemplate130WithItsCaptionAndText) {
    TestDialogs::press(IDCANCEL);
    view()->OnFileNew();
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    const Shown shown = TestDialogs::last();
    EXPECT_EQ(shown.kind, Shown::Dialog);
    EXPECT_EQ(shown.templateId, 130u);
    EXPECT_EQ(shown.caption, L"Save a text?");
    EXPECT_EQ(shown.text, L"The text  have been changed, save it?");
    EXPECT_EQ(shown.result, IDCANCEL);
}

TEST_F(SaveQuery, GivesTheResultOfEachButton) {
    // Only IDCANCEL makes querySave give false, which tells the caller to stop; button 1000 lets
    // it go on just as IDOK does.
    for (int button : {IDOK, 1000, IDCANCEL}) {
        SCOPED_TRACE(button);
        TestDialogs::reset();
        // Needed in each round: an earlier answer may have left the text unchanged, and then no
        // query would be shown.
        document()->textEdited();
        TestDialogs::press(button);
        EXPECT_EQ(view()->fileCommands().querySave(YesRuns::save), button != IDCANCEL);
        // The query is the first dialog of the round, so front finds it even if the answer led to
        // another one.
        EXPECT_EQ(TestDialogs::shown().front().result, button);
    }
}

TEST_F(SaveQuery, EscapeCancels) {
    // Handed over before the command starts, because OnFileNew does not return until the dialog is
    // closed; the key has to be pressed from within.
    TestDialogs::whileOpen([] { TestDriver::key("Escape"); });
    view()->OnFileNew();
    EXPECT_EQ(TestDialogs::last().result, IDCANCEL);
    EXPECT_EQ(text(), "ab|c\n");
    EXPECT_TRUE(document()->textChanged);
}

TEST_F(SaveQuery, SpacePressesTheFocusedYesButton) {
    TestDialogs::whileOpen([] { TestDriver::key("space"); });
    view()->OnFileNew();
    EXPECT_EQ(TestDialogs::last().result, IDOK);
    // The old text must reach the disk before New empties the view. The '|' in "ab|c" is just the
    // caret mark, and the line is written with CR LF.
    EXPECT_EQ(readBytes(folder / "a.txt"), "abc\r\n");
    EXPECT_EQ(text(), "|");
}

TEST_F(SaveQuery, IsNotShownForUnchangedText) {
    document()->changesDropped();
    // True means that the caller may go on, here without any dialog.
    EXPECT_TRUE(view()->fileCommands().querySave(YesRuns::save));
    EXPECT_EQ(TestDialogs::shownCount(), 0u);
}

} // namespace
