#pragma once
// The pixel geometry of the view's grid: the margins, the caret cell's size and the pitches
// from one column and one row to the next, as measured once from the screen font. Cell
// (col, row) of the page has its top-left pixel at marginLeft + (col - leftCol) * colPitch,
// marginTop + (row - topRow) * linePitch.

#include <algorithm>

#include "platform/base/types.h"

struct CellMetrics {
    int marginLeft = 4; // pixels
    int marginTop = 4;
    int marginRight = 4; // no layout reads the right and bottom margins
    int marginBottom = 4;
    bool metricsReady = false; // the cell metrics below were measured from the screen font
    int charWidth = 16;        // the caret cell's size
    int charHeight = 24;
    int lineGap = 8; // blank pixels between two rows
    int colPitch = 16;
    int linePitch = 32;

    // The metrics of a font whose character step is charWidth and whose cell is charHeight
    // high; a step of 0 or less still gives a column some width.
    static CellMetrics measured(int charWidth, int charHeight) {
        CellMetrics m;
        m.charWidth = charWidth;
        m.charHeight = charHeight;
        m.lineGap = std::clamp(charHeight / 8, 4, 32);
        m.colPitch = charWidth > 0 ? charWidth : 4;
        m.linePitch = charHeight + m.lineGap;
        m.metricsReady = true;
        return m;
    }

    // Whole cells right of the left margin (the right margin is not subtracted), and rows below
    // the top margin when the gap after the last row is not counted. A client area smaller than
    // the margin gives none, never a negative count.
    int pageColsIn(const RECT& client) const {
        return std::max(0, (client.right - client.left - marginLeft) / colPitch);
    }
    int pageRowsIn(const RECT& client) const {
        return std::max(0, (client.bottom - client.top - marginTop + lineGap) / linePitch);
    }
};
