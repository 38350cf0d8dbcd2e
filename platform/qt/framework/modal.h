#pragma once
// Running the framework's modal dialogs: the modal loop itself, what happens after it (the
// main window active again), and in test mode the answers of the installed source, applied from
// inside the dialog's loop, with a record of every dialog shown.

#include <QDialog>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/framework/dialog_answers.h"

namespace afx {

// The next answer from the installed source; false with none.
bool takeAnswer(DialogAnswer& answer);
// A deque: a dialog keeps a reference to its record while others open on top of it.
std::deque<ShownDialog>& shownDialogs();
// Records a dialog that had no answer: loudly, on the standard error too.
void reportUnanswered(ShownDialog& shown);

// Runs dialog modally. In test mode, answer(dialog) is called from inside the loop for each
// queued answer until the dialog has closed; with no answer left it is recorded as unanswered
// and closed by cancel. Afterwards the main window is active again.
int runModal(QDialog& dialog, ShownDialog& shown,
             const std::function<void(const DialogAnswer&)>& answer,
             const std::function<void()>& cancel);

// A frame's close asked for while a modal loop runs waits for the last loop to end.
void closeAfterModalLoops(QWidget* frameWidget);
// Every modal loop of the framework calls this when it has ended.
void modalLoopEnded();

// The program's own message loop (CWinThread::Run) is running.
extern bool messageLoopRunning;

// After any modal loop: offscreen and without a window manager nothing is active any more.
void reactivateMainWindow();
// The widget that owns the framework's dialogs: the main window, if any.
QWidget* dialogOwner();

} // namespace afx
