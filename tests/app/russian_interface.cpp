// Quill under a Russian messages locale: its menus, prompts, panes, dialogs and messages in
// Russian, plural forms by the Russian rules, and every number and path where its Russian text
// puts it. A binary of its own: the locale is read once, at the first text shown.

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/app/resource_ids.h"
#include "platform/framework/ids.h"
#include "platform/framework/translation.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/harness.h"
#include "tests/app/quill_fixture.h"

namespace {

// Before main, so that nothing is shown before the locale is Russian.
const bool russianLocale = [] {
    ::unsetenv("LC_ALL");
    ::unsetenv("LANGUAGE");
    ::setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    ::setenv("AFX_TEST_MESSAGES", "ru_RU.UTF-8", 1);
    // The value matters little; initializing the constant is what runs the lines above. LC_ALL and
    // LANGUAGE are removed because either would take precedence over LC_MESSAGES.
    return true;
}();

using RussianInterface = QuillTest;

TEST_F(RussianInterface, TheMenusArePromptedAndNamedInRussianWithTheirKeysAsWritten) {
    ASSERT_TRUE(russianLocale);
    ASSERT_TRUE(start());
    EXPECT_EQ(afx::shownLanguage(), std::string("ru"));
    // The ampersand marks the access key, which moves to a Russian letter, while the shortcut
    // after the tab keeps its Latin spelling.
    EXPECT_EQ(menuItemState(frame(), ID_FILE_NEW).text, L"&Создать\tCtrl+N");
    EXPECT_EQ(menuItemState(frame(), ID_APP_EXIT).text, L"В&ыход\tCtrl+Q");
    EXPECT_EQ(menuItemState(frame(), ID_APP_ABOUT).text, L"&О программе Quill...");
    hoverMenuItem(frame(), ID_FILE_SAVE_AS);
    // Read while the menu is still open, since the prompt belongs to the item being hovered over.
    EXPECT_EQ(messageText(), L"Сохранить активный документ под новым именем");
    closeMenus(frame());
}

TEST_F(RussianInterface, ThePanesShowRussianWordsAroundTheNumbersAndHoldTheLargestWhole) {
    ASSERT_TRUE(start());
    EXPECT_EQ(pane(ID_INDICATOR_LINE), L"Стр 1 / 0");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Стлб 1");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"");
    // Puts 12344 characters before the caret. The typed y makes 12345, and as columns count from 1
    // the pane shows 12346. Typing also marks the text as changed, which fills the state pane.
    setText(std::string(12344, 'x') + "|");
    type(L"y");
    EXPECT_EQ(pane(ID_INDICATOR_COL), L"Стлб 12346");
    EXPECT_EQ(pane(ID_INDICATOR_STATE), L"Изменён");
    CStatusBar& bar = frame()->statusBar;
    // The panes still hold the long values from above, so this measures the five-digit column and
    // the word for a changed text.
    for (UINT id : {ID_INDICATOR_LINE, ID_INDICATOR_COL, ID_INDICATOR_STATE})
        EXPECT_TRUE(bar.paneTextFits(bar.CommandToIndex(id))) << id;
}

TEST_F(RussianInterface, TheSaveQueryAndTheAboutBoxAreRussian) {
    ASSERT_TRUE(start());
    // Queued before the command, because the dialog takes its answer while chooseMenuItem() is
    // still running.
    TestDialogs::press(IDOK);
    ASSERT_TRUE(chooseMenuItem(frame(), ID_APP_ABOUT));
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    EXPECT_EQ(TestDialogs::last().caption, L"О программе Quill");
    EXPECT_NE(TestDialogs::last().text.find(L"Quill, версия 1.0"), std::wstring::npos)
        << TestDialogs::last().text;
    // Makes the text unsaved, so that closing the window asks about it.
    type(L"a");
    TestDialogs::press(IDCANCEL);
    frame()->SendMessage(WM_CLOSE, 0, 0);
    // The count runs from start(): the About box is the first dialog and the save query the
    // second.
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(TestDialogs::last().caption, L"Сохранить текст?");
    EXPECT_EQ(TestDialogs::last().text, L"Текст изменён. Сохранить его?");
    EXPECT_TRUE(frameOpen()) << "Отмена keeps the window";
}

TEST_F(RussianInterface, AFailedOpenSaysWhyInRussianWithThePathInItsPlace) {
    // makeFile() is called for the scratch folder its path lies in; the file itself is not opened.
    // A folder left from an earlier run is no error to create_directory().
    const auto folder = makeFile("folder.txt", "").parent_path() / "a folder";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(start());
    TestDialogs::choose(folder.wstring());
    TestDialogs::press(IDOK);
    press("Ctrl+o");
    // The file dialog comes first, then the message that the open failed.
    ASSERT_EQ(TestDialogs::shownCount(), 2u);
    EXPECT_EQ(TestDialogs::shown()[0].caption, L"Открыть файл с простым текстом");
    EXPECT_EQ(TestDialogs::last().text,
              L"Не удаётся открыть " + folder.wstring() + L": это папка.");
}

// Russian takes one form for 1, 21, 101; another for 2-4, 22-24; a third for 5-20, 25-30, 111.
TEST_F(RussianInterface, CountsTakeTheRussianPluralForms) {
    // The last digit alone does not decide: 11, 12 and 111 take the third form although 1 and 2 do
    // not, and so does 0. Only %n is filled in by the count; %1 stays in the expected text as it
    // is.
    const struct {
        int count;
        const wchar_t* shown;
    } rows[] = {
        {1, L"\nи ещё 1 копия в %1."},     {2, L"\nи ещё 2 копии в %1."},
        {4, L"\nи ещё 4 копии в %1."},     {5, L"\nи ещё 5 копий в %1."},
        {11, L"\nи ещё 11 копий в %1."},   {12, L"\nи ещё 12 копий в %1."},
        {21, L"\nи ещё 21 копия в %1."},   {22, L"\nи ещё 22 копии в %1."},
        {25, L"\nи ещё 25 копий в %1."},   {101, L"\nи ещё 101 копия в %1."},
        {111, L"\nи ещё 111 копий в %1."}, {0, L"\nи ещё 0 копий в %1."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(afx::trn("message", L"\nand %n more in %1.", row.count), row.shown) << row.count;
}

TEST_F(RussianInterface, ATextWithNoTranslationIsShownAsWritten) {
    const wchar_t* text = L"Not a text of the programs";
    EXPECT_EQ(std::wstring(afx::tr("message", text)), text);
    // Null comes back as null, so the pointers are compared directly; a std::wstring must not be
    // built from null.
    EXPECT_EQ(afx::tr("message", nullptr), nullptr);
    EXPECT_EQ(std::wstring(afx::tr("menu", L"Cancel")), L"Cancel") << "the context counts too";
}

} // namespace
