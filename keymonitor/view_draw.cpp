// The four lines of the monitor: their texts and where they stand, on screen and on paper.

#include <cwchar>

#include "keymonitor/moth_view.h"
#include "platform/base/crt.h"
#include "platform/drawing/dc.h"
#include "platform/framework/translation.h"

namespace {

// What "%c" is given for a stored code. A code names a character only up to U+10FFFF and
// outside the surrogate halves (each half of a pair arrives in a message of its own); anything
// else shows the replacement character. 0 stays 0 and ends the line after "character: ".
wint_t shownChar(UINT code) {
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return surrogate || code > 0x10FFFF ? wint_t(0xFFFD) : wint_t(code);
}

// The modifiers named after the pre-translated key-down, in this order.
struct ModifierSuffix {
    UINT CMothView::*down;
    const wchar_t* text;
};
constexpr ModifierSuffix modifierSuffixes[] = {
    {&CMothView::preShift, L" Shift"},
    {&CMothView::preControl, L" Control"},
    {&CMothView::preAlt, L" Alt"},
};

} // namespace

CString CMothView::lineText(MonitorLine line) const {
    wchar_t buffer[lineBufferSize] = {};
    switch (line) {
    case MonitorLine::onChar:
        swprintf_s(buffer, lineBufferSize,
                   afx::tr("view", L"OnChar: nChar=0x%X  nFlags=0x%X   character: %c"), charCode,
                   charFlags, shownChar(charCode));
        break;
    case MonitorLine::onKeyDown:
        swprintf_s(buffer, lineBufferSize,
                   afx::tr("view", L"OnKeyDown: nChar=0x%X  nFlags=0x%X   character: %c"), keyCode,
                   keyFlags, shownChar(keyCode));
        break;
    case MonitorLine::onSysChar:
        swprintf_s(buffer, lineBufferSize,
                   afx::tr("view", L"OnSysChar: nChar=0x%X  nFlags=0x%X   character: %c"), sysCode,
                   sysFlags, shownChar(sysCode));
        break;
    case MonitorLine::preTranslate:
        swprintf_s(buffer, lineBufferSize,
                   afx::tr("view", L"PreTranslateMessage: message=0x%X  wParam=0x%X   lParam=0x%X"),
                   preMessage, preWParam, preLParam);
        for (const ModifierSuffix& suffix : modifierSuffixes) {
            if (this->*suffix.down) {
                std::size_t used = std::wcslen(buffer);
                std::wcsncat(buffer, suffix.text, lineBufferSize - 1 - used);
            }
        }
        break;
    }
    // The buffer is always terminated; a code of 0 put a NUL inside the text and the line
    // ends there.
    return CString(buffer);
}

bool CMothView::lineShown(MonitorLine line) const {
    switch (line) {
    case MonitorLine::onChar:
        return charCode != 0;
    case MonitorLine::preTranslate:
        return preMessage != 0;
    default:
        return true;
    }
}

void CMothView::OnDraw(CDC* dc) {
    if (!GetDocument()) return;
    constexpr MonitorLine rows[] = {MonitorLine::onChar, MonitorLine::onKeyDown,
                                    MonitorLine::onSysChar, MonitorLine::preTranslate};
    // Every line is measured, drawn or not, so each keeps its place below the one above.
    int y = margin;
    for (MonitorLine row : rows) {
        CString text = lineText(row);
        int length = int(text.size());
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), length, &size);
        if (lineShown(row)) dc->TextOut(margin, y, text.c_str(), length);
        y += size.cy + lineGap;
    }
}
