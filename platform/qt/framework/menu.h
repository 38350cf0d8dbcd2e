#pragma once
// The frame's menu bar made from a menu resource: items run their commands through the frame,
// their update handlers run right before each menu opens, and the recent-file placeholder is
// replaced by the application's recent files.

#include <QMenuBar>

#include <functional>

#include "platform/framework/resources.h"

class CFrameWnd;

namespace afx {

void buildMenuBar(QMenuBar* bar, const MenuResource& menu);
// What aboutToShow does: the recent-file entries, then every item's update handler.
void updateMenu(QMenu* menu, CFrameWnd& frame);
// Visits every popup of the bar, each before the submenus it then holds; stops as soon as visit
// returns false.
void forEachMenu(QMenuBar* bar, const std::function<bool(QMenu*)>& visit);
// The item of a command (including recent-file entries once their menu was updated).
QAction* findMenuAction(QMenuBar* bar, UINT id);
// The menu the item is in.
QMenu* menuOf(QAction* action);
// The first line of a prompt string: the status-bar text of a command.
QString promptOf(UINT id);
// The second line of a prompt string: the tooltip of a command.
QString toolTipOf(UINT id);
// The mnemonic of a menu or button text: the character after a single "&", upper case.
QChar mnemonicOf(const QString& text);
// The key of the mnemonic the item's text has as the program wrote it (before translation);
// 0 when it has none.
UINT writtenMnemonicKey(const QAction* action);
// Whether the key is the mnemonic of the text: the key that types the character after its
// single "&" on the US or the Russian layout (a translated text answers the key of its own
// letter), or the key of the mnemonic as written (writtenKey, 0 for none).
bool isMnemonicKey(UINT virtualKey, const QString& text, UINT writtenKey = 0);
// A letter key in an open menu whose characters match no item's mnemonic (the other layout's
// letter): the item whose mnemonic is that key acts, as its own letter would make it act.
// False when no item's is.
bool activateMenuMnemonic(QMenu* menu, UINT virtualKey, const QString& typed);

} // namespace afx
