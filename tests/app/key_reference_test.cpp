// The key reference (F1, Help > Keys): made from the key table and the accelerators, so every
// key of either is in it once, with what it really does; a key the key table takes before the
// accelerators says what the key table does. The man page's key list names the same keys.

#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <set>
#include <string>

#include "editor/app/key_reference.h"
#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/key_bindings.h"
#include "platform/testing/harness.h"
#include "tests/app/quill_fixture.h"

namespace {

using KeyReference = QuillTest;

std::vector<std::wstring> split(const std::wstring& text, const std::wstring& by) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(by, start)) != std::wstring::npos; start = at + by.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Each key the reference names, with what it says the key does.
std::vector<std::pair<std::wstring, std::wstring>> namedKeys() {
    std::vector<std::pair<std::wstring, std::wstring>> keys;
    for (const ListWindowRow& row : quillKeyReference())
        for (const std::wstring& key : split(row.name, L", "))
            keys.emplace_back(key, row.meaning);
    return keys;
}

std::wstring meaningOf(const std::wstring& key) {
    for (const auto& [name, meaning] : namedKeys())
        if (name == key) return meaning;
    return L"(not listed)";
}

TEST_F(KeyReference, NamesEachKeyOnceAndEveryRowOfBothTables) {
    ASSERT_TRUE(start());
    const auto keys = namedKeys();
    std::set<std::wstring> distinct;
    for (const auto& [name, meaning] : keys)
        EXPECT_TRUE(distinct.insert(name).second)
            << "named twice: " << std::string(name.begin(), name.end());
    // Every row of the key table is a key of its own (no row hides another).
    std::size_t accelerators = 0, takenByTheKeyTable = 0;
    for (const AcceleratorResource& table : quillAccelerators)
        if (table.id == IDR_MAINFRAME)
            for (const AcceleratorEntry& entry : table.entries) {
                ++accelerators;
                const bool shift = entry.flags & FSHIFT, ctrl = entry.flags & FCONTROL;
                for (int i = 0; i < keyBindingCount; ++i)
                    if (!(entry.flags & FALT) && keyBindings[i].matches(entry.key, shift, ctrl)) {
                        ++takenByTheKeyTable;
                        break;
                    }
            }
    // The key table's rows, the accelerators it does not take, and the line on typing.
    EXPECT_EQ(keys.size(), std::size_t(keyBindingCount) + accelerators - takenByTheKeyTable + 1);
}

struct KeySays {
    const wchar_t* key;
    const wchar_t* meaning;
};

TEST_F(KeyReference, SaysWhatEachKeyReallyDoes) {
    ASSERT_TRUE(start());
    const KeySays rows[] = {
        // The key table.
        {L"Down", L"Move the caret down a row"},
        {L"Keypad 2", L"Move the caret down a row"},
        {L"Ctrl+End", L"Move the caret to the end of the text"},
        {L"Shift+Tab", L"Move the caret to the previous tab stop"},
        {L"Ctrl+Tab", L"Insert spaces up to the next tab stop"},
        {L"Enter", L"Split the line at the caret"},
        {L"Ctrl+Q", L"Quit"},
        // Keys both tables have: the key table's row acts, not the accelerator's command.
        {L"Ctrl+S", L"Save the text"},
        {L"Ctrl+N", L"Start a new text"},
        {L"Shift+Delete", L"Delete the caret's line"},
        {L"Shift+Insert", L"Insert an empty line at the caret's row"},
        // The accelerators, by their commands' prompts.
        {L"Ctrl+O", L"Open an existing document"},
        {L"Ctrl+P", L"Print the active document"},
        {L"Alt+Backspace", L"Undo the last action"},
        {L"Shift+F6", L"Switch back to the previous window pane"},
        {L"F1", L"List every key and what it does"},
    };
    for (const KeySays& row : rows)
        EXPECT_EQ(meaningOf(row.key), row.meaning)
            << std::string(row.key, row.key + wcslen(row.key));
    // Ctrl+Insert is the key table's Insert (Ctrl does not matter to it), never Copy.
    EXPECT_EQ(meaningOf(L"Ctrl+Insert"), L"(not listed)");
    EXPECT_EQ(meaningOf(L"Insert"), L"Insert a space at the caret");
}

// A key a menu item names beside its text is a key the reference lists: the menus cannot
// promise a key that no table takes.
TEST_F(KeyReference, ListsEveryKeyTheMenusName) {
    ASSERT_TRUE(start());
    int named = 0;
    for (const MenuResource& menu : quillMenus)
        for (const MenuItemResource& item : menu.items) {
            const std::wstring text = item.text ? item.text : L"";
            const std::size_t tab = text.find(L'\t');
            if (tab == std::wstring::npos) continue;
            ++named;
            const std::wstring key = text.substr(tab + 1);
            EXPECT_NE(meaningOf(key), L"(not listed)")
                << "the menu names " << std::string(key.begin(), key.end());
        }
    EXPECT_GT(named, 0);
}

enum class Route { F1, HelpMenu };

class KeyReferenceRoute : public QuillTest, public ::testing::WithParamInterface<Route> {};

// The window opens over the text, shows the list, and Escape closes it without touching the
// text: the key goes to the window, not to the editor behind it.
TEST_P(KeyReferenceRoute, ShowsTheListAndEscapeClosesIt) {
    ASSERT_TRUE(start());
    setText("ab|c\n");
    TestDialogs::whileOpen([] { TestDriver::key("Escape"); });
    if (GetParam() == Route::F1)
        key("F1");
    else
        ASSERT_TRUE(chooseMenuItem(frame(), ID_HELP_KEYS));
    ASSERT_EQ(TestDialogs::shownCount(), 1u);
    const afx::ShownDialog shown = TestDialogs::last();
    EXPECT_EQ(shown.caption, L"Keys of Quill");
    EXPECT_TRUE(shown.answered) << "Escape closed it";
    EXPECT_EQ(TestDialogs::pending(), 0u);
    std::wstring expected;
    for (const ListWindowRow& row : quillKeyReference())
        expected += (expected.empty() ? L"" : L"\n") + row.name + L"\t" + row.meaning;
    EXPECT_EQ(shown.text, expected);
    EXPECT_EQ(text(), "ab|c\n");
    EXPECT_FALSE(document()->textChanged);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyReferenceRoute, ::testing::Values(Route::F1, Route::HelpMenu),
                         [](const auto& info) {
                             return info.param == Route::F1 ? "F1" : "HelpMenu";
                         });

TEST_F(KeyReference, HelpMenuNamesF1BeforeAbout) {
    ASSERT_TRUE(start());
    const std::vector<std::wstring> help = menuItemTexts(frame(), 3);
    const std::vector<std::wstring> expected = {L"&Keys\tF1", L"&About Quill..."};
    EXPECT_EQ(help, expected);
}

// The keys the man page's KEYS section names in its item heads, "Control+" read as "Ctrl+".
std::set<std::wstring> manPageKeys() {
    std::ifstream in(QUILL_MAN_PAGE);
    std::set<std::wstring> keys;
    std::string line;
    bool inKeys = false, head = false;
    while (std::getline(in, line)) {
        if (line.starts_with(".SH")) inKeys = line == ".SH KEYS";
        if (!inKeys) continue;
        if (line == ".TP") {
            head = true;
            continue;
        }
        if (head && line.starts_with(".B ")) {
            const std::wstring names(line.begin() + 3, line.end());
            for (std::wstring key : split(names, L", ")) {
                if (key.starts_with(L"Control+")) key.replace(0, 8, L"Ctrl+");
                keys.insert(key);
            }
        }
        head = false;
    }
    return keys;
}

TEST_F(KeyReference, TheManPageNamesTheSameKeys) {
    ASSERT_TRUE(start());
    std::set<std::wstring> fromTables;
    for (const auto& [name, meaning] : namedKeys()) {
        // The man page says of the keypad once that its keys are the movement keys, and
        // describes typing in words.
        if (name.find(L"Keypad") != std::wstring::npos || name.starts_with(L"Any other key"))
            continue;
        fromTables.insert(name);
    }
    const std::set<std::wstring> inManPage = manPageKeys();
    ASSERT_FALSE(inManPage.empty()) << "no KEYS section in " << QUILL_MAN_PAGE;
    for (const std::wstring& key : fromTables)
        EXPECT_TRUE(inManPage.count(key))
            << "quill.1 does not name " << std::string(key.begin(), key.end());
    for (const std::wstring& key : inManPage)
        EXPECT_TRUE(fromTables.count(key))
            << "quill.1 names a key no table has: " << std::string(key.begin(), key.end());
}

} // namespace
