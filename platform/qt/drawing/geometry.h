#pragma once
// Conversions between the window system's rectangles (right and bottom exclusive) and Qt's.

#include <QColor>
#include <QRect>

#include <algorithm>

#include "platform/base/types.h"

// Coordinates far outside any window are clamped first, so no arithmetic below can overflow.
inline int clampCoordinate(LONG v) {
    constexpr LONG limit = 1 << 28;
    return int(std::clamp<LONG>(v, -limit, limit));
}

// Empty when the rectangle has no area (negative sizes included).
inline QRect toQRect(const RECT& r) {
    int left = clampCoordinate(r.left), top = clampCoordinate(r.top);
    int right = clampCoordinate(r.right), bottom = clampCoordinate(r.bottom);
    if (right <= left || bottom <= top) return QRect();
    return QRect(left, top, right - left, bottom - top);
}

inline CRect toCRect(const QRect& r) {
    if (r.isEmpty()) return CRect();
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

inline QColor toQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF toColorRef(QRgb c) {
    return RGB(BYTE(qRed(c)), BYTE(qGreen(c)), BYTE(qBlue(c)));
}
