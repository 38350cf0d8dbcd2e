// The test driver's assistive client: reads a window through Qt's accessibility interfaces,
// as the platform's bridge does, and records what the window announces.

#include <QAccessible>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include "platform/qt/framework/accessible_text.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/testing/driver.h"

namespace {

// Filled by record() during Qt's announcements and emptied by the two TestDriver methods below. It
// outlives any one test, so events nobody took stay here until then.
std::vector<TestDriver::AccessibleEvent> recorded;

// Offsets from Qt count QString's UTF-16 units, but with a 32-bit wchar_t a character above U+FFFF
// becomes one element here. The returned text can then be shorter than its offsets suggest.
std::wstring fromQt(const QString& text) {
    return text.toStdWString();
}

// Installed as Qt's accessibility event handler, so it runs inside the call that announces the
// change. The event is only borrowed for that call, so its data is copied out. The type chooses
// the subclass to cast to, so each cast is valid only under its own case.
void record(QAccessibleEvent* event) {
    TestDriver::AccessibleEvent e;
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        // The bridge asks the interface again instead of trusting the event.
        e.kind = "caret";
        // An interface without text leaves the offset at its default of 0.
        if (QAccessibleTextInterface* text = event->accessibleInterface()->textInterface())
            e.offset = text->cursorPosition();
        break;
    case QAccessible::TextInserted:
        e.kind = "insert";
        e.offset = static_cast<QAccessibleTextInsertEvent*>(event)->changePosition();
        e.text = fromQt(static_cast<QAccessibleTextInsertEvent*>(event)->textInserted());
        break;
    case QAccessible::TextRemoved:
        e.kind = "remove";
        e.offset = static_cast<QAccessibleTextRemoveEvent*>(event)->changePosition();
        e.text = fromQt(static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved());
        break;
    case QAccessible::TextUpdated:
        e.kind = "replace";
        // Only the inserted text is kept: the offset stays 0, and the removed text is not
        // recorded.
        e.text = fromQt(static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted());
        break;
    case QAccessible::NameChanged:
        e.kind = "name";
        break;
    default:
        // Unhandled types are still recorded, so a surprising announcement shows up when a test
        // compares the whole list.
        e.kind = "other";
        break;
    }
    recorded.push_back(std::move(e));
}

// Aborts instead of returning null, so callers can use the result unchecked.
QAccessibleInterface* interfaceOf(CWnd* wnd) {
    QWidget* widget = widgetOf(wnd);
    QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!iface) {
        std::fprintf(stderr, "the window has no accessible interface\n");
        std::abort();
    }
    return iface;
}

QAccessibleTextInterface* textOf(CWnd* wnd) {
    QAccessibleTextInterface* text = interfaceOf(wnd)->textInterface();
    if (!text) {
        std::fprintf(stderr, "the window's accessible interface has no text\n");
        std::abort();
    }
    return text;
}

} // namespace

void TestDriver::listenAccessibility(bool on) {
    init();
    // Switching off clears the record too, so take the events before that.
    recorded.clear();
    setAccessibleEventHandler(on ? record : nullptr);
}

std::vector<TestDriver::AccessibleEvent> TestDriver::takeAccessibleEvents() {
    std::vector<AccessibleEvent> events;
    // The swap leaves the record empty, so each event is handed out once.
    events.swap(recorded);
    return events;
}

TestDriver::AccessibleReading TestDriver::readAccessible(CWnd* wnd) {
    QAccessibleInterface* iface = interfaceOf(wnd);
    AccessibleReading reading;
    // Roles other than editable text come back as the decimal value of Qt's enum, for example "43"
    // for a push button.
    reading.role = iface->role() == QAccessible::EditableText ? "editable text"
                                                              : std::to_string(int(iface->role()));
    reading.name = fromQt(iface->text(QAccessible::Name));
    const QAccessible::State state = iface->state();
    reading.editable = state.editable;
    reading.readOnly = state.readOnly;
    reading.multiLine = state.multiLine;
    // Unlike textOf(), a window without text is accepted here, and the text fields keep their zero
    // or empty defaults.
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        reading.count = text->characterCount();
        // The end offset is exclusive, so 0 to the count covers the whole text.
        reading.text = fromQt(text->text(0, reading.count));
        reading.caret = text->cursorPosition();
        reading.selections = text->selectionCount();
        reading.attributes = fromQt(text->attributes(0, &reading.runStart, &reading.runEnd));
    }
    return reading;
}

TestDriver::AccessiblePiece TestDriver::accessibleTextAt(CWnd* wnd, int offset,
                                                         const std::string& boundary, int side) {
    QAccessibleTextInterface* text = textOf(wnd);
    // Anything but "char" or "word" means a line, and only the sign of side matters.
    const QAccessible::TextBoundaryType type = boundary == "char"   ? QAccessible::CharBoundary
                                               : boundary == "word" ? QAccessible::WordBoundary
                                                                    : QAccessible::LineBoundary;
    AccessiblePiece piece;
    QString found = side < 0   ? text->textBeforeOffset(offset, type, &piece.start, &piece.end)
                    : side > 0 ? text->textAfterOffset(offset, type, &piece.start, &piece.end)
                               : text->textAtOffset(offset, type, &piece.start, &piece.end);
    piece.text = fromQt(found);
    return piece;
}

CRect TestDriver::accessibleCharacterRect(CWnd* wnd, int offset) {
    const QRect global = textOf(wnd)->characterRect(offset);
    if (global.isNull()) return CRect();
    // textOf() has already aborted for a window without a widget. Only the corner is mapped and
    // the size is added to it: local x 10 and width 8 give left 10 and an exclusive right of 18.
    const QPoint local = widgetOf(wnd)->mapFromGlobal(global.topLeft());
    return CRect(local.x(), local.y(), local.x() + global.width(), local.y() + global.height());
}

int TestDriver::accessibleOffsetAt(CWnd* wnd, int x, int y) {
    // Client coordinates go to the screen first, the reverse of accessibleCharacterRect().
    return textOf(wnd)->offsetAtPoint(widgetOf(wnd)->mapToGlobal(QPoint(x, y)));
}

void TestDriver::setAccessibleCaret(CWnd* wnd, int offset) {
    textOf(wnd)->setCursorPosition(offset);
}
