#include "editor/app/key_reference.h"

#include <algorithm>
#include <cwctype>

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "editor/view/key_bindings.h"
#include "platform/base/messages.h"
#include "platform/framework/resources.h"
#include "platform/framework/translation.h"

namespace {

struct KeyName {
    UINT virtualKey;
    const wchar_t* name;
};

// The keys the tables name, as their keycaps read.
constexpr KeyName keyNames[] = {
    {VK_BACK, afx::shownText("key", L"Backspace")},
    {VK_TAB, afx::shownText("key", L"Tab")},
    {VK_RETURN, afx::shownText("key", L"Enter")},
    {VK_ESCAPE, afx::shownText("key", L"Escape")},
    {VK_SPACE, afx::shownText("key", L"Space")},
    {VK_PRIOR, afx::shownText("key", L"Page Up")},
    {VK_NEXT, afx::shownText("key", L"Page Down")},
    {VK_END, afx::shownText("key", L"End")},
    {VK_HOME, afx::shownText("key", L"Home")},
    {VK_LEFT, afx::shownText("key", L"Left")},
    {VK_UP, afx::shownText("key", L"Up")},
    {VK_RIGHT, afx::shownText("key", L"Right")},
    {VK_DOWN, afx::shownText("key", L"Down")},
    {VK_INSERT, afx::shownText("key", L"Insert")},
    {VK_DELETE, afx::shownText("key", L"Delete")},
    {VK_MULTIPLY, afx::shownText("key", L"Keypad *")},
    {VK_ADD, afx::shownText("key", L"Keypad +")},
    {VK_SUBTRACT, afx::shownText("key", L"Keypad -")},
    {VK_DECIMAL, afx::shownText("key", L"Keypad .")},
    {VK_DIVIDE, afx::shownText("key", L"Keypad /")},
};

CString keyName(UINT virtualKey) {
    for (const KeyName& row : keyNames)
        if (row.virtualKey == virtualKey) return afx::tr("key", row.name);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return afx::formatted(afx::tr("key", L"Keypad %1"),
                              {CString(1, wchar_t(L'0' + (virtualKey - VK_NUMPAD0)))});
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24)
        return L"F" + std::to_wstring(virtualKey - VK_F1 + 1);
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return CString(1, wchar_t(virtualKey));
    return afx::formatted(afx::tr("key", L"key %1"), {std::to_wstring(virtualKey)});
}

CString withModifiers(UINT virtualKey, bool ctrl, bool shift, bool alt) {
    CString name;
    if (ctrl) name += L"Ctrl+";
    if (alt) name += L"Alt+";
    if (shift) name += L"Shift+";
    return name + keyName(virtualKey);
}

// Adds key to the row that does what, or starts one.
void addKey(std::vector<ListWindowRow>& rows, const CString& key, const CString& what) {
    auto row = std::find_if(rows.begin(), rows.end(),
                            [&](const ListWindowRow& each) { return each.meaning == what; });
    if (row == rows.end())
        rows.push_back({key, what});
    else
        row->name += L", " + key;
}

// What the command does, as its prompt in the status bar says it (before the tooltip).
CString promptOf(UINT command) {
    CString prompt = AfxLoadString(command);
    prompt = prompt.substr(0, prompt.find(L'\n'));
    return prompt.empty() ? L"command " + std::to_wstring(command) : prompt;
}

// A key table row's words, shown in the user's language as a sentence.
CString sentence(const char* words) {
    const CString english(words, words + std::char_traits<char>::length(words));
    CString text = afx::tr("key", english.c_str());
    if (!text.empty()) text[0] = wchar_t(std::towupper(wint_t(text[0])));
    return text;
}

bool keyTableTakes(UINT virtualKey, bool shift, bool ctrl) {
    for (int i = 0; i < keyBindingCount; ++i)
        if (keyBindings[i].matches(virtualKey, shift, ctrl)) return true;
    return false;
}

} // namespace

std::vector<ListWindowRow> quillKeyReference() {
    std::vector<ListWindowRow> rows;
    for (int i = 0; i < keyBindingCount; ++i) {
        const KeyBinding& row = keyBindings[i];
        // A row that asks for nothing of a modifier takes the key with it held or not: the
        // reference names the key as it is mostly pressed, without it.
        addKey(rows,
               withModifiers(row.virtualKey, (row.modifiers & KB_CTRL_DOWN) != 0,
                             (row.modifiers & KB_SHIFT_DOWN) != 0, false),
               sentence(row.name));
    }
    for (const AcceleratorResource& table : quillAccelerators) {
        if (table.id != IDR_MAINFRAME) continue;
        for (const AcceleratorEntry& entry : table.entries) {
            const bool shift = entry.flags & FSHIFT, ctrl = entry.flags & FCONTROL,
                       alt = entry.flags & FALT;
            // A key the key table takes never reaches the accelerators: it is listed above with
            // what it really does.
            if (!alt && keyTableTakes(entry.key, shift, ctrl)) continue;
            addKey(rows, withModifiers(entry.key, ctrl, shift, alt), promptOf(entry.command));
        }
    }
    rows.push_back({afx::tr("key", L"Any other key that makes a character"),
                    afx::tr("key", L"Type it at the caret")});
    return rows;
}

void showQuillKeyReference() {
    AfxShowListWindow(afx::tr("key", L"Keys of Quill"), afx::tr("key", L"Keys"),
                      afx::tr("key", L"What they do"), quillKeyReference());
}
