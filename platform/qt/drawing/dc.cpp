/*
 * Gives the CDC calls their results over a DCState, which holds the target, clip, font and
 * colours. Text calls first turn their input into CellText with the current font, so measuring and
 * drawing see the same substitutions; DrawText then works out a position and hands it to the
 * state. Client and paint contexts differ at their ends: a client context presents what it drew
 * when destroyed, while a paint context may send an erase message as it is built.
 */
#include "platform/drawing/dc.h"

#include <cwchar>

#include <QRect>

#include "platform/qt/drawing/dc_state.h"
#include "platform/qt/drawing/geometry.h"
#include "platform/qt/windows/window_impl.h"
#include "platform/windows/message_context.h"

namespace {

// A count of -1 means the text ends at its zero; other negative counts give an empty run.
int lengthOf(const wchar_t* text, int count) {
    if (text == nullptr) return 0;
    if (count == -1) return int(std::wcslen(text));
    return count < 0 ? 0 : count;
}

} // namespace

CDC::CDC(std::unique_ptr<DCState> state) : state_(std::move(state)) {}

// Defined here because deleting the state needs the complete DCState, which dc.h comes before.
CDC::~CDC() = default;

CFont* CDC::SelectObject(CFont* font) {
    return state_->selectFont(font);
}

// An unknown mode changes nothing, but the current one is still returned.
int CDC::SetBkMode(int mode) {
    int old = state_->bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE) state_->bkMode = mode;
    return old;
}

int CDC::GetBkMode() const {
    return state_->bkMode;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF old = state_->textColor;
    state_->textColor = color & 0x00FFFFFF;
    return old;
}

COLORREF CDC::GetTextColor() const {
    return state_->textColor;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF old = state_->bkColor;
    state_->bkColor = color & 0x00FFFFFF;
    return old;
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    if (rect == nullptr || brush == nullptr || !brush->isValid()) return;
    state_->fill(toQRect(*rect), brush->color());
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    if (rect != nullptr) state_->fill(toQRect(*rect), color);
}

int CDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format) {
    if (rect == nullptr) return 0;
    CellText cells = cellTextOf(text, lengthOf(text, count), state_->fontInfo());
    int width = state_->textWidth(cells.text);
    int height = state_->metrics().height();
    // Measuring sets right and bottom from left and top, and draws nothing.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + width;
        rect->bottom = rect->top + height;
        return height;
    }
    // One line always, characters taken literally: no prefix marks, no line breaks.
    QRect box = toQRect(*rect);
    int x = clampCoordinate(rect->left);
    int y = clampCoordinate(rect->top);
    // With left 10, right 110 and a text 40 wide, centring gives 10 + (110 - 10 - 40) / 2 = 40. A
    // text wider than the rectangle gets a negative share and overhangs both sides.
    if (format & DT_CENTER)
        x += (clampCoordinate(rect->right) - x - width) / 2;
    else if (format & DT_RIGHT)
        x = clampCoordinate(rect->right) - width;
    // Without DT_SINGLELINE the vertical flags are ignored and the text stays at the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y += (clampCoordinate(rect->bottom) - y - height) / 2;
        else if (format & 0x0008) // DT_BOTTOM
            y = clampCoordinate(rect->bottom) - height;
    }
    // An empty rectangle draws nothing unless clipping is off; the height is returned either way.
    if (format & DT_NOCLIP)
        state_->drawText(x, y, cells, nullptr);
    else if (!box.isEmpty())
        state_->drawText(x, y, cells, &box);
    return height;
}

BOOL CDC::TextOut(int x, int y, const wchar_t* text, int count) {
    CellText cells = cellTextOf(text, lengthOf(text, count), state_->fontInfo());
    state_->drawText(clampCoordinate(x), clampCoordinate(y), cells, nullptr);
    return TRUE;
}

CSize CDC::GetTextExtent(const wchar_t* text, int count) const {
    CellText cells = cellTextOf(text, lengthOf(text, count), state_->fontInfo());
    return CSize(state_->textWidth(cells.text), state_->metrics().height());
}

BOOL CDC::GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) const {
    if (size == nullptr) return FALSE;
    *size = GetTextExtent(text, count);
    return TRUE;
}

BOOL CDC::IsPrinting() const {
    return state_->printing ? TRUE : FALSE;
}

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case HORZRES:
        return state_->bounds.width();
    case VERTRES:
        return state_->bounds.height();
    case LOGPIXELSX:
    case LOGPIXELSY:
        return state_->dotsPerInch();
    default:
        return 0;
    }
}

void CDC::useScreenUnits() {
    state_->useScreenUnits();
}

void CDC::GetClipBox(RECT* rect) const {
    // A clip of several parts is reported as the one rectangle around them.
    if (rect != nullptr) *rect = toCRect(state_->clip.boundingRect());
}

CClientDC::CClientDC(CWnd* wnd) : CDC(DCState::forWindow(wnd, DCState::Kind::Client)), wnd_(wnd) {}

CClientDC::~CClientDC() {
    // Runs before the base class frees the state, so the drawn area is still known.
    state_->present();
}

CPaintDC::CPaintDC(CWnd* wnd) : CDC(DCState::forWindow(wnd, DCState::Kind::Paint)), wnd_(wnd) {
    // Beginning the paint erases first, when an invalidation asked for it.
    WindowImpl* impl = wnd != nullptr ? wnd->impl() : nullptr;
    if (impl != nullptr && impl->painting && impl->paintErasePending) {
        // Cleared before the message goes out, so another paint context made while it is handled
        // does not erase again.
        impl->paintErasePending = false;
        sendWindowMessage(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(this)), 0);
    }
}

CPaintDC::~CPaintDC() = default;
