#pragma once
// The record a window keeps of the repaint requests and scrolls it received, for tests.

#include "platform/base/types.h"

struct PaintLogEntry {
    enum Kind { Invalidate, Scroll, Validate };
    Kind kind = Invalidate;
    bool whole = false; // Invalidate / Validate with a null rectangle
    CRect rect;         // Invalidate / Validate: the rectangle as given, not clipped
    bool erase = false;
    int dx = 0, dy = 0;         // Scroll
    CRect scrollRect, clipRect; // Scroll: as given; a null rectangle is the client area
};
