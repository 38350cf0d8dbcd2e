// CDialog on a QDialog built from its template: buttons send their ids as commands, Escape and
// the close box are the Cancel command, and DoModal returns what EndDialog was given.

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <cstdio>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/framework/dialog.h"
#include "platform/framework/resources.h"
#include "platform/framework/translation.h"
#include "platform/qt/framework/dialog_builder.h"
#include "platform/qt/framework/modal.h"
#include "platform/qt/wide_strings.h"
#include "platform/qt/windows/window_impl.h"

namespace {
class AfxDialogWidget : public QDialog {
public:
    explicit AfxDialogWidget(QWidget* owner) : QDialog(owner) {}

protected:
    // As in the window system's dialogs, Up and Down move between the buttons like Left and
    // Right (Qt's buttons take only those two).
    void keyPressEvent(QKeyEvent* event) override {
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
                focusNextPrevChild(event->key() == Qt::Key_Down);
                return;
            }
        }
        QDialog::keyPressEvent(event);
    }

public:
    // Escape and the close box reach the dialog as its Cancel command.
    void reject() override {
        if (auto* dialog = dynamic_cast<CDialog*>(windowOf(this)))
            dialog->SendMessage(WM_COMMAND, IDCANCEL);
        else
            QDialog::reject();
    }
};
} // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

CDialog::~CDialog() = default;

BOOL CDialog::OnInitDialog() {
    DoDataExchange(nullptr);
    return TRUE;
}

void CDialog::OnOK() {
    EndDialog(IDOK);
}
void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
void CDialog::OnClose() {
    SendMessage(WM_COMMAND, IDCANCEL);
}

void CDialog::EndDialog(int result) {
    result_ = result;
    ended_ = true;
    if (auto* widget = dynamic_cast<QDialog*>(widgetOf(this))) widget->done(result);
}

BOOL CDialog::OnCmdMsg(UINT id, CCmdUI* ui) {
    static constexpr CommandEntry framework[] = {
        {IDOK, command<&CDialog::OnOK>, nullptr},
        {IDCANCEL, command<&CDialog::OnCancel>, nullptr},
        {0, nullptr, nullptr},
    };
    if (dispatchOwnCommand(id, ui)) return TRUE;
    return dispatchTable(framework, id, ui);
}

std::intptr_t CDialog::DoModal() {
    const DialogResource* resource = AfxFindDialog(templateId_);
    if (!resource) return -1;
    QWidget* owner =
        parent_ && widgetOf(parent_) ? widgetOf(parent_)->window() : afx::dialogOwner();
    auto* widget = new AfxDialogWidget(owner);
    WindowImpl::adopt(this, widget);
    result_ = IDCANCEL;
    ended_ = false;

    afx::ShownDialog shown;
    shown.kind = afx::ShownDialog::Dialog;
    shown.templateId = templateId_;
    shown.caption = resource->caption ? afx::tr("dialog", resource->caption) : L"";
    shown.text = afx::wstr(afx::buildDialog(*widget, *resource, [this](int id) {
        SendMessage(WM_COMMAND, WPARAM(UINT(id) & 0xFFFF));
    }));
    const std::size_t index = afx::shownDialogs().size();
    afx::shownDialogs().push_back(shown);

    OnInitDialog();
    if (!ended_ && hasWindow()) {
        auto pressButton = [this, widget](int id) {
            if (auto* button = qobject_cast<QPushButton*>(afx::dialogControl(*widget, id))) {
                if (button->isEnabled()) button->click();
                return;
            }
            // Cancel exists without a button of its own, as Escape; others need their button.
            if (id != IDCANCEL)
                std::fprintf(stderr, "dialog %u has no button %d\n", templateId_, id);
            widget->reject();
        };
        afx::runModal(
            *widget, afx::shownDialogs()[index],
            [pressButton, widget](const afx::DialogAnswer& answer) {
                if (answer.kind == afx::DialogAnswer::Press)
                    pressButton(answer.button);
                else
                    widget->reject();
            },
            [widget] { widget->reject(); });
    } else {
        afx::reactivateMainWindow();
    }
    const std::intptr_t result = result_;
    afx::shownDialogs()[index].result = result;
    if (hasWindow()) DestroyWindow();
    return result;
}
