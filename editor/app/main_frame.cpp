// The main frame: its bars, the three status panes of the editor and the close with the save
// query.

#include "editor/app/main_frame.h"

#include <iterator>

#include "editor/app/resource_ids.h"
#include "editor/view/quill_view.h"
#include "editor/view/save_query.h"
#include "platform/base/crt.h"
#include "platform/framework/ids.h"

namespace {

// The panes from left to right.
constexpr UINT indicators[] = {
    ID_SEPARATOR,      ID_INDICATOR_STATE, ID_INDICATOR_LINE, ID_INDICATOR_COL,
    ID_INDICATOR_CAPS, ID_INDICATOR_NUM,   ID_INDICATOR_SCRL,
};

// The view and document the panes describe, or null while there is none: the pane then keeps
// its text.
CQuillView* describedView(const CFrameWnd& frame) {
    // The cast gives null both when there is no active view and when it is of another class.
    auto* view = dynamic_cast<CQuillView*>(frame.GetActiveView());
    return view && view->GetDocument() ? view : nullptr;
}

} // namespace

CMainFrame::~CMainFrame() = default;

const CRuntimeClass* CMainFrame::runtimeClass() {
    return CRuntimeClass::of<CMainFrame>("CMainFrame");
}

const CommandEntry* CMainFrame::GetCommandMap() const {
    // The table is static because the caller gets a pointer to it. Its rows carry only an update
    // handler, and the zero row marks the end.
    static constexpr CommandEntry map[] = {
        {ID_INDICATOR_STATE, nullptr, update<&CMainFrame::OnUpdateStatePane>},
        {ID_INDICATOR_LINE, nullptr, update<&CMainFrame::OnUpdateLinePane>},
        {ID_INDICATOR_COL, nullptr, update<&CMainFrame::OnUpdateColPane>},
        {0, nullptr, nullptr},
    };
    return map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    // The base class creates its part first; any -1 from here on reports that the window could not
    // be created.
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!toolBar.CreateEx(this, TBSTYLE_FLAT,
                          WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS |
                              CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                          CRect{}, AFX_IDW_TOOLBAR) ||
        !toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !statusBar.SetIndicators(indicators, int(std::size(indicators))))
        return -1;
    // Docking is allowed on the bar and on the frame before DockControlBar puts the bar in place.
    toolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&toolBar);
    return 0;
}

void CMainFrame::OnClose() {
    auto* view = describedView(*this);
    // Returning before the base call is what keeps the window open. Without a described view there
    // is nothing to ask about and the frame closes at once.
    if (view && !queryClose(*view)) return;
    CFrameWnd::OnClose();
}

void CMainFrame::OnUpdateStatePane(CCmdUI* ui) {
    // Enabled before the view is looked up, so the pane stays enabled while there is none.
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    const CQuillDoc& doc = *view->GetDocument();
    // A change outranks an earlier save: text saved and then edited shows Changed. With neither
    // flag set the pane is blank.
    ui->SetText(doc.textChanged ? L"Changed" : doc.textSaved ? L"Saved" : L"");
}

void CMainFrame::OnUpdateLinePane(CCmdUI* ui) {
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    wchar_t text[64];
    swprintf_s(text, std::size(text), L"Line %d / %d", view->caret().caretRow + 1,
               view->GetDocument()->lines.count);
    ui->SetText(text);
}

void CMainFrame::OnUpdateColPane(CCmdUI* ui) {
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    wchar_t text[64];
    // Columns count from 0 too: a caret at column 0 reads "Col 1".
    swprintf_s(text, std::size(text), L"Col %d", view->caret().caretCol + 1);
    ui->SetText(text);
}
