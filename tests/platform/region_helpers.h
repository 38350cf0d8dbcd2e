/*
 * Answers three questions about a list of rectangles by walking it: whether a point lies inside,
 * the summed area, and the smallest enclosing rectangle.
 */
#pragma once
// Reading a window's update region (disjoint rectangles) in tests.

#include <vector>

#include "platform/base/types.h"

inline bool regionCovers(const std::vector<CRect>& region, int x, int y) {
    for (const CRect& r : region)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

// The plain sum is right only because the rectangles are disjoint; an overlap would count twice.
inline long regionArea(const std::vector<CRect>& region) {
    long area = 0;
    for (const CRect& r : region)
        area += long(r.Width()) * r.Height();
    return area;
}

inline CRect regionBounds(const std::vector<CRect>& region) {
    if (region.empty()) return CRect();
    CRect b = region.front();
    for (const CRect& r : region) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}
