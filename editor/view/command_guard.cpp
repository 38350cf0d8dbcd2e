/*
 * Turns a failure caught by guardCommand into an error box, its text chosen by the kind of
 * failure.
 */
#include "editor/view/command_guard.h"

#include "editor/view/modal_command.h"
#include "platform/framework/app.h"
#include "platform/framework/translation.h"

void reportFailedCommand(CQuillView& view, CommandFailure failure) {
    const wchar_t* text = failure == CommandFailure::outOfMemory
                              ? afx::tr("message", L"There is not enough memory to carry out "
                                                   L"this command.")
                              : afx::tr("message", L"The text cannot grow any further.");
    // This runs inside guardCommand's catch handler, where a second bad_alloc would otherwise
    // escape to guardCommand's caller.
    try {
        ModalCommand waiting(view);
        AfxMessageBox(text, MB_OK | MB_ICONERROR, 0);
    } catch (const std::bad_alloc&) {
    }
}
