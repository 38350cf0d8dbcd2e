#pragma once
// A ModalCommand lives while one of the view's commands waits for a modal dialog (the save
// query, a file dialog, a message box). Inside such a dialog keys still reach the key table,
// so Ctrl+Q can ask to close the frame; destroying the frame then would pull the view out from
// under the waiting command. The close is held instead and posted when the outermost ends, as
// are the notices that would have put a second box over the first. Only it and
// holdCloseWhileModal touch the view's count of waiting commands.

#include "editor/view/quill_view.h"

class ModalCommand {
public:
    explicit ModalCommand(CQuillView& view) : view_(view) { ++view_.modalDepth; }
    ModalCommand(const ModalCommand&) = delete;
    ModalCommand& operator=(const ModalCommand&) = delete;
    ~ModalCommand() {
        if (--view_.modalDepth > 0) return;
        if (view_.closePending) {
            view_.closePending = false;
            if (CWnd* frame = view_.GetParent()) PostMessageW(frame, WM_CLOSE, 0, 0);
        }
        view_.postHeldNotices();
    }

private:
    CQuillView& view_;
};
