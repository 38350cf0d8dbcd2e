/*
 * Turns a menu resource into Qt menus and keeps their items in step with the frame. Each action
 * carries its command id and a few marks as dynamic properties, which later steps read back
 * instead of keeping a table. When a popup is about to show, its recent-file entries are made
 * anew, then the update handlers set the items through a MenuCmdUI; a triggered item goes through
 * runCommand to the frame. Mnemonic keys are matched both by the text shown and by the key stored
 * when the menu was built.
 */
#include "platform/qt/framework/menu.h"

#include <QApplication>
#include <QMenu>

#include "platform/framework/app.h"
#include "platform/framework/frame.h"
#include "platform/framework/translation.h"
#include "platform/qt/keyboard_translate.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {
const char* const idProperty = "afx.id";
const char* const placeholderProperty = "afx.recentPlaceholder";
const char* const recentProperty = "afx.recentEntry";
const char* const writtenMnemonicProperty = "afx.writtenMnemonic";

UINT idOf(const QAction* action) {
    return action->property(idProperty).toUInt();
}

// An item of the menu as the update handlers see it.
class MenuCmdUI : public CCmdUI {
public:
    explicit MenuCmdUI(QAction* action) : action_(action) { m_nID = idOf(action); }
    void Enable(BOOL on) override { action_->setEnabled(on != FALSE); }
    void SetText(const wchar_t* text) override {
        // Only the text changes: the stored written mnemonic key stays, so the item still answers
        // that key under its new text.
        const QString value = afx::qstr(text);
        if (action_->text() != value) action_->setText(value);
    }
    void SetCheck(int check) override {
        // An item becomes checkable at its first SetCheck and stays so; every nonzero value, 2 as
        // much as 1, shows the same check mark.
        if (!action_->isCheckable()) action_->setCheckable(true);
        if (action_->isChecked() != (check != 0)) action_->setChecked(check != 0);
    }

private:
    QAction* action_;
};

// The frame is looked up when the command runs, not when the menu is built; if the window is no
// CFrameWnd, nothing happens.
void runCommand(QObject* from, UINT id) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(windowFor(from))) AfxRunCommand(*frame, id);
}

QAction* addItem(QMenu* menu, const QString& text, UINT id) {
    QAction* action = menu->addAction(text);
    action->setProperty(idProperty, id);
    action->setStatusTip(afx::promptOf(id));
    // The text after "\t" is only shown in the shortcut column; the keys are the frame's
    // accelerators, never a Qt shortcut.
    QObject::connect(action, &QAction::triggered, menu, [menu, id] { runCommand(menu, id); });
    return action;
}

// "&1 /path/name", with the path's own ampersands shown as such.
QString recentText(int index, const CString& path) {
    QString shown = afx::qstr(path);
    shown.replace('&', "&&");
    // Index 0 and "/a&b" give "&1 /a&&b". The path is filled in last, so a "%1" inside it is not
    // taken for a place to fill.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

void updateRecentFiles(QMenu* menu) {
    QAction* placeholder = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->property(placeholderProperty).toBool()) placeholder = action;
        if (action->property(recentProperty).toBool()) {
            menu->removeAction(action);
            // An entry may still be in the middle of its own triggered signal, so its deletion
            // waits for the event loop.
            action->deleteLater();
        }
    }
    if (!placeholder) return;
    CWinApp* app = AfxGetApp();
    const std::vector<CString> none;
    const std::vector<CString>& files = app ? app->recentFiles() : none;
    // The placeholder stays in the menu even when hidden: it marks where the entries go, and it
    // shows, grayed, when there are none.
    placeholder->setVisible(files.empty());
    placeholder->setEnabled(false);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const UINT id = ID_FILE_MRU_FILE1 + UINT(i);
        auto* action = new QAction(recentText(int(i), files[i]), menu);
        action->setProperty(idProperty, id);
        action->setProperty(recentProperty, true);
        action->setStatusTip(afx::promptOf(id));
        QObject::connect(action, &QAction::triggered, menu, [menu, id] { runCommand(menu, id); });
        menu->insertAction(placeholder, action);
    }
}
} // namespace

namespace afx {

QString promptOf(UINT id) {
    const QString text = qstr(AfxLoadString(id));
    return text.section('\n', 0, 0);
}

// A doubled ampersand is skipped as a pair: in "A && &b" the first two are passed over and B is
// returned. A lone "&" at the very end counts for nothing; without a mnemonic the result is a null
// QChar.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

UINT writtenMnemonicKey(const QAction* action) {
    return action->property(writtenMnemonicProperty).toUInt();
}

bool isMnemonicKey(UINT virtualKey, const QString& text, UINT writtenKey) {
    // Zero is ruled out first, or a virtual key of 0 would match every item without a written
    // mnemonic.
    if (writtenKey != 0 && writtenKey == virtualKey) return true;
    const QChar mnemonic = mnemonicOf(text);
    return !mnemonic.isNull() && virtualKeyOfLetter(mnemonic) == virtualKey;
}

bool activateMenuMnemonic(QMenu* menu, UINT virtualKey, const QString& typed) {
    const QList<QAction*> actions = menu->actions();
    // The menu's own match, by the character typed, comes first.
    const QChar letter = typed.isEmpty() ? QChar() : typed[0].toUpper();
    for (QAction* action : actions)
        if (!letter.isNull() && mnemonicOf(action->text()) == letter) return false;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled()) continue;
        if (!isMnemonicKey(virtualKey, action->text(), writtenMnemonicKey(action))) continue;
        if (action->menu()) {
            menu->setActiveAction(action);
            return true;
        }
        // As the menu's own mnemonic does: every open menu closes, then the command runs.
        while (QWidget* popup = QApplication::activePopupWidget())
            if (!popup->close()) break;
        // The popups built here emit aboutToHide as they close, so the frame's onMenuClosed has
        // run before the command starts.
        action->trigger();
        return true;
    }
    return false;
}

QString toolTipOf(UINT id) {
    const QString text = qstr(AfxLoadString(id));
    return text.contains('\n') ? text.section('\n', 1, 1) : QString();
}

void buildMenuBar(QMenuBar* bar, const MenuResource& menu) {
    bar->clear();
    std::vector<QMenu*> open; // the popups being filled, innermost last
    for (const MenuItemResource& row : menu.items) {
        const QString text = qstr(tr("menu", row.text));
        // Taken from the untranslated text, so the key of O for "&Open" still works when the
        // translation marks another letter.
        const UINT writtenKey = virtualKeyOfLetter(mnemonicOf(qstr(row.text)));
        switch (row.kind) {
        case MenuRow::Popup: {
            QMenu* popup = open.empty() ? bar->addMenu(text) : open.back()->addMenu(text);
            popup->menuAction()->setProperty(writtenMnemonicProperty, writtenKey);
            QObject::connect(popup, &QMenu::aboutToShow, popup, [popup] {
                if (auto* frame = dynamic_cast<CFrameWnd*>(windowFor(popup)))
                    updateMenu(popup, *frame);
            });
            QObject::connect(popup, &QMenu::aboutToHide, popup, [popup] {
                if (auto* frame = dynamic_cast<CFrameWnd*>(windowFor(popup))) frame->onMenuClosed();
            });
            open.push_back(popup);
            break;
        }
        case MenuRow::EndPopup:
            if (!open.empty()) open.pop_back();
            break;
        case MenuRow::Separator:
            if (!open.empty()) open.back()->addSeparator();
            break;
        case MenuRow::Item: {
            if (open.empty()) break; // the bar holds popups only
            QAction* action = addItem(open.back(), text, row.id);
            action->setProperty(writtenMnemonicProperty, writtenKey);
            if (row.grayed) action->setEnabled(false);
            if (row.id == ID_FILE_MRU_FILE1) action->setProperty(placeholderProperty, true);
            break;
        }
        }
    }
}

void updateMenu(QMenu* menu, CFrameWnd& frame) {
    // Before the loop, so that the entries just made get their update handlers in the same pass.
    updateRecentFiles(menu);
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu() || !action->isVisible()) continue;
        // Left to updateRecentFiles: a handler for its id, which the first recent file shares,
        // could enable it again.
        if (action->property(placeholderProperty).toBool()) continue;
        const UINT id = idOf(action);
        if (id == 0) continue;
        MenuCmdUI ui(action);
        AfxUpdateCmdUI(frame, ui);
    }
}

void forEachMenu(QMenuBar* bar, const std::function<bool(QMenu*)>& visit) {
    std::vector<QMenu*> menus;
    for (QAction* top : bar->actions())
        if (top->menu()) menus.push_back(top->menu());
    // The stack takes the last popup first: with File and Edit on the bar, Edit and all its
    // submenus are visited before File. Submenus are read only after visit returns, so a visit may
    // rebuild its menu.
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        if (!visit(menu)) return;
        for (QAction* action : menu->actions())
            if (action->menu()) menus.push_back(action->menu());
    }
}

QAction* findMenuAction(QMenuBar* bar, UINT id) {
    QAction* found = nullptr;
    forEachMenu(bar, [&](QMenu* menu) {
        // The placeholder has the id of the first recent file; the visibility test passes over it
        // while entries exist. If several items share an id, the first one visited wins, which
        // need not be the first on the bar.
        for (QAction* action : menu->actions())
            if (!action->menu() && !action->isSeparator() && idOf(action) == id &&
                action->isVisible()) {
                found = action;
                return false;
            }
        return true;
    });
    return found;
}

QMenu* menuOf(QAction* action) {
    for (QObject* widget : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(widget)) return menu;
    return nullptr;
}

} // namespace afx
