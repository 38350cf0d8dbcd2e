// Construction, the view's commands and the messages it records.

#include "keymonitor/moth_view.h"

#include "keymonitor/moth_app.h"
#include "platform/drawing/dc.h"
#include "platform/framework/ids.h"

// Records the keyboard messages that reach the view and has them shown. Each recording handler
// stores its three arguments, invalidates the whole view and passes the message on with Default();
// the repaint then runs from OnPaint to OnDraw, which works from the stored fields. The
// constructor registers the view with the application, whose PreTranslateMessage fills the
// pre-dispatch fields directly.
CMothView::CMothView() {
    if (CMothApp* app = mothApp()) app->monitorView = this;
}

CMothView::~CMothView() {
    // Clears the pointer only while it still names this view, so that another view registered
    // since then stays registered.
    if (CMothApp* app = mothApp(); app && app->monitorView == this) app->monitorView = nullptr;
}

const CRuntimeClass* CMothView::runtimeClass() {
    return CRuntimeClass::of<CMothView>("CMothView");
}

const CommandEntry* CMothView::GetCommandMap() const {
    // Both print commands share one handler. The row of zero and nulls ends the table.
    static constexpr CommandEntry map[] = {
        {ID_FILE_PRINT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_DIRECT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_PREVIEW, command<&CView::OnFilePrintPreview>, nullptr},
        {0, nullptr, nullptr},
    };
    return map;
}

void CMothView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    charCode = nChar;
    charRepeat = nRepCnt;
    charFlags = nFlags;
    linesChanged();
    Default();
}

void CMothView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    keyCode = nChar;
    keyRepeat = nRepCnt;
    keyFlags = nFlags;
    linesChanged();
    Default();
}

void CMothView::OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    sysCode = nChar;
    sysRepeat = nRepCnt;
    sysFlags = nFlags;
    linesChanged();
    Default();
}

// A dead key only prepares the next character: nothing to record.
void CMothView::OnDeadChar(UINT, UINT, UINT) {
    Default();
}

void CMothView::linesChanged() {
    Invalidate(TRUE);
    accessible_.linesChanged();
}

void CMothView::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

BOOL CMothView::OnPreparePrinting(CPrintInfo* info) {
    return DoPreparePrinting(info);
}

void CMothView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CMothView::OnEndPrinting(CDC*, CPrintInfo*) {}
