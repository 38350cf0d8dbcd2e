// Menu 128, the main menu: the framework's standard one, with Moth's name in its About item.

#include "keymonitor/resource_ids.h"
#include "keymonitor/resources.h"
#include "platform/framework/resource_rows.h"
#include "platform/framework/standard_actions.h"

namespace {

constexpr StringResource mothTexts[] = {{ID_APP_ABOUT, L"&About Moth..."}};
constexpr auto mainMenu = afx::withTexts(afx::standardMainMenu, mothTexts);

constexpr MenuResource menus[] = {{IDR_MAINFRAME, mainMenu}};

} // namespace

std::span<const MenuResource> mothMenus() {
    return menus;
}
