// The main frame: its bars, the four status panes of the editor and the close with the save
// query.

#include "editor/app/main_frame.h"

#include <climits>
#include <iterator>

#include "editor/app/resource_ids.h"
#include "editor/view/file_commands.h"
#include "editor/view/quill_view.h"
#include "platform/base/crt.h"
#include "platform/framework/ids.h"
#include "platform/framework/standard_bars.h"
#include "platform/framework/translation.h"

namespace {

// The panes from left to right.
constexpr UINT indicators[] = {
    ID_SEPARATOR,        ID_INDICATOR_STATE, ID_INDICATOR_LINE, ID_INDICATOR_COL,
    ID_INDICATOR_FORMAT, ID_INDICATOR_CAPS,  ID_INDICATOR_NUM,  ID_INDICATOR_SCRL,
};

// The format pane's words: the encoding, then the line ends.
template <class Key> struct PaneWord {
    Key key;
    const wchar_t* word;
};
constexpr PaneWord<TextEncoding> encodingWords[] = {
    {TextEncoding::cp1251, L"CP1251"},
    {TextEncoding::utf8, L"UTF-8"},
    {TextEncoding::utf8WithMark, L"UTF-8 BOM"},
    {TextEncoding::koi8r, L"KOI8-R"},
    {TextEncoding::koi8u, L"KOI8-U"},
    {TextEncoding::cp866, L"CP866"},
    {TextEncoding::iso88595, L"ISO-8859-5"},
    {TextEncoding::macCyrillic, afx::shownText("pane", L"Mac Cyrillic")},
    {TextEncoding::utf16le, L"UTF-16 LE"},
    {TextEncoding::utf16be, L"UTF-16 BE"},
    {TextEncoding::utf16leWithoutMark, afx::shownText("pane", L"UTF-16 LE no BOM")},
};
constexpr PaneWord<LineEnds> lineEndWords[] = {
    {LineEnds::crlf, L"CR LF"},
    {LineEnds::lf, L"LF"},
};

CString formatPaneText(TextEncoding encoding, LineEnds ends) {
    CString text;
    for (const auto& row : encodingWords)
        if (row.key == encoding) text = afx::tr("pane", row.word);
    for (const auto& row : lineEndWords)
        if (row.key == ends) text += CString(L" ") + row.word;
    return text;
}

// Widens the format pane to the longest text it can show.
void fitFormatPane(CStatusBar& bar) {
    CString longest;
    for (const auto& encoding : encodingWords)
        for (const auto& ends : lineEndWords) {
            const CString text = formatPaneText(encoding.key, ends.key);
            if (text.size() > longest.size()) longest = text;
        }
    bar.fitPaneTo(bar.CommandToIndex(ID_INDICATOR_FORMAT), longest.c_str());
}

// The texts of the line and column panes, for the caret's line and the line count, and for
// its column.
const wchar_t* linePaneFormat() {
    return afx::tr("pane", L"Line %d / %d");
}
const wchar_t* colPaneFormat() {
    return afx::tr("pane", L"Col %d");
}

// Widens the pane of id to its text for the largest numbers it can show.
void fitPaneToLargest(CStatusBar& bar, UINT id, const wchar_t* format) {
    wchar_t widest[64];
    swprintf_s(widest, std::size(widest), format, INT_MAX, INT_MAX);
    bar.fitPaneTo(bar.CommandToIndex(id), widest);
}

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
    static constexpr CommandEntry map[] = {
        {ID_INDICATOR_STATE, nullptr, update<&CMainFrame::OnUpdateStatePane>},
        {ID_INDICATOR_LINE, nullptr, update<&CMainFrame::OnUpdateLinePane>},
        {ID_INDICATOR_COL, nullptr, update<&CMainFrame::OnUpdateColPane>},
        {ID_INDICATOR_FORMAT, nullptr, update<&CMainFrame::OnUpdateFormatPane>},
        {0, nullptr, nullptr},
    };
    return map;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    if (!AfxCreateStandardBars(*this, toolBar, IDR_MAINFRAME, statusBar, indicators)) return -1;
    // Their strings' widths hold six and three digits: a line or column beyond would be cut.
    fitPaneToLargest(statusBar, ID_INDICATOR_LINE, linePaneFormat());
    fitPaneToLargest(statusBar, ID_INDICATOR_COL, colPaneFormat());
    fitFormatPane(statusBar);
    return 0;
}

void CMainFrame::OnClose() {
    auto* view = describedView(*this);
    if (view && !view->fileCommands().queryClose()) return;
    CFrameWnd::OnClose();
}

void CMainFrame::OnUpdateStatePane(CCmdUI* ui) {
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    const CQuillDoc& doc = *view->GetDocument();
    ui->SetText(doc.textChanged ? afx::tr("pane", L"Changed")
                : doc.textSaved ? afx::tr("pane", L"Saved")
                                : L"");
}

void CMainFrame::OnUpdateLinePane(CCmdUI* ui) {
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    wchar_t text[64];
    swprintf_s(text, std::size(text), linePaneFormat(), view->caret().caretRow + 1,
               view->GetDocument()->lines.count);
    ui->SetText(text);
}

void CMainFrame::OnUpdateColPane(CCmdUI* ui) {
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    wchar_t text[64];
    swprintf_s(text, std::size(text), colPaneFormat(), view->caret().caretCol + 1);
    ui->SetText(text);
}

void CMainFrame::OnUpdateFormatPane(CCmdUI* ui) {
    ui->Enable();
    const CQuillView* view = describedView(*this);
    if (!view) return;
    const CQuillDoc& doc = *view->GetDocument();
    ui->SetText(formatPaneText(doc.encoding, doc.lineEnds).c_str());
}
