// A view that paints its own text, as Qt's accessibility (AT-SPI on Linux) sees it: an editable
// or read-only multi-line text object whose text, caret and changes come from the view's
// description. Every question goes to the description anew: nothing is copied or kept here.

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/framework/accessible_text.h"
#include "platform/framework/view.h"
#include "platform/qt/framework/accessible_text.h"
#include "platform/qt/windows/surface_widget.h"
#include "platform/qt/windows/window_impl.h"

namespace {

// The length is passed explicitly, so the conversion does not depend on a terminator and keeps any
// null character inside the text.
QString toQt(const CString& text) {
    return QString::fromWCharArray(text.data(), qsizetype(text.size()));
}

// Whatever is neither a character nor a word, such as a sentence, paragraph or line, is answered
// by row. NoBoundary would land there too, so piece() handles it before calling this.
afx::TextBoundary boundaryOf(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::CharBoundary:
        return afx::TextBoundary::character;
    case QAccessible::WordBoundary:
        return afx::TextBoundary::word;
    default:
        return afx::TextBoundary::row;
    }
}

// The description of the view that widget backs, or null (the view has gone, or has none).
afx::AccessibleText* descriptionOf(const QWidget* widget) {
    // The cast gives null for a window that is not a CView, so other kinds of window count as
    // having no description.
    auto* view = dynamic_cast<CView*>(windowOf(widget));
    return view ? view->accessibleText() : nullptr;
}

// Qt can keep this object longer than the view has a description. Each override that needs the
// description therefore fetches it through described() and has an answer for null: an empty
// string, offset 0, point offset -1 or an empty rectangle.
class PaintedTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PaintedTextAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::EditableText) {}

    // Qt reaches the text functions only through this call. The static_cast matters because the
    // result is a void pointer: the text base lies at another address than the object's first
    // base, and a plain this would be misread.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Output is a terminal to AT-SPI: the role screen readers speak each change of as it comes.
    QAccessible::Role role() const override {
        const afx::AccessibleText* text = described();
        return text && text->showsOutput() ? QAccessible::Terminal : QAccessible::EditableText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiLine = true;
        state.focusable = true;
        const afx::AccessibleText* text = described();
        // Without a description the text counts as not editable, and readOnly, being the exact
        // opposite, is then set.
        state.editable = text && text->editable();
        state.readOnly = !state.editable;
        return state;
    }

    // Only the name comes from the description. The other kinds, and the name once the description
    // is gone, fall back to what Qt gives for the widget.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            if (afx::AccessibleText* text = described()) return toQt(text->name());
        return QAccessibleWidget::text(kind);
    }

    // No selection: the view has none.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    int cursorPosition() const override {
        afx::AccessibleText* text = described();
        return text ? text->caretOffset() : 0;
    }
    void setCursorPosition(int position) override {
        if (afx::AccessibleText* text = described()) text->setCaretOffset(position);
    }

    QString text(int startOffset, int endOffset) const override {
        afx::AccessibleText* text = described();
        return text ? toQt(afx::textBetween(*text, startOffset, endOffset)) : QString();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return piece(afx::textBefore, offset, type, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return piece(afx::textAfter, offset, type, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return piece(afx::textAt, offset, type, startOffset, endOffset);
    }
    int characterCount() const override {
        afx::AccessibleText* text = described();
        return text ? text->characterCount() : 0;
    }

    // In screen coordinates, as the bridge gives them out.
    QRect characterRect(int offset) const override {
        afx::AccessibleText* text = described();
        afx::CharacterBox box;
        if (!text || !text->characterBox(offset, box)) return QRect();
        // Only the corner is mapped, the size is taken over as it is. For a widget whose origin is
        // at (100, 50) on the screen, a box at (8, 16) is reported at (108, 66).
        return QRect(widget()->mapToGlobal(QPoint(box.x, box.y)), QSize(box.width, box.height));
    }
    int offsetAtPoint(const QPoint& point) const override {
        afx::AccessibleText* text = described();
        // -1 says that no character is there; 0 would name the first one.
        if (!text) return -1;
        const QPoint local = widget()->mapFromGlobal(point);
        return text->offsetAtPoint(local.x(), local.y());
    }
    void scrollToSubstring(int, int) override {}

    // The whole text is one run of attributes, whichever offset is asked about: with 120
    // characters the range is always 0 to 120, so a client stepping from run to run is done after
    // one step.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        afx::AccessibleText* text = described();
        *startOffset = 0;
        *endOffset = text ? text->characterCount() : 0;
        return text ? toQt(text->attributes()) : QString();
    }

private:
    afx::AccessibleText* described() const { return descriptionOf(widget()); }

    using Finder = afx::TextPiece (*)(afx::AccessibleText&, int, afx::TextBoundary);
    // Common path of the before, after and at queries, which differ only in the finder they pass.
    // The range is zeroed first, so a missing description yields an empty piece with defined
    // offsets.
    QString piece(Finder find, int offset, QAccessible::TextBoundaryType type, int* startOffset,
                  int* endOffset) const {
        *startOffset = *endOffset = 0;
        afx::AccessibleText* text = described();
        if (!text) return QString();
        // With no boundary the offset and the finder play no part: all three queries return the
        // complete text.
        if (type == QAccessible::NoBoundary) {
            *endOffset = text->characterCount();
            return toQt(afx::textBetween(*text, 0, -1));
        }
        const afx::TextPiece found = find(*text, offset, boundaryOf(type));
        *startOffset = found.start;
        *endOffset = found.end;
        return toQt(found.text);
    }
};

// Returning null leaves the object to Qt's other factories and its standard widget interface. The
// description is tested only at creation, and Qt caches the interface it made for an object.
QAccessibleInterface* paintedTextFactory(const QString&, QObject* object) {
    auto* surface = dynamic_cast<SurfaceWidget*>(object);
    if (!surface || !descriptionOf(surface)) return nullptr;
    return new PaintedTextAccessible(surface);
}

// While null, events go to the platform; otherwise it also makes accessibilityActive() true.
AccessibleEventHandler testHandler = nullptr;

// The widget of a window whose text is described, while a client listens; null otherwise.
QWidget* listenedWidget(CWnd* window) {
    // Checking for a listener here lets the announce functions return before they convert any
    // text.
    if (!window || !afx::accessibilityActive()) return nullptr;
    return widgetOf(window);
}

// The event lives on the caller's stack, so a handler must not keep the pointer after it returns.
void announce(QAccessibleEvent& event) {
    if (testHandler)
        testHandler(&event);
    else
        QAccessible::updateAccessibility(&event);
}

} // namespace

void setAccessibleEventHandler(AccessibleEventHandler handler) {
    testHandler = handler;
}

// Has to run before a client first asks about a view's widget, since Qt would go on using the
// standard interface it had cached for it. Calls after the first do nothing.
void installAccessibleViews() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(paintedTextFactory);
}

namespace afx {

bool accessibilityActive() {
    return testHandler != nullptr || QAccessible::isActive();
}

// The offset is read from the description at this moment, so the caret must already have moved
// there when this is called.
void announceCaretMoved(CWnd* window) {
    QWidget* widget = listenedWidget(window);
    AccessibleText* text = widget ? descriptionOf(widget) : nullptr;
    if (!text) return;
    QAccessibleTextCursorEvent event(widget, text->caretOffset());
    announce(event);
}

void announceTextInserted(CWnd* window, int offset, const CString& inserted) {
    if (QWidget* widget = listenedWidget(window)) {
        // Qt places the event's caret behind the inserted text: three characters inserted at
        // offset 5 give caret 8.
        QAccessibleTextInsertEvent event(widget, offset, toQt(inserted));
        announce(event);
    }
}

void announceTextRemoved(CWnd* window, int offset, const CString& removed) {
    if (QWidget* widget = listenedWidget(window)) {
        // The removed text must come from the caller, because the description may no longer hold
        // it. Qt sets this event's caret to the offset itself.
        QAccessibleTextRemoveEvent event(widget, offset, toQt(removed));
        announce(event);
    }
}

// For an exchange of the entire text: the event's position is fixed at 0, so both strings have to
// start at the beginning of the text.
void announceTextReplaced(CWnd* window, const CString& removed, const CString& inserted) {
    QWidget* widget = listenedWidget(window);
    if (!widget) return;
    QAccessibleTextUpdateEvent event(widget, 0, toQt(removed), toQt(inserted));
    announce(event);
    // The name is supplied by the description as well and may differ with the new content, so
    // clients are told to read it again, after the text change.
    QAccessibleEvent named(widget, QAccessible::NameChanged);
    announce(named);
}

} // namespace afx
