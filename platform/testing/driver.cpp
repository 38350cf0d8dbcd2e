/*
 * Drives the platform's windows from a test by building the events a display would send and
 * delivering them into Qt. A key name or character goes through pressAndRelease(), which surrounds
 * the key with its modifier events and hands each one to sendKeyEvent(); clicks and wheel turns
 * start from a window's client coordinates. Key, click, wheel and resize calls end in pump(), so
 * the windows have reacted by the time they return. The lock states, the event clock and the
 * deactivating widget are shared by the whole process and carry over between tests. The Qt
 * application must exist first, which init() sees to.
 */
#include "platform/testing/driver.h"

#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestspontaneevent.h>

#include <cstdlib>

#include "platform/base/keystate.h"
#include "platform/framework/app.h"
#include "platform/qt/application.h"
#include "platform/qt/drawing/geometry.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/testing/key_names.h"

namespace {

// The simulated locks. They feed the X state of key events and choose between a key's two levels;
// pressing the lock keys through pressAndRelease() flips them.
bool numLockOn = false;
bool capsLockOn = false;
// The clock of the synthetic events, in milliseconds. It only moves forward: by 1 for each key
// event and by 10010 for each click on a visible window.
ulong timestamp = 1000;

// X modifier bits, as nativeModifiers() reports the state before each event.
constexpr quint32 xShift = 0x01, xLock = 0x02, xControl = 0x04, xAlt = 0x08, xNumLock = 0x10;

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

Qt::KeyboardModifiers qtModifiers(const Modifiers& m) {
    Qt::KeyboardModifiers result;
    if (m.shift) result |= Qt::ShiftModifier;
    if (m.ctrl) result |= Qt::ControlModifier;
    if (m.alt) result |= Qt::AltModifier;
    return result;
}

// The lock bits come from the shared flags and not from m. Shift held with Num Lock on gives 0x01
// + 0x10 = 0x11.
quint32 xState(const Modifiers& m) {
    quint32 state = 0;
    if (m.shift) state |= xShift;
    if (m.ctrl) state |= xControl;
    if (m.alt) state |= xAlt;
    if (capsLockOn) state |= xLock;
    if (numLockOn) state |= xNumLock;
    return state;
}

// Where keys go: the modal dialog running now, else the active window, else the newest visible
// window of ours, which is activated first (nothing is active after a modal loop ends).
QWindow* keyWindow() {
    // An open popup, such as a menu, comes before even a modal dialog, because Qt gives it the
    // keyboard.
    QWidget* widget = QApplication::activePopupWidget();
    if (widget == nullptr) {
        widget = QApplication::activeModalWidget();
        // A desktop gives a dialog the keyboard as it opens: Qt's mnemonics act only in the
        // active window.
        if (widget != nullptr && !widget->isActiveWindow()) {
            // Pumping can delete the dialog. The guard then reads null and the search goes on with
            // the active window.
            QPointer<QWidget> guard(widget);
            widget->activateWindow();
            TestDriver::pump();
            widget = guard.data();
        }
    }
    // This can be the widget that deactivate() showed, and keys then go there instead of to the
    // tested window.
    if (widget == nullptr) widget = QApplication::activeWindow();
    if (widget == nullptr) {
        // Only a visible top level with a CWnd behind it qualifies, which leaves out plain Qt
        // widgets.
        const QWidgetList all = QApplication::topLevelWidgets();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->isVisible() && windowOf(*it) != nullptr) {
                widget = *it;
                break;
            }
        if (widget != nullptr) {
            // Pumping may run a deferred delete of the very window found.
            QPointer<QWidget> guard(widget);
            widget->activateWindow();
            TestDriver::pump();
            widget = guard.data();
        }
    }
    // Null when no widget was found or it has no native window yet; callers treat that as nowhere
    // to send keys.
    return widget != nullptr ? widget->windowHandle() : nullptr;
}

void sendKeyEvent(QWindow* window, QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers,
                  quint32 keycode, quint32 keysym, quint32 state, const QString& text,
                  bool autoRepeat) {
    // Lets callers pass keyWindow()'s result straight on; without a window the event is dropped.
    if (window == nullptr) return;
    ++timestamp;
    // Qt offers a press to its shortcuts before it delivers the key. If a shortcut takes it, the
    // window gets no press, though pressAndRelease() still sends the release.
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(window, timestamp, qtKey, modifiers, text, autoRepeat))
        return;
    QKeyEvent event(type, qtKey, modifiers, keycode, keysym, state, text, autoRepeat, 1);
    event.setTimestamp(timestamp);
    // Marks the event as coming from the window system, so code that tests spontaneous() treats it
    // as real input.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QCoreApplication::sendEvent(window, &event);
}

// A modifier key's press or release, with the modifiers and the X state from before it, as xcb
// sends it: Qt's QKeyEvent::modifiers() flips the key's own bit itself.
void sendModifier(QWindow* window, const char* name, Modifiers& held, bool Modifiers::*which,
                  bool down) {
    // The name must be in the key table, because the result is used unchecked.
    auto key = keyNamed(name);
    // With the locks off, pressing Ctrl and then Shift sends Ctrl with state 0 and Shift with
    // state 0x04: each event shows only what was down before it.
    Modifiers before = held;
    held.*which = down;
    sendKeyEvent(window, down ? QEvent::KeyPress : QEvent::KeyRelease, key->key.qtKey,
                 qtModifiers(before), key->key.keycode, key->key.keysym, xState(before), QString(),
                 false);
}

// Sends one full keystroke: modifiers down, the key with its repeats, then modifiers up in reverse
// order. Without a window to take it nothing is sent, and a lock key does not toggle.
void pressAndRelease(const NamedKey& named, Modifiers held, int repeats) {
    QWindow* window = keyWindow();
    if (window == nullptr) return;
    const PhysicalKey& key = named.key;
    Modifiers mods = held;
    // A name like "A" stands for the shifted level, so Shift is added even if the caller gave
    // none. Keypad names are left out because Num Lock chooses their level.
    if (named.shifted && !key.keypad) mods.shift = true;

    // Tracks which modifiers are down so far, so that sendModifier() can report the state before
    // each change. It must be empty again at the end.
    Modifiers pressed;
    if (mods.ctrl) sendModifier(window, "Control_L", pressed, &Modifiers::ctrl, true);
    if (mods.shift) sendModifier(window, "Shift_L", pressed, &Modifiers::shift, true);
    if (mods.alt) sendModifier(window, "Alt_L", pressed, &Modifiers::alt, true);

    // The keysym level: Shift (and Caps Lock on letters, Num Lock on the keypad) picks level 2.
    bool level2 = mods.shift;
    // Caps Lock reverses Shift for letters: with both on, the a key types a lower-case a.
    if (key.letter && capsLockOn) level2 = !level2;
    // Num Lock and Shift cancel out on the keypad. With Num Lock on, the key gives KP_2, and with
    // Shift as well it gives KP_Down.
    if (key.keypad && key.keysymShift != 0) level2 = numLockOn != mods.shift;
    if (key.keysymShift == 0) level2 = false;
    quint32 keysym = level2 ? key.keysymShift : key.keysym;
    // A zero qtKeyShift means that both levels share one Qt key code.
    int qtKey = level2 && key.qtKeyShift != 0 ? key.qtKeyShift : key.qtKey;
    // Ctrl with a Latin letter replaces this text below: for c, the upper-case 0x43 less 0x41 plus
    // 1 is U+0003. Keysyms from 0x80 up, such as the Cyrillic ones, keep their text.
    QString text = level2 ? key.textShift : key.text;
    // X's Control turns a Latin letter into its control character.
    if (mods.ctrl && key.letter && keysym < 0x80)
        text = QString(QChar(char16_t(QChar::toUpper(char32_t(keysym)) - 'A' + 1)));
    Qt::KeyboardModifiers qtMods = qtModifiers(mods);
    if (key.keypad) qtMods |= Qt::KeypadModifier;
    // Taken after the modifiers went down and before a lock key toggles, so it is the state an X
    // server would report for this key.
    quint32 state = xState(mods);

    // The press runs the program's handlers at once, and they may destroy the window; the repeats
    // stop when that happens.
    QPointer<QWindow> guard(window);
    sendKeyEvent(window, QEvent::KeyPress, qtKey, qtMods, key.keycode, keysym, state, text, false);
    // X repeats a held key as release and press pairs. With repeats at 2 the window gets three
    // presses and three releases, counting the final one.
    for (int i = 0; i < repeats && guard; ++i) {
        sendKeyEvent(window, QEvent::KeyRelease, qtKey, qtMods, key.keycode, keysym, state, text,
                     true);
        if (guard)
            sendKeyEvent(window, QEvent::KeyPress, qtKey, qtMods, key.keycode, keysym, state, text,
                         true);
    }
    // The release goes where keys go now: the press may have opened or closed a window.
    window = keyWindow();
    sendKeyEvent(window, QEvent::KeyRelease, qtKey, qtMods, key.keycode, keysym, state, text,
                 false);
    // The flags flip only after both events are out, so the lock key's own events still carry the
    // old state.
    if (key.keycode == 77) // Num_Lock
        numLockOn = !numLockOn;
    if (key.keycode == 66) // Caps_Lock
        capsLockOn = !capsLockOn;

    if (mods.alt) sendModifier(window, "Alt_L", pressed, &Modifiers::alt, false);
    if (mods.shift) sendModifier(window, "Shift_L", pressed, &Modifiers::shift, false);
    if (mods.ctrl) sendModifier(window, "Control_L", pressed, &Modifiers::ctrl, false);
}

// paintLog() returns a reference, so a missing window needs an empty log that outlives the call.
const std::vector<PaintLogEntry>& noLog() {
    static const std::vector<PaintLogEntry> empty;
    return empty;
}

// Made by the first deactivate() and reused by later ones.
QWidget* deactivator = nullptr;

} // namespace

// LeakSanitizer's default suppressions for every test that drives windows: fontconfig keeps a
// block from its first font lookup for the life of the process, in any Qt program. Defined here
// because every such test links this file.
extern "C" const char* __lsan_default_suppressions();
// LeakSanitizer finds this function by its exact C name, hence the extern "C". The string holds
// one suppression per line.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

void TestDriver::useTestDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A variable that is set but empty counts as unset, so setenv must be allowed to overwrite it.
    // Qt reads it when the application is created, and a later change has no effect.
    if (!platform || !*platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

void TestDriver::init() {
    if (QCoreApplication::instance() == nullptr) {
        useTestDisplay();
        // Has to be set before any dialog is made, or Qt could open the desktop's own file dialog,
        // which lives outside the widgets a test can reach.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // QApplication keeps references to argc and argv for as long as it lives, so they cannot
        // be locals of this call.
        static int argc = 1;
        static char name[] = "platform_tests";
        static char* argv[] = {name, nullptr};
        createApplication(argc, argv);
    }
    setTestMode(true);
}

bool TestDriver::createWindow(CWnd& wnd, int width, int height) {
    init();
    if (!wnd.CreateChild(nullptr, CRect(0, 0, width, height), 0)) return false;
    if (QWidget* widget = widgetOf(&wnd)) {
        widget->activateWindow();
    }
    pump();
    // Asked again after pumping, since the window's own handlers may have destroyed it meanwhile.
    return wnd.hasWindow();
}

bool TestDriver::startApp(CWinApp& app, const std::vector<std::wstring>& arguments) {
    // What the program's entry point does around its message loop.
    init();
    const bool started = AfxWinInit(app, {arguments.begin(), arguments.end()}) != FALSE;
    pump();
    return started;
}

void TestDriver::stopApp(CWinApp& app) {
    AfxWinTerm(app);
    pump();
}

void TestDriver::pump() {
    // Until a round delivers nothing: posted messages, paint requests and deferred deletes can
    // each post more.
    for (int round = 0; round < 100; ++round) {
        // A round that delivers nothing ends the loop. The limit of 100 keeps a window that posts
        // new work in every round from hanging the test.
        const quint64 before = deliveredEventCount();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents() does not run deferred deletes when no event loop is active, so without
        // this line objects given to deleteLater() would linger.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (deliveredEventCount() == before) break;
    }
}

void TestDriver::runIdle() {
    runIdleHandler();
}

// The leading :: selects the platform's free function; without it this method would call itself.
void TestDriver::setMessageFilter(std::function<bool(MSG&)> filter) {
    ::setMessageFilter(std::move(filter));
}

int TestDriver::withModalDialog(const std::function<void()>& insideLoop, CWnd* dialogWindow) {
    init();
    QWidget* parent = QApplication::activeWindow();
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Test dialog"));
    dialog->resize(200, 100);
    // From here until detach, the CWnd is backed by this dialog, so keys and queries made inside
    // the loop reach it.
    if (dialogWindow != nullptr) WindowImpl::adopt(dialogWindow, dialog);
    // insideLoop may delete the dialog, so later steps go through the guard.
    QPointer<QDialog> guard(dialog);
    // A zero timer fires once exec() is running its loop, which puts insideLoop inside the modal
    // state. Capturing it by reference works because exec() blocks this function meanwhile. As the
    // context object, the dialog cancels the timer if it is destroyed first.
    QTimer::singleShot(0, dialog, [&insideLoop, guard] {
        if (guard) guard->activateWindow();
        pump();
        insideLoop();
        // Skipped if insideLoop already ended the dialog, so the result it chose is kept. Rejected
        // is 0.
        if (guard && guard->isVisible()) guard->done(QDialog::Rejected);
    });
    int result = dialog->exec();
    if (dialogWindow != nullptr && windowOf(dialog) == dialogWindow)
        WindowImpl::detach(dialogWindow);
    delete guard.data();
    // As after any modal loop here, nothing is active until a window is activated again.
    if (parent != nullptr) parent->activateWindow();
    pump();
    return result;
}

void TestDriver::key(const std::string& keys, int repeats) {
    Modifiers mods;
    std::string name = keys;
    // Strips modifiers from the left: "Ctrl+Shift+Delete" sets two flags and leaves "Delete". A
    // plus sign at either end belongs to the key name, so "Ctrl++" is Ctrl with the "+" key. An
    // unknown prefix ends the loop and stays in the name, which the lookup then judges as a whole.
    for (;;) {
        auto plus = name.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 == name.size()) break;
        std::string modifier = name.substr(0, plus);
        if (modifier == "Ctrl" || modifier == "Control")
            mods.ctrl = true;
        else if (modifier == "Shift")
            mods.shift = true;
        else if (modifier == "Alt")
            mods.alt = true;
        else
            break;
        name = name.substr(plus + 1);
    }
    auto key = keyNamed(name);
    if (!key) {
        std::fprintf(stderr, "TestDriver::key: no key named \"%s\"\n", name.c_str());
        std::abort();
    }
    pressAndRelease(*key, mods, repeats);
    pump();
}

void TestDriver::type(const std::wstring& text) {
    for (wchar_t c : text) {
        // Characters above U+FFFF do not fit the table's char16_t and take the branch for untabled
        // characters.
        auto key = c <= 0xFFFF ? keyTyping(char16_t(c)) : std::nullopt;
        if (key) {
            // No modifiers are passed for capitals: the table marks such a key as shifted, and
            // pressAndRelease() adds Shift.
            pressAndRelease(*key, Modifiers{}, 0);
        } else {
            // A character no key of the table types: a key of its own, as an input method gives.
            QWindow* window = keyWindow();
            char32_t code = char32_t(c);
            QString s = QString::fromUcs4(&code, 1);
            // Keycode 0 stands for no physical key. X writes a Unicode character as keysym
            // 0x01000000 plus its code, so the euro sign U+20AC becomes 0x010020AC.
            sendKeyEvent(window, QEvent::KeyPress, QChar::toUpper(char32_t(c)), Qt::NoModifier, 0,
                         0x01000000 + quint32(c), xState({}), s, false);
            sendKeyEvent(window, QEvent::KeyRelease, QChar::toUpper(char32_t(c)), Qt::NoModifier, 0,
                         0x01000000 + quint32(c), xState({}), s, false);
        }
        // Pumping after each character lets the window react before the next one, which may then
        // go to a different window.
        pump();
    }
}

void TestDriver::setNumLock(bool on) {
    numLockOn = on;
    // The flag shapes the events sent from here, while keystate answers the program's own queries;
    // both must agree.
    keystate::setToggled(VK_NUMLOCK, on);
}

void TestDriver::setCapsLock(bool on) {
    capsLockOn = on;
    keystate::setToggled(VK_CAPITAL, on);
}

void TestDriver::click(CWnd* wnd, int x, int y) {
    QWidget* widget = widgetOf(wnd);
    if (widget == nullptr) return;
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    // The event goes to the top-level window, and Qt finds the child under the point, so the
    // position is mapped to that window first.
    QPoint local = widget->mapTo(top, QPoint(x, y));
    // Without a visible native window Qt has nothing to route through, so the widget gets a press
    // directly, with no release.
    if (window == nullptr || !top->isVisible()) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y),
                          widget->mapToGlobal(QPointF(x, y)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
    } else {
        // Far enough apart that no two clicks make a double click.
        timestamp += 10000;
        QPointF global = window->mapToGlobal(QPointF(local));
        qt_handleMouseEvent(window, QPointF(local), global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, int(timestamp));
        timestamp += 10;
        // The buttons argument is the state after the event, so a release of the only button
        // passes NoButton.
        qt_handleMouseEvent(window, QPointF(local), global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, int(timestamp));
    }
    pump();
}

void TestDriver::wheel(CWnd* wnd, int x, int y, int angleX, int angleY,
                       const std::string& modifiers, bool pixel) {
    QWidget* widget = widgetOf(wnd);
    if (widget == nullptr) return;
    Qt::KeyboardModifiers held;
    if (modifiers.find("Shift") != std::string::npos) held |= Qt::ShiftModifier;
    if (modifiers.find("Ctrl") != std::string::npos) held |= Qt::ControlModifier;
    const QPoint turn(angleX, angleY);
    // Qt keeps pixel and angle deltas apart. The turn fills one and the other stays empty, which
    // is how a handler tells a touchpad from a notched wheel.
    QWheelEvent event(QPointF(x, y), widget->mapToGlobal(QPointF(x, y)), pixel ? turn : QPoint(),
                      pixel ? QPoint() : turn, Qt::NoButton, held, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Goes straight to this widget and not through the window, so a child lying over the point
    // does not get it first.
    QCoreApplication::sendEvent(widget, &event);
    pump();
}

void TestDriver::resizeClient(CWnd* wnd, int width, int height) {
    QWidget* widget = widgetOf(wnd);
    if (widget == nullptr) return;
    width = std::max(0, width);
    height = std::max(0, height);
    QWidget* top = widget->window();
    if (top == widget) {
        widget->resize(width, height);
    } else {
        // The top level changes by what the child lacks: a child of 300 by 200 that should be 320
        // by 180 makes the window 20 wider and 20 lower.
        QSize delta = QSize(width, height) - widget->size();
        top->resize(top->size() + delta);
        pump();
        // The layout may not pass the whole change on to the child, which is then sized directly.
        if (widget->size() != QSize(width, height)) widget->resize(width, height);
    }
    pump();
}

void TestDriver::pressCloseBox(CWnd* topLevel) {
    // The program may refuse the close. Nothing is pumped here, so deferred deletes wait for the
    // next pump().
    if (QWidget* widget = widgetOf(topLevel)) widget->close();
}

void TestDriver::activate(CWnd* topLevel) {
    QWidget* widget = widgetOf(topLevel);
    if (widget == nullptr) return;
    // A child window will do as well, since its top level is the one activated.
    widget = widget->window();
    if (!widget->isVisible()) widget->show();
    widget->activateWindow();
    pump();
}

void TestDriver::deactivate(CWnd* topLevel) {
    QWidget* widget = widgetOf(topLevel);
    // Nothing to take away if the window is not active, so the helper widget is not shown.
    if (widget == nullptr || !widget->window()->isActiveWindow()) return;
    // Another window takes the activation, as when the user switches to another program.
    if (deactivator == nullptr) {
        deactivator = new QWidget(nullptr, Qt::Tool);
        // Placed off the screen, so that it takes the activation without covering anything.
        deactivator->setGeometry(-200, -200, 10, 10);
    }
    deactivator->show();
    deactivator->activateWindow();
    pump();
}

COLORREF TestDriver::pixel(CWnd* wnd, int x, int y) {
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    // 0xFFFFFFFF is wider than a 24-bit colour, so a test can tell a missing pixel from white.
    if (impl == nullptr || !impl->widget) return 0xFFFFFFFF;
    // An adopted widget is painted by Qt, so its pixels come from grab(), which renders the widget
    // anew.
    if (impl->kind == WindowImpl::Kind::Adopted) {
        QImage image = impl->widget->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QPoint px(qFloor(x * ratio), qFloor(y * ratio));
        return image.valid(px) ? toColorRef(image.pixel(px)) : 0xFFFFFFFF;
    }
    const QImage& image = impl->surfaceImage();
    qreal ratio = image.isNull() ? 1.0 : image.devicePixelRatio();
    // Client coordinates are logical and the image is in device pixels: at a ratio of 1.5, x = 3
    // becomes 4.5 and reads column 4.
    int px = qFloor(x * ratio), py = qFloor(y * ratio);
    return image.valid(px, py) ? toColorRef(image.pixel(px, py)) : 0xFFFFFFFF;
}

COLORREF TestDriver::shownPixel(CWnd* wnd, int x, int y) {
    QWidget* widget = widgetOf(wnd);
    if (widget == nullptr || !widget->rect().contains(x, y)) return 0xFFFFFFFF;
    // Scaled, Qt hands out the store's image only inside its own paint.
    QBackingStore* store = widget->devicePixelRatioF() == 1.0 ? widget->backingStore() : nullptr;
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    // The cast to QImage holds only for a raster store; other kinds of device go on to the grab
    // below.
    if (device != nullptr && device->devType() == QInternal::Image) {
        const auto* image = static_cast<const QImage*>(device);
        const qreal ratio = widget->devicePixelRatioF();
        // The store covers the whole top-level window, so the child's point needs its offset
        // within that window.
        const QPoint at = widget->mapTo(widget->window(), QPoint(x, y));
        const QPoint px(qFloor(at.x() * ratio), qFloor(at.y() * ratio));
        if (image->valid(px)) return toColorRef(image->pixel(px));
    }
    // Reached when scaled, when there is no store yet, or when the point lies outside the store.
    // The grab covers this widget alone, so x and y need no mapping.
    const QImage grabbed = widget->grab().toImage();
    const qreal ratio = grabbed.devicePixelRatio();
    const QPoint px(qFloor(x * ratio), qFloor(y * ratio));
    return grabbed.valid(px) ? toColorRef(grabbed.pixel(px)) : 0xFFFFFFFF;
}

bool TestDriver::drawsIntoBackingStore(CWnd* wnd) {
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    return impl != nullptr && impl->surfaceInBackingStore();
}

bool TestDriver::savePng(CWnd* wnd, const std::string& path) {
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    if (impl == nullptr || !impl->widget) return false;
    // copy() makes a separate image, so saving does not depend on the live surface's memory.
    QImage image = impl->kind == WindowImpl::Kind::Surface ? impl->surfaceImage().copy()
                                                           : impl->widget->grab().toImage();
    return image.save(QString::fromStdString(path), "PNG");
}

std::vector<CRect> TestDriver::updateRegion(CWnd* wnd) {
    std::vector<CRect> rects;
    if (WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr)
        for (const QRect& r : impl->updateRegion)
            rects.push_back(toCRect(r));
    return rects;
}

bool TestDriver::erasePending(CWnd* wnd) {
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    return impl != nullptr && impl->eraseNeeded;
}

// The reference follows the live log, so copy it before clearing the log or destroying the window.
const std::vector<PaintLogEntry>& TestDriver::paintLog(CWnd* wnd) {
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    return impl != nullptr ? impl->paintLog : noLog();
}

void TestDriver::clearPaintLog(CWnd* wnd) {
    if (WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr) impl->paintLog.clear();
}

// A missing window gives 0, the same as one that has never painted.
int TestDriver::paintCount(CWnd* wnd) {
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    return impl != nullptr ? impl->paintCount : 0;
}
