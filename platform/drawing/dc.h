#pragma once
// Device contexts: drawing on a window's surface (client or paint), or on a printer's page.

#include <memory>

#include "platform/base/types.h"
#include "platform/drawing/gdi.h"

class CWnd;
struct DCState;

// GetDeviceCaps indexes.
inline constexpr int HORZRES = 8;     // width of the drawing area in pixels
inline constexpr int VERTRES = 10;    // height of the drawing area in pixels
inline constexpr int LOGPIXELSX = 88; // pixels per inch across
inline constexpr int LOGPIXELSY = 90; // pixels per inch down // the drawing target and its selected
                                      // objects, owned by the platform

class CDC {
public:
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    // Selects a font and returns the one it replaces. The first call returns the context's own
    // default font object, which can be selected back. A null or empty font changes nothing.
    CFont* SelectObject(CFont* font);
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);

    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF color);
    // Draws count characters (-1: up to the NUL) into the rectangle. Characters are taken
    // literally: no ampersand prefix processing. Returns the height of the text drawn.
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format);
    BOOL TextOut(int x, int y, const wchar_t* text, int count);
    // Width of the run and height of the font's cell, in pixels.
    CSize GetTextExtent(const wchar_t* text, int count) const;
    BOOL GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) const;

    BOOL IsPrinting() const;
    // HORZRES, VERTRES (the client area, or the printable page), LOGPIXELSX, LOGPIXELSY; 0 for
    // any other index.
    int GetDeviceCaps(int index) const;
    // On a printer: from here on one logical unit is one pixel of the screen, so a drawing made
    // for the screen keeps its size on paper. Nothing changes on a window.
    void useScreenUnits();
    // Clip box in logical units: the area this context may change.
    void GetClipBox(RECT* rect) const;

    DCState& state() { return *state_; }

protected:
    explicit CDC(std::unique_ptr<DCState> state);
    std::unique_ptr<DCState> state_;
};

using HDC = CDC*;

// The window system's free functions over a device context.
inline int FillRect(HDC dc, const RECT* rect, CBrush* brush) {
    dc->FillRect(rect, brush);
    return 1;
}
inline BOOL GetTextExtentPoint32W(HDC dc, const wchar_t* text, int count, SIZE* size) {
    return dc->GetTextExtentPoint32(text, count, size);
}
inline int DrawTextW(HDC dc, const wchar_t* text, int count, RECT* rect, UINT format) {
    return dc->DrawText(text, count, rect, format);
}

// Draws straight into the window's surface, outside the paint cycle; what it draws is presented
// when the context is destroyed.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

private:
    CWnd* wnd_;
};

// Valid only while the window paints: clipped to the area being repainted.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    CWnd* wnd_;
};
