#pragma once
// The message a window is handling, so that CWnd::Default can finish it: messages made from a
// toolkit event carry that event's own default processing (a key press reaching a dialog's
// button, a click reaching the widget), which runs at most once, when the handler asks for the
// default processing.

#include <functional>

#include "platform/base/messages.h"

struct MessageContext {
    CWnd* wnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::function<void()> toolkitDefault; // may be empty
    bool defaultDone = false;
    MessageContext* outer = nullptr;
};

// Calls wnd->WindowProc with the message recorded as the one being handled. When defaultRan is
// given, it tells whether the handler asked for the default processing of toolkitDefault.
LRESULT sendWindowMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam,
                          std::function<void()> toolkitDefault = {}, bool* defaultRan = nullptr);

// The innermost message being handled, or null.
MessageContext* currentMessage();
