/*
 * Tracks nested messages as a chain of contexts living on the call stack: each send links its own
 * in front, calls WindowProc and unlinks it, so the current message is the deepest one.
 */
#include "platform/windows/message_context.h"

#include "platform/windows/wnd.h"

namespace {
MessageContext* innermost = nullptr;
}

LRESULT sendWindowMessage(CWnd* wnd, UINT message, WPARAM wParam, LPARAM lParam,
                          std::function<void()> toolkitDefault, bool* defaultRan) {
    if (wnd == nullptr) return 0;
    MessageContext context;
    context.wnd = wnd;
    context.message = message;
    context.wParam = wParam;
    context.lParam = lParam;
    context.toolkitDefault = std::move(toolkitDefault);
    context.outer = innermost;
    innermost = &context;
    // Unlinks on an exception too; otherwise innermost would point at a dead stack object.
    struct Restore {
        MessageContext& context;
        ~Restore() { innermost = context.outer; }
    } restore{context};
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (defaultRan != nullptr) *defaultRan = context.defaultDone;
    return result;
}

MessageContext* currentMessage() {
    return innermost;
}
