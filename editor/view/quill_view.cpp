// CQuillView itself: construction, the message and command maps, the screen font, the cell
// metrics and the size of the page. Its other concepts each have a quill_view_*.cpp of their
// own (painting, scrolling, keys, editing, the caret, the clipboard, find, undo, printing, the
// wheel, what waits for a modal dialog, files changed by another program).

#include <algorithm>
#include <cwchar>

#include "editor/view/edit_command_ids.h"
#include "editor/view/file_commands.h"
#include "editor/view/quill_view.h"
#include "platform/base/codepage.h"
#include "platform/drawing/dc.h"
#include "platform/framework/ids.h"
#include "platform/framework/translation.h"

CQuillView::CQuillView() {
    if (editViewSlot) *editViewSlot = this;
}

CQuillView::~CQuillView() {
    if (editViewSlot) *editViewSlot = nullptr;
    // An open find dialog goes with the view it searches.
    delete finder_.dialog;
}

std::string CQuillView::endOfTextBytes() {
    const wchar_t* words = afx::tr("view", L"[* End of text *]");
    const int count = int(std::wcslen(words));
    std::string bytes(std::size_t(count) * 2, '\0');
    bytes.resize(std::size_t(WideCharToMultiByte(1251, 0, words, count, bytes.data(),
                                                 int(bytes.size()), nullptr, nullptr)));
    return bytes;
}

const CRuntimeClass* CQuillView::runtimeClass() {
    return CRuntimeClass::of<CQuillView>("CQuillView");
}

CQuillDoc* CQuillView::GetDocument() const {
    return dynamic_cast<CQuillDoc*>(CView::GetDocument());
}

// The commands the view handles itself; the framework routes these to the view first.
const CommandEntry* CQuillView::GetCommandMap() const {
    static constexpr CommandEntry map[] = {
        {ID_FILE_NEW, command<&CQuillView::OnFileNew>, nullptr},
        {ID_FILE_OPEN, command<&CQuillView::OnFileOpen>, nullptr},
        {ID_FILE_SAVE, command<&CQuillView::OnFileSave>, update<&CQuillView::OnUpdateFileSave>},
        {ID_FILE_SAVE_AS, command<&CQuillView::OnFileSaveAs>,
         update<&CQuillView::OnUpdateFileSaveAs>},
        {ID_FILE_PRINT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_DIRECT, command<&CView::OnFilePrint>, nullptr},
        {ID_FILE_PRINT_PREVIEW, command<&CView::OnFilePrintPreview>, nullptr},
        {ID_EDIT_COPY, command<&CQuillView::OnEditCopy>, update<&CQuillView::OnUpdateEditCopy>},
        {ID_EDIT_CUT, command<&CQuillView::OnEditCut>, update<&CQuillView::OnUpdateEditCopy>},
        {ID_EDIT_PASTE, command<&CQuillView::OnEditPaste>, update<&CQuillView::OnUpdateEditPaste>},
        {ID_EDIT_FIND, command<&CQuillView::OnEditFind>, nullptr},
        {ID_EDIT_FIND_NEXT, command<&CQuillView::OnEditFindNext>, nullptr},
        {ID_EDIT_FIND_PREVIOUS, command<&CQuillView::OnEditFindPrevious>, nullptr},
        {ID_EDIT_REPLACE, command<&CQuillView::OnEditReplace>, nullptr},
        {ID_EDIT_UNDO, command<&CQuillView::OnEditUndo>, update<&CQuillView::OnUpdateEditUndo>},
        {ID_EDIT_REDO, command<&CQuillView::OnEditRedo>, update<&CQuillView::OnUpdateEditRedo>},
        {0, nullptr, nullptr},
    };
    return map;
}

void CQuillView::OnUpdateFileSave(CCmdUI* ui) {
    const CQuillDoc* doc = GetDocument();
    ui->Enable(doc && doc->textChanged);
}

// Save As stays enabled.
void CQuillView::OnUpdateFileSaveAs(CCmdUI* /*ui*/) {}

// The view's own messages: the find dialog's requests, the count of matches going on, and the
// notices held until the text is on the screen (quill_view_modal.cpp).
LRESULT CQuillView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_FINDREPLACE) {
        onFindRequest(lParam);
        return 0;
    }
    if (message == WM_COUNT_MATCHES) {
        countMatches();
        return 0;
    }
    if (message != WM_LOAD_NOTICES && message != WM_KEPT_COPIES_NOTICE)
        return CView::WindowProc(message, wParam, lParam);
    showNotice(message);
    return 0;
}

void CQuillView::OnInitialUpdate() {
    // Every route of the framework that gives the view a new or another text passes here (the
    // command line, the shell, a drop, the recent-file list, the framework's New and Open): the
    // text starts at its top, as after the editor's own Open. The base repaints the whole view.
    startAtTop();
    CView::OnInitialUpdate();
    accessible_.textReplaced();
    // The framework's routes that replace the text ask the save query first.
    if (CQuillDoc* doc = GetDocument()) {
        doc->askBeforeReplacingWith(FileCommands::askBeforeReplacingText);
        doc->whenChangedOnDisk(reactToChangeOnDisk);
        if (doc->takeDueNotices()) PostMessage(WM_LOAD_NOTICES);
    }
    if (screenFont_.fontCreated) return;
    screenFont_.font.Attach(CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET,
                                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        FF_SWISS, L"Courier New"));
    screenFont_.fontCreated = true;
}

void CQuillView::measureMetrics(CDC* dc) {
    SIZE one{}, two{}, tall{};
    GetTextExtentPoint32W(dc, L"W", 1, &one);
    GetTextExtentPoint32W(dc, L"WW", 2, &two);
    GetTextExtentPoint32W(dc, L"Ay", 2, &tall);
    // One character step, whatever the side bearings.
    CellMetrics measured = CellMetrics::measured(two.cx - one.cx, tall.cy);
    measured.marginLeft = metrics_.marginLeft;
    measured.marginTop = metrics_.marginTop;
    measured.marginRight = metrics_.marginRight;
    measured.marginBottom = metrics_.marginBottom;
    metrics_ = measured;
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

void CQuillView::updatePageSize(const RECT& client) {
    viewport_.pageCols = metrics_.pageColsIn(client);
    viewport_.pageRows = metrics_.pageRowsIn(client);
}

void CQuillView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (!metrics_.metricsReady) return;
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

BOOL CQuillView::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    FillRect(dc, &client, &brushes_.backBrush);
    return TRUE;
}

void CQuillView::startAtTop() {
    caret_.caretCol = caret_.caretRow = 0;
    viewport_.moveOrigin(0, 0);
    // Another text: no match of the old one is marked or counted, no run of cuts goes on.
    finder_.mark = {};
    finder_.textChanged();
    cutRun_.open = false;
}

void CQuillView::setViewportOrigin(int leftCol, int topRow) {
    viewport_.moveOrigin(leftCol, topRow);
    InvalidateRect(nullptr, TRUE);
}

void CQuillView::useMetrics(const CellMetrics& metrics) {
    metrics_ = metrics;
    if (!metrics_.metricsReady) {
        viewport_.pageCols = Viewport::initialPageCols;
        viewport_.pageRows = Viewport::initialPageRows;
        return;
    }
    CRect client;
    GetClientRect(&client);
    updatePageSize(client);
}

void CQuillView::forgetScreenFont() {
    screenFont_.font.DeleteObject();
    screenFont_.fontCreated = false;
    useMetrics(CellMetrics{});
}
