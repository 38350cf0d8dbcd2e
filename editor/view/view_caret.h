#pragma once
// ViewCaret is the view's block caret: the cell it stands in and whether it is drawn, and the
// rules of its moves (a row, a column, a line's ends, the text's ends, a page, a tab stop).
// Columns and rows count cells from 0; row `count` of the text is the end-of-text row. Only the
// view's own operations move it; everyone reads it (the status panes show it plus one).

#include <algorithm>

class TextList;

class ViewCaret {
public:
    // The largest caret column. Columns stop here, well short of the 32-bit limit, so that no
    // column, line length or buffer size computed from it can overflow. It is a tab stop.
    static constexpr int maxColumn = 0x7FFFF000;
    static constexpr int tabWidth = 4;

    int caretCol = 0; // may lie past the end of its line
    int caretRow = 0; // 0 to count; count is the end-of-text row
    bool caretHidden = false;

    // Back onto the text's rows, 0 to count, after the text was shortened under the caret.
    void keepInRows(int count) { caretRow = std::min(caretRow, count); }
    // At (col, row), with the column kept between 0 and maxColumn and the row not below 0.
    void moveTo(int col, int row);

    // The moves; count is the text's line count, pageRows the page's height in rows.
    void down(int count);
    void up();
    void left();
    void right();
    void lineStart();
    void lineEnd(TextList& lines);
    void textStart();
    void textEnd(int count);
    void pageUp(int pageRows);
    void pageDown(int pageRows, int count);
    void tabRight();
    void tabLeft();
};
