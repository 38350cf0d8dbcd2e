#include "platform/qt/keyboard_input.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <vector>

#include "platform/base/keystate.h"
#include "platform/qt/application.h"
#include "platform/qt/framework/menu.h"
#include "platform/qt/keyboard_chars.h"
#include "platform/qt/keyboard_translate.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/windows/message_context.h"

namespace {

// Key presses being handled, innermost last: a modal loop run by a handler nests another.
std::vector<const QKeyEvent*> handling;

// The X modifier bits of Caps Lock and Num Lock in nativeModifiers().
constexpr quint32 lockMask = 0x02, numLockMask = 0x10;

void recordModifiers(Qt::KeyboardModifiers modifiers) {
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    keystate::setDown(VK_SHIFT, shift);
    keystate::setDown(VK_CONTROL, ctrl);
    keystate::setDown(VK_MENU, alt);
    if (!shift) {
        keystate::setDown(VK_LSHIFT, false);
        keystate::setDown(VK_RSHIFT, false);
    }
    if (!ctrl) {
        keystate::setDown(VK_LCONTROL, false);
        keystate::setDown(VK_RCONTROL, false);
    }
    if (!alt) {
        keystate::setDown(VK_LMENU, false);
        keystate::setDown(VK_RMENU, false);
    }
}

// The left or right twin of a modifier key, from its keysym.
UINT sidedKeyOf(const QKeyEvent& event, UINT virtualKey) {
    const quint32 keysym = event.nativeVirtualKey();
    switch (virtualKey) {
    case VK_SHIFT:
        return keysym == 0xFFE2 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
        return keysym == 0xFFE4 ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
        return keysym == 0xFFEA || keysym == 0xFE03 ? VK_RMENU : VK_LMENU;
    default:
        return 0;
    }
}

void recordKey(const QKeyEvent& event, const KeyStroke& stroke, bool down) {
    recordModifiers(event.modifiers());
    keystate::setDown(int(stroke.virtualKey), down);
    if (UINT sided = sidedKeyOf(event, stroke.virtualKey)) keystate::setDown(int(sided), down);
    if (!down || event.isAutoRepeat()) return;
    // The lock keys toggle as they go down. Native events carry the state from before the
    // event; events made without native codes keep the table's own state.
    const bool native = event.nativeScanCode() != 0;
    const quint32 state = event.nativeModifiers();
    bool caps = native ? (state & lockMask) : keystate::isToggled(VK_CAPITAL);
    bool num = native ? (state & numLockMask) : keystate::isToggled(VK_NUMLOCK);
    if (stroke.virtualKey == VK_CAPITAL) caps = !caps;
    if (stroke.virtualKey == VK_NUMLOCK) num = !num;
    keystate::setToggled(VK_CAPITAL, caps);
    keystate::setToggled(VK_NUMLOCK, num);
}

// The window a key is addressed to: the receiver's own, or its nearest ancestor's within the
// same top-level window. Null for Qt's own windows (message boxes, file dialogs).
CWnd* keyTarget(QWidget* receiver) {
    QWidget* top = receiver->window();
    for (QWidget* w = receiver; w != nullptr; w = w->parentWidget()) {
        if (CWnd* wnd = windowOf(w)) return wnd;
        if (w == top) break;
    }
    return nullptr;
}

// The window may have gone while the filter or a handler ran.
bool stillThere(CWnd* wnd, const QPointer<QWidget>& widget) {
    return wnd != nullptr && widget && windowOf(widget) == wnd;
}

// The top-level widget of a widget or of a widget's window.
const QWidget* topLevelOf(const QObject* receiver) {
    if (receiver->isWidgetType()) return static_cast<const QWidget*>(receiver)->window();
    if (receiver->isWindowType())
        for (const QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == receiver) return top;
    return nullptr;
}

constexpr const char* ownKeysProperty = "platformOwnKeys";

} // namespace

void keepOwnKeys(QWidget* dialog) {
    dialog->setProperty(ownKeysProperty, true);
}

bool isToolkitDialogKey(const QObject* receiver) {
    // Qt asks the window first, then its focus widget.
    const QWidget* top = topLevelOf(receiver);
    // A popup over a dialog (a file name's completions) is the dialog's; the frame's menus are
    // popups over no dialog.
    if (top && top->windowType() == Qt::Popup) top = QApplication::activeModalWidget();
    if (!top || windowOf(top) != nullptr || top->property(ownKeysProperty).toBool()) return false;
    return top->isModal() || top->windowType() == Qt::Dialog;
}

bool handleKeyPress(QWidget* receiver, QKeyEvent* event, const QtDelivery& deliver) {
    if (std::find(handling.begin(), handling.end(), event) != handling.end()) return false;
    const KeyStroke stroke = translateKey(*event);
    recordKey(*event, stroke, true);
    // A menu's own loop: the window system offers its keys to no message hook either. Its
    // mnemonics answer their keys on either layout.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        auto* menu = qobject_cast<QMenu*>(popup);
        return menu && !stroke.ctrlDown &&
               afx::activateMenuMnemonic(menu, stroke.virtualKey, event->text());
    }

    handling.push_back(event);
    struct Pop {
        ~Pop() { handling.pop_back(); }
    } pop;

    QPointer<QWidget> receiverGuard(receiver);
    CWnd* target = keyTarget(receiver);
    QPointer<QWidget> targetWidget(widgetOf(target));

    MSG msg;
    msg.hwnd = target;
    msg.message = stroke.message();
    msg.wParam = stroke.virtualKey;
    msg.lParam = stroke.lParam();
    msg.time = DWORD(event->timestamp());
    event->accept();
    if (filterMessage(msg)) return true;

    // Translated now, before the key reaches any window, as the message loop would.
    const std::vector<CharMessage> characters = characterMessagesOf(*event, stroke);
    auto qtDefault = [&] {
        if (receiverGuard) deliver(receiver, event);
    };
    if (stillThere(target, targetWidget))
        sendWindowMessage(target, msg.message, msg.wParam, msg.lParam, qtDefault);
    else if (target == nullptr)
        qtDefault();
    event->accept();

    LPARAM charParam = msg.lParam | (stroke.altDown ? KF_CONTEXT_BIT : 0);
    for (const CharMessage& c : characters) {
        if (!stillThere(target, targetWidget)) break;
        MSG charMsg = msg;
        charMsg.message = c.message;
        charMsg.wParam = c.unit;
        charMsg.lParam = charParam;
        if (!filterMessage(charMsg) && stillThere(target, targetWidget))
            sendWindowMessage(target, charMsg.message, charMsg.wParam, charMsg.lParam);
    }
    return true;
}

void noteKeyRelease(const QKeyEvent* event) {
    // X auto-repeat sends a release before each repeated press: the key is still down.
    if (event->isAutoRepeat()) return;
    recordKey(*event, translateKey(*event), false);
}
