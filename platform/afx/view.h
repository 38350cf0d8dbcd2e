#pragma once
// The view: a child window of the frame that shows its document, draws on screen and printer.

#include "platform/base/types.h"
#include "platform/win/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;

struct CPrintInfo {
    UINT GetMinPage() const { return minPage; }
    UINT GetMaxPage() const { return maxPage; }
    void SetMinPage(UINT page) { minPage = page; }
    void SetMaxPage(UINT page) { maxPage = page; }

    BOOL m_bPreview = FALSE;
    BOOL m_bDirect = FALSE; // print without the print dialog
    UINT m_nCurPage = 1;
    CRect m_rectDraw; // the printable page in the printer's logical units
    UINT minPage = 1;
    UINT maxPage = 1; // no page count set: one page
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
    // Shows the print dialog unless printing directly; FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* info);

    // Standard commands the programs map to.
    void OnFilePrint();
    void OnFilePrintPreview();

    BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
    CFrameWnd* GetParentFrame() const;

protected:
    void OnPaint() override;

    friend class CSingleDocTemplate;
    CDocument* m_pDocument = nullptr;
};
