// CQuillView while one of its commands waits in a modal dialog (ModalCommand): a close of the
// frame is held, and so are the notices of a load and of emergency copies. Each notice is shown
// once the text it concerns is on the screen, never over the text the window showed before, and
// never over another dialog.

#include <iterator>

#include "editor/view/modal_command.h"
#include "editor/view/quill_view.h"
#include "platform/framework/app.h"

namespace {

// The notice messages, in the order held ones are shown again.
constexpr UINT noticeMessages[] = {CQuillView::WM_LOAD_NOTICES, CQuillView::WM_KEPT_COPIES_NOTICE};

unsigned bitOf(UINT message) {
    for (std::size_t i = 0; i < std::size(noticeMessages); ++i)
        if (noticeMessages[i] == message) return 1u << i;
    return 0;
}

} // namespace

void CQuillView::showNotice(UINT message) {
    CQuillDoc* doc = GetDocument();
    if (!doc) return;
    if (modalDepth > 0) {
        heldNotices |= bitOf(message);
        return;
    }
    // The new text and its panes are on the screen before the box covers them.
    UpdateWindow();
    if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
    ModalCommand waiting(*this);
    if (message == WM_LOAD_NOTICES) {
        doc->tellLoadNotices();
        doc->tellOfCopiesBeside();
    } else {
        CQuillDoc::tellOfKeptCopies();
    }
}

void CQuillView::postHeldNotices() {
    for (UINT message : noticeMessages)
        if (heldNotices & bitOf(message)) PostMessage(message);
    heldNotices = 0;
}

bool CQuillView::holdCloseWhileModal() {
    if (modalDepth == 0) return false;
    closePending = true;
    return true;
}
