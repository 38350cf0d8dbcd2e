#pragma once
// The view: a child window of the frame that shows its document, draws on screen and printer.

#include "platform/base/types.h"
#include "platform/windows/wnd.h"

class CDC;
class CDocument;
namespace afx {
class AccessibleText;
}
class CFrameWnd;
struct PrintJob; // the printer of one job, owned by the framework

struct CPrintInfo {
    UINT GetMinPage() const { return minPage; }
    UINT GetMaxPage() const { return maxPage; }
    void SetMinPage(UINT page) { minPage = page; }
    void SetMaxPage(UINT page) { maxPage = page; }
    // The pages to print: the range the print dialog chose, within the document's pages.
    UINT GetFromPage() const { return fromPage != 0 ? fromPage : minPage; }
    UINT GetToPage() const { return toPage != 0 && toPage < maxPage ? toPage : maxPage; }

    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE;          // print without the print dialog
    BOOL m_bContinuePrinting = TRUE; // OnPrepareDC clears it after the last page
    UINT m_nCurPage = 1;
    CRect m_rectDraw; // the printable page in the printer's pixels
    UINT minPage = 1;
    UINT maxPage = 1;        // no page count set: one page
    UINT fromPage = 0;       // 0: from the first page
    UINT toPage = 0;         // 0: to the last page
    PrintJob* job = nullptr; // set by the framework for the job being prepared
};

class CView : public CWnd {
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate();
    // The main frame was activated (state != WA_INACTIVE) or deactivated.
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);
    virtual void OnDraw(CDC* dc) = 0;
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnUpdate(CView* sender, LPARAM hint);
    // How the view's painted text reads to assistive technology; null: the view has none to
    // describe (the window is then an unnamed pane).
    virtual afx::AccessibleText* accessibleText() { return nullptr; }
    // Shows the print dialog unless printing directly; FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* info);

    // Standard commands the programs map to.
    void OnFilePrint();
    void OnFilePrintPreview();

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    CFrameWnd* GetParentFrame() const;

    // The framework's next and previous pane: a view that is not split has none, so both are
    // disabled and do nothing.
    void OnNextPaneCmd() {}
    void OnUpdateNextPaneMenu(CCmdUI* ui);

    // Prints one job as OnFilePrint does, with the settings in info (m_bDirect: no dialog).
    // TRUE when the page was printed.
    BOOL printJob(CPrintInfo& info);

protected:
    // Paints with OnPrepareDC and OnDraw.
    void OnPaint() override;
    void OnDestroy() override;
    // The view deletes itself when its window is gone, as the framework's views do.
    void PostNcDestroy() override;

    friend class CSingleDocTemplate;
    friend class CDocument;
    friend class CFrameWnd;
    CDocument* m_pDocument = nullptr;
};
