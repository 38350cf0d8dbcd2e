/*
 * Ties a font handle's life to its CFont: creation goes through Attach, replacement and
 * destruction through DeleteObject.
 */
#include "platform/drawing/gdi.h"

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight,
                       BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                       BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                       const wchar_t* faceName) {
    return Attach(CreateFontW(height, width, escapement, orientation, weight, italic, underline,
                              strikeOut, charSet, outPrecision, clipPrecision, quality,
                              pitchAndFamily, faceName));
}

BOOL CFont::Attach(HFONT font) {
    // Null leaves the font already held in place.
    if (font == nullptr) return FALSE;
    DeleteObject();
    font_ = font;
    return TRUE;
}

// The caller now owns the handle; the destructor finds null and deletes nothing.
HFONT CFont::Detach() {
    HFONT font = font_;
    font_ = nullptr;
    return font;
}

BOOL CFont::DeleteObject() {
    if (font_ == nullptr) return FALSE;
    DeleteFont(font_);
    // Without this the destructor would delete the font again.
    font_ = nullptr;
    return TRUE;
}
