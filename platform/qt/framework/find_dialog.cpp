// The find dialog on a QDialog that is not modal: labelled fields (their labels are what a
// screen reader says for them), a Match case box and a column of buttons, the first the default.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/framework/find_dialog.h"
#include "platform/framework/translation.h"
#include "platform/qt/keyboard_input.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {

// Routes Escape, the title bar's close and Shift+Enter to the Impl, testing impl for null each
// time. Both ways of closing end in Impl::terminate(), so the owner is told the same way whichever
// the user picks.
class FindDialogWidget : public QDialog {
public:
    FindDialogWidget(QWidget* owner, CFindReplaceDialog::Impl* impl) : QDialog(owner), impl(impl) {}

    // Null once the dialog object is gone: the widget, deleted later, does nothing more.
    CFindReplaceDialog::Impl* impl;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Alt and a letter underlined in a label or a button act on it from any field.
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void reject() override;
};

} // namespace

struct CFindReplaceDialog::Impl {
    explicit Impl(CFindReplaceDialog& owner) : dialog(owner) {}
    CFindReplaceDialog& dialog;
    // Turns null by itself when Qt deletes the widget, for instance together with the owner's
    // window, so the destructor and SetActiveWindow() test it first.
    QPointer<FindDialogWidget> widget;
    QLineEdit* findField = nullptr;
    QLineEdit* replaceField = nullptr;
    QCheckBox* matchCase = nullptr;
    QPushButton* next = nullptr;
    // Set once the end has begun; from then on request() and terminate() return at once, so
    // nothing more is sent to the owner.
    bool closing = false;

    // Tells the owner of a request with these flags besides Match case.
    void request(DWORD flags) {
        if (closing) return;
        // Replaces the flags of the previous request as a whole. Shift+Enter with the box ticked
        // gives FR_FINDNEXT and FR_MATCHCASE without FR_DOWN, which means a search backwards.
        dialog.flags_ = flags | (matchCase->isChecked() ? FR_MATCHCASE : 0);
        if (dialog.owner_ != nullptr && dialog.owner_->hasWindow())
            dialog.owner_->SendMessage(WM_FINDREPLACE, 0, LPARAM(&dialog));
    }
    void find(bool down) {
        if (!findField->text().isEmpty()) request(FR_FINDNEXT | (down ? FR_DOWN : 0));
    }
    // The owner hears of it once, then the dialog goes.
    void terminate() {
        if (closing) return;
        // Must come before closing is set, because request() sends nothing once it is.
        request(FR_DIALOGTERM);
        closing = true;
        if (widget) {
            widget->hide();
            // Deleted later, not now: this call may come from the widget's own key or close
            // handler or from a button's click, which still has to return into it.
            widget->deleteLater();
        }
        if (dialog.owner_ != nullptr)
            if (QWidget* owner = widgetOf(dialog.owner_)) owner->window()->activateWindow();
        // Destroys this Impl as well, so no member may be touched after it, here or in a caller.
        delete &dialog;
    }
};

void FindDialogWidget::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        if (impl) impl->find(false);
        return;
    }
    // QDialog clicks the default button, Find Next, on a plain Enter and calls reject() on Escape.
    QDialog::keyPressEvent(event);
}

namespace {
// Whether text marks letter as its access key ("Match &case" marks C).
bool marks(const QString& text, QChar letter) {
    // Looks at the first ampersand only; a text that ends with it marks nothing.
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() && text[at + 1].toUpper() == letter.toUpper();
}
} // namespace

bool FindDialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only Alt with A to Z is handled, and Ctrl rules it out, since Ctrl+Alt is how AltGr can
    // arrive when typing characters. Returning false lets the field have the key.
    if (!(key->modifiers() & Qt::AltModifier) || (key->modifiers() & Qt::ControlModifier) ||
        key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
        return false;
    // Key_N is 13 after Key_A, so Alt+N gives 'A' + 13 = 'N' and finds "Fi&nd what:".
    const QChar letter(char16_t('A' + (key->key() - Qt::Key_A)));
    // Labels are searched before buttons, so a label wins if a translation gives both the same
    // letter.
    for (QLabel* label : findChildren<QLabel*>())
        if (marks(label->text(), letter) && label->buddy()) {
            label->buddy()->setFocus(Qt::ShortcutFocusReason);
            if (auto* field = qobject_cast<QLineEdit*>(label->buddy())) field->selectAll();
            return true;
        }
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (marks(button->text(), letter) && button->isEnabled()) {
            // Only the check box takes the focus; a push button acts while the caret stays in the
            // field.
            if (qobject_cast<QCheckBox*>(button)) button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return true;
        }
    return false;
}

void FindDialogWidget::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // The base handler may already have gone through reject() and ended the dialog, in which case
    // impl is null by now.
    if (impl) impl->terminate();
}

void FindDialogWidget::reject() {
    if (impl) impl->terminate();
}

CFindReplaceDialog::CFindReplaceDialog() : impl_(std::make_unique<Impl>(*this)) {}

CFindReplaceDialog::~CFindReplaceDialog() {
    impl_->closing = true;
    if (impl_->widget) {
        // The widget lives on until the event loop deletes it. Cutting the link keeps its buttons
        // and keys from reaching a destroyed Impl.
        impl_->widget->impl = nullptr;
        impl_->widget->hide();
        impl_->widget->deleteLater();
    }
}

BOOL CFindReplaceDialog::Create(BOOL findDialogOnly, const wchar_t* findWhat,
                                const wchar_t* replaceWith, DWORD flags, CWnd* owner) {
    owner_ = owner;
    findOnly_ = findDialogOnly != FALSE;
    flags_ = flags;
    QWidget* ownerWidget = owner ? widgetOf(owner) : nullptr;
    // Parented to the owner's top-level window, so it stays above that window.
    auto* widget = new FindDialogWidget(ownerWidget ? ownerWidget->window() : nullptr, impl_.get());
    impl_->widget = widget;
    widget->setModal(false);
    // Its mnemonics act at once through the filter below, not after Qt's delayed click.
    keepOwnKeys(widget);
    widget->setWindowTitle(findOnly_ ? afx::qstr(afx::tr("find", L"Find"))
                                     : afx::qstr(afx::tr("find", L"Replace")));

    auto* grid = new QGridLayout;
    auto* findLabel = new QLabel(afx::qstr(afx::tr("find", L"Fi&nd what:")));
    impl_->findField = new QLineEdit(afx::qstr(findWhat));
    impl_->findField->setAccessibleName(afx::qstr(afx::tr("find", L"Find what")));
    findLabel->setBuddy(impl_->findField);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(impl_->findField, 0, 1);
    // Without this part replaceField stays null, and GetReplaceString() returns an empty string.
    if (!findOnly_) {
        auto* replaceLabel = new QLabel(afx::qstr(afx::tr("find", L"Re&place with:")));
        impl_->replaceField = new QLineEdit(afx::qstr(replaceWith));
        impl_->replaceField->setAccessibleName(afx::qstr(afx::tr("find", L"Replace with")));
        replaceLabel->setBuddy(impl_->replaceField);
        grid->addWidget(replaceLabel, 1, 0);
        grid->addWidget(impl_->replaceField, 1, 1);
    }
    impl_->matchCase = new QCheckBox(afx::qstr(afx::tr("find", L"Match &case")));
    impl_->matchCase->setChecked((flags & FR_MATCHCASE) != 0);
    grid->addWidget(impl_->matchCase, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);

    auto* buttons = new QVBoxLayout;
    // Each button acts through the widget's link to the dialog, which goes with the dialog.
    auto button = [&](const wchar_t* text, void (*action)(Impl&)) {
        auto* b = new QPushButton(afx::qstr(afx::tr("find", text)));
        // Otherwise a button with the focus would become the default, and Enter would no longer
        // mean Find Next.
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, widget, [widget, action] {
            if (widget->impl) action(*widget->impl);
        });
        buttons->addWidget(b);
        return b;
    };
    impl_->next =
        button(afx::shownText("find", L"&Find Next"), [](Impl& impl) { impl.find(true); });
    impl_->next->setDefault(true);
    button(afx::shownText("find", L"Find Pre&vious"), [](Impl& impl) { impl.find(false); });
    if (!findOnly_) {
        button(afx::shownText("find", L"&Replace"),
               [](Impl& impl) { impl.request(FR_REPLACE | FR_DOWN); });
        button(afx::shownText("find", L"Replace &All"),
               [](Impl& impl) { impl.request(FR_REPLACEALL | FR_DOWN); });
    }
    button(afx::shownText("find", L"Close"), [](Impl& impl) { impl.terminate(); });
    buttons->addStretch(1);
    QPushButton* next = impl_->next;
    QObject::connect(impl_->findField, &QLineEdit::textChanged, next,
                     [next](const QString& text) { next->setEnabled(!text.isEmpty()); });
    // textChanged reports later changes only, so the state for the initial text is set by hand.
    impl_->next->setEnabled(!impl_->findField->text().isEmpty());

    auto* layout = new QGridLayout(widget);
    layout->addLayout(grid, 0, 0);
    layout->addLayout(buttons, 0, 1);
    // Has to follow the layouts: the fields and buttons were made without a parent and become
    // children of the widget only when its layout takes them in.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(widget);
    widget->adjustSize();
    // Beside the text, not over its middle: at the owner's top right corner.
    if (ownerWidget != nullptr) {
        const QRect area = ownerWidget->window()->frameGeometry();
        // For an owner spanning 100 to 1099 and a dialog 400 wide, x is 1099 - 400 - 24 = 675.
        // With an owner narrower than the dialog, the left edge is used instead.
        widget->move(std::max(area.left(), area.right() - widget->width() - 24), area.top() + 64);
    }
    widget->show();
    SetActiveWindow();
    return TRUE;
}

CString CFindReplaceDialog::GetFindString() const {
    return impl_->findField ? afx::wstr(impl_->findField->text()) : CString();
}

CString CFindReplaceDialog::GetReplaceString() const {
    return impl_->replaceField ? afx::wstr(impl_->replaceField->text()) : CString();
}

void CFindReplaceDialog::SetActiveWindow() {
    if (!impl_->widget) return;
    impl_->widget->raise();
    impl_->widget->activateWindow();
    impl_->findField->setFocus(Qt::OtherFocusReason);
    impl_->findField->selectAll();
}

// Deletes the dialog object, so the caller's pointer is dead afterwards.
void CFindReplaceDialog::close() {
    impl_->terminate();
}
