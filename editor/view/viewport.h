#pragma once
// The page: the block of cells the view shows, from its origin (leftCol, topRow) across pageCols
// columns and down pageRows rows. The origin never goes below 0; the page size follows the
// client area once the cell metrics are measured.

#include <algorithm>
#include <cstdint>

struct Viewport {
    static constexpr int initialPageCols = 80;
    static constexpr int initialPageRows = 25;

    int leftCol = 0; // first visible column
    int topRow = 0;  // first visible row
    int pageCols = initialPageCols;
    int pageRows = initialPageRows;

    // The last column and row of the page, in 64 bits: an origin near the 32-bit limit plus a
    // page size must not overflow.
    std::int64_t lastCol() const { return std::int64_t(leftCol) + pageCols - 1; }
    std::int64_t lastRow() const { return std::int64_t(topRow) + pageRows - 1; }
    bool holds(int col, int row) const {
        return col >= leftCol && col <= lastCol() && row >= topRow && row <= lastRow();
    }

    void moveOrigin(int col, int row) {
        leftCol = std::max(col, 0);
        topRow = std::max(row, 0);
    }
};
