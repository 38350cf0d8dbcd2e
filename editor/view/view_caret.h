#pragma once
// Where the view's block caret stands, in cells, and whether it is drawn. Only the view's own
// operations move it; everyone reads it (the status panes show it plus one).

#include <algorithm>

struct Caret {
    int caretCol = 0; // may lie past the end of its line
    int caretRow = 0; // 0 to count; count is the end-of-text row
    bool caretHidden = false;

    // Back onto the text's rows, 0 to count, after the text was shortened under the caret.
    void keepInRows(int count) { caretRow = std::min(caretRow, count); }
};
