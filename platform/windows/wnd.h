#pragma once
// A window of the window system: a backing surface, an update region and the paint cycle,
// scrolling, and the messages the programs handle as virtual handlers whose default is the
// window system's default processing.

#include <memory>

#include "platform/base/cstring.h"
#include "platform/base/messages.h"
#include "platform/base/types.h"
#include "platform/windows/cmdtarget.h"

class CDC;
struct WindowImpl; // the Qt side of a window, owned by the platform

struct CREATESTRUCT {
    const wchar_t* lpszName = nullptr;
    int x = 0, y = 0, cx = 0, cy = 0;
    CWnd* parent = nullptr;
};

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

class CWnd : public CCmdTarget {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    // Creates a child window of parent with the rectangle in the parent's client coordinates
    // (parent null: a top-level window of that size), painted through the paint cycle. Sends
    // WM_CREATE (-1 fails the creation) and WM_SIZE, then shows the window.
    virtual BOOL CreateChild(CWnd* parent, const RECT& rect, UINT id);
    // Sends WM_DESTROY to this window and the windows inside it, removes them from the screen,
    // then calls PostNcDestroy of each (this window's last).
    virtual BOOL DestroyWindow();
    bool hasWindow() const;

    CWnd* GetParent() const;
    // Whether wnd lies inside this window: a child, or a child of a child. A window this one
    // owns (a dialog over it) is no child.
    BOOL IsChild(const CWnd* wnd) const;
    UINT GetDlgCtrlID() const;
    void GetClientRect(RECT* rect) const;
    void MoveWindow(const RECT& rect);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    void SetFocus();
    void SetWindowText(const wchar_t* text);
    CString GetWindowText() const;

    // Adds the rectangle (null: the whole client area) to the update region; erase asks for the
    // erase handler before the next paint.
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
    // Removes everything from the update region.
    void ValidateRect(const RECT* rect);
    // Moves the pixels inside scrollRect (null: the client area) by (dx, dy), clipped to
    // clipRect, moves the pending update region with them and adds the uncovered part, erasing.
    void ScrollWindow(int dx, int dy, const RECT* scrollRect = nullptr,
                      const RECT* clipRect = nullptr);
    // Paints now when the update region is not empty.
    void UpdateWindow();

    // Queued for later, delivered in order from the event loop.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Handled now.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Dispatches a message to the handlers below.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Offered every message addressed to this window or its children before dispatch; nonzero
    // consumes it. The frame's accelerators live here.
    virtual BOOL PreTranslateMessage(MSG* msg);

    WindowImpl* impl() const { return impl_.get(); }

protected:
    // The window system's default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    virtual int OnCreate(CREATESTRUCT* cs);
    virtual void OnDestroy();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnPaint();
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    // The vertical wheel (zDelta > 0: turned away from the user) and the horizontal one
    // (zDelta > 0: to the right), in WHEEL_DELTA units a notch; pt in screen coordinates.
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnClose();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Called last when the window has been destroyed; the framework's windows delete themselves.
    virtual void PostNcDestroy();

    friend struct WindowImpl;
    std::unique_ptr<WindowImpl> impl_;
};

using HWND = CWnd*;

// The desktop's settings a window reads; only the wheel's lines per notch so far.
inline constexpr UINT SPI_GETWHEELSCROLLLINES = 0x0068;
// For SPI_GETWHEELSCROLLLINES, param points at a UINT that receives the lines (3 unless the
// desktop says otherwise).
BOOL SystemParametersInfo(UINT action, UINT uiParam, void* param, UINT winIni);

inline BOOL GetClientRect(HWND wnd, RECT* rect) {
    wnd->GetClientRect(rect);
    return TRUE;
}
inline BOOL InvalidateRect(HWND wnd, const RECT* rect, BOOL erase) {
    wnd->InvalidateRect(rect, erase);
    return TRUE;
}
inline BOOL UpdateWindow(HWND wnd) {
    wnd->UpdateWindow();
    return TRUE;
}
inline BOOL PostMessageW(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return wnd->PostMessage(message, wParam, lParam);
}
inline HWND GetParent(HWND wnd) {
    return wnd->GetParent();
}
