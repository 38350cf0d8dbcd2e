/*
 * Moves the caret by plain arithmetic, stopping at the bounds rather than failing. Sideways moves
 * ignore the line's length, so the caret may stand past its end; lineEnd alone looks the line up,
 * and moves the list's cursor to do so.
 */
#include "editor/view/view_caret.h"

#include <cstdint>

#include "editor/text/text_list.h"

void ViewCaret::moveTo(int col, int row) {
    caretCol = std::clamp(col, 0, maxColumn);
    caretRow = std::max(row, 0);
}

void ViewCaret::down(int count) {
    if (caretRow < count) ++caretRow;
}

void ViewCaret::up() {
    if (caretRow > 0) --caretRow;
}

void ViewCaret::left() {
    if (caretCol > 0) --caretCol;
}

void ViewCaret::right() {
    if (caretCol < maxColumn) ++caretCol;
}

void ViewCaret::lineStart() {
    caretCol = 0;
}

void ViewCaret::lineEnd(TextList& lines) {
    if (caretRow >= lines.count) {
        caretCol = 0;
        return;
    }
    lines.moveTo(caretRow);
    caretCol = std::min(lines.currentLine()->length, maxColumn);
}

void ViewCaret::textStart() {
    caretCol = 0;
    caretRow = 0;
}

void ViewCaret::textEnd(int count) {
    caretCol = 0;
    caretRow = count;
}

void ViewCaret::pageUp(int pageRows) {
    caretRow = std::max(caretRow - pageRows, 0);
}

void ViewCaret::pageDown(int pageRows, int count) {
    // Added in 64 bits, so a large page cannot overflow before the limit applies.
    caretRow = int(std::min<std::int64_t>(std::int64_t(caretRow) + pageRows, count));
}

void ViewCaret::tabRight() {
    // maxColumn is a tab stop, so no step goes past it.
    if (caretCol < maxColumn) caretCol = tabWidth * (caretCol / tabWidth + 1);
}

// Subtracting 1 first makes a caret already on a stop go to the one before: 5 goes to 4, and 4 to
// 0.
void ViewCaret::tabLeft() {
    if (caretCol > 0) caretCol = tabWidth * ((caretCol - 1) / tabWidth);
}
