// Menu 128, the main menu: the framework's standard one with Quill's texts for Exit, whose key
// the key table takes, and About, and Quill's own items.

#include <array>
#include <cstddef>
#include <stdexcept>

#include "editor/app/resource_ids.h"
#include "editor/app/resources.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {

// The menu's rows with items put in just before the item of id.
template <std::size_t N, std::size_t M>
constexpr std::array<MenuItemResource, N + M>
withItemsBefore(const std::array<MenuItemResource, N>& menu, UINT id,
                const MenuItemResource (&items)[M]) {
    std::array<MenuItemResource, N + M> rows{};
    std::size_t out = 0;
    bool found = false;
    for (const MenuItemResource& row : menu) {
        if (row.kind == MenuRow::Item && row.id == id && !found) {
            for (const MenuItemResource& item : items)
                rows[out++] = item;
            found = true;
        }
        rows[out++] = row;
    }
    if (!found) throw std::logic_error("no item to put the new ones before");
    return rows;
}

constexpr StringResource quillTexts[] = {
    {ID_APP_EXIT, L"E&xit\tCtrl+Q"},
    {ID_APP_ABOUT, L"&About Quill..."},
};
// Help: the key reference, before About.
constexpr MenuItemResource helpItems[] = {
    {MenuRow::Item, L"&Keys\tF1", ID_HELP_KEYS},
};
constexpr auto mainMenu =
    withItemsBefore(afx::withTexts(afx::standardMainMenu, quillTexts), ID_APP_ABOUT, helpItems);

constexpr MenuResource menus[] = {{IDR_MAINFRAME, mainMenu}};

} // namespace

extern constexpr std::span<const MenuResource> quillMenus{menus};
