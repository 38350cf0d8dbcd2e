/*
 * Runs modal dialogs and, in test mode, answers them from the installed source without a user. A
 * zero timer set before exec fires inside the dialog's own loop and applies one answer at a time,
 * setting itself again while the dialog stays visible. When the loop ends, the main window is
 * activated unless another modal dialog is still up.
 */
#include "platform/qt/framework/modal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <deque>

#include "platform/base/crt.h"
#include "platform/framework/app.h"
#include "platform/qt/application.h"
#include "platform/qt/windows/window_impl.h"

namespace afx {
namespace {
// Not owned here: the source must stay alive until another, or null, is set.
DialogAnswerSource* answerSource = nullptr;

// A dialog that keeps refusing to close is closed by force after this many answers.
constexpr int maxAttempts = 64;
} // namespace

void setDialogAnswerSource(DialogAnswerSource* source) {
    answerSource = source;
}

bool takeAnswer(DialogAnswer& answer) {
    return answerSource != nullptr && answerSource->takeAnswer(answer);
}

std::deque<ShownDialog>& shownDialogs() {
    static std::deque<ShownDialog> shown;
    return shown;
}

void reportUnanswered(ShownDialog& shown) {
    shown.answered = false;
    std::fprintf(stderr, "UNANSWERED DIALOG \"%s\": %s\n", toFileSystemPath(shown.caption).c_str(),
                 toFileSystemPath(shown.text.empty() ? shown.title : shown.text).c_str());
}

QWidget* dialogOwner() {
    CWinApp* app = AfxGetApp();
    QWidget* main = app ? widgetOf(app->m_pMainWnd) : nullptr;
    return main && main->isVisible() ? main : nullptr;
}

void reactivateMainWindow() {
    if (QApplication::activeModalWidget()) return; // an outer dialog is still up
    if (QWidget* main = dialogOwner()) main->activateWindow();
    modalLoopEnded();
}

int runModal(QDialog& dialog, ShownDialog& shown,
             const std::function<void(const DialogAnswer&)>& answer,
             const std::function<void()>& cancel) {
    int result = 0;
    if (testMode()) {
        QPointer<QDialog> guard(&dialog);
        auto attempts = std::make_shared<int>(0);
        // Each step applies one answer; a dialog still open afterwards gets the next one.
        auto step = std::make_shared<std::function<void()>>();
        *step = [guard, attempts, step, &shown, answer, cancel] {
            // A closed dialog takes no answer, so what is left in the source stays for the next
            // one.
            if (!guard || !guard->isVisible()) return;
            if (*attempts == 0) {
                shown.width = guard->width();
                shown.height = guard->height();
            }
            // Counted before the test: 64 answers are applied, and the 65th step closes the
            // dialog.
            if (++*attempts > maxAttempts) {
                guard->done(QDialog::Rejected);
                return;
            }
            DialogAnswer next;
            if (takeAnswer(next)) {
                if (next.kind == DialogAnswer::Run && next.whileOpen)
                    next.whileOpen();
                else
                    answer(next);
            } else {
                reportUnanswered(shown);
                cancel();
            }
            // The answer may have closed or even destroyed the dialog, hence the second look at
            // guard; the timer lets the loop handle events between answers.
            if (guard && guard->isVisible()) QTimer::singleShot(0, guard, *step);
        };
        QTimer::singleShot(0, &dialog, *step);
        result = dialog.exec();
        // The step holds itself: release it now that the loop is over.
        *step = nullptr;
    } else {
        result = dialog.exec();
    }
    reactivateMainWindow();
    return result;
}

} // namespace afx
