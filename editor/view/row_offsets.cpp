/*
 * Converts between row numbers and character offsets in a text kept as a linked list, counting
 * each row as its length plus one for the line break. To avoid walking from the top each time, it
 * remembers the last row answered, the end of the text and the last line node reached, and starts
 * from the nearest. Edits have to be reported through rowsReplaced, which shifts what is
 * remembered; an unreported edit is noticed only when it changes the number of lines, and then
 * everything is forgotten.
 */
#include "editor/view/row_offsets.h"

#include <algorithm>
#include <cstdlib>

namespace {

const TextLine* asLine(const L2ListHeader* node) {
    return static_cast<const TextLine*>(node);
}

// A row's characters with its "\n".
std::int64_t spanOf(const L2ListHeader* node) {
    return std::int64_t(asLine(node)->length) + 1;
}

int toOffset(std::int64_t offset) {
    return int(std::clamp<std::int64_t>(offset, 0, INT32_MAX));
}

} // namespace

void RowOffsets::forget() {
    endKnown = lastKnown = false;
    reachedLine = nullptr;
}

void RowOffsets::checkCount(const TextList& lines) {
    if (lines.count == knownCount) return;
    forget();
    knownCount = lines.count;
}

// Walks the nodes itself and leaves the list's cursor where it is. With 1000 lines, the cursor at
// 100 and row 900 wanted, the distances are 800, 900 and 99, so the walk starts at the last line
// unless the line reached last is nearer.
const TextLine* RowOffsets::lineAt(const TextList& lines, int row) {
    // Only the line reached last depends on the text staying as it was; the offsets are
    // checked by the questions about them (an edit reads its new lines before it patches).
    if (lines.count != knownCount) reachedLine = nullptr;
    // Three places to start from: the list's cursor, the first line, the last line.
    const int cursor = lines.currentIndex;
    const int fromCursor = std::abs(row - cursor);
    const int fromFirst = row;
    const int fromLast = lines.count - 1 - row;
    const L2ListHeader* node;
    int at;
    if (cursor < lines.count && fromCursor <= fromFirst && fromCursor <= fromLast) {
        node = lines.currentLine();
        at = cursor;
    } else if (fromFirst <= fromLast) {
        node = lines.header.next;
        at = 0;
    } else {
        node = lines.header.prev;
        at = lines.count - 1;
    }
    if (reachedLine && std::abs(row - reachedRow) < std::abs(row - at)) {
        node = reachedLine;
        at = reachedRow;
    }
    for (; at < row; ++at)
        node = node->next;
    for (; at > row; --at)
        node = node->prev;
    reachedLine = node;
    reachedRow = row;
    return asLine(node);
}

// Row 0 at offset 0 is known without any walk, so there is always a place to start.
RowOffsets::Known RowOffsets::nearest(int row, int count) const {
    Known best{0, 0};
    int distance = row;
    if (lastKnown && std::abs(row - last.row) < distance) {
        best = last;
        distance = std::abs(row - last.row);
    }
    if (endKnown && count - row < distance) best = {count, endOffset};
    return best;
}

// Going down adds the rows from from.row to row - 1; going up subtracts the same rows in reverse.
// It starts at from.row - 1 then, since from.row may be the end, which has no line.
std::int64_t RowOffsets::walk(const TextList& lines, Known from, int row) {
    std::int64_t offset = from.offset;
    if (row > from.row) {
        const L2ListHeader* node = lineAt(lines, from.row);
        for (int r = from.row; r < row; ++r, node = node->next)
            offset += spanOf(node);
    } else if (row < from.row) {
        const L2ListHeader* node = lineAt(lines, from.row - 1);
        for (int r = from.row - 1; r >= row; --r, node = node->prev)
            offset -= spanOf(node);
    }
    return offset;
}

int RowOffsets::rowStart(const TextList& lines, int row) {
    checkCount(lines);
    row = std::clamp(row, 0, lines.count);
    const std::int64_t offset = walk(lines, nearest(row, lines.count), row);
    last = {row, offset};
    lastKnown = true;
    if (row == lines.count) {
        endOffset = offset;
        endKnown = true;
    }
    return toOffset(offset);
}

int RowOffsets::characterCount(const TextList& lines) {
    checkCount(lines);
    if (!endKnown) rowStart(lines, lines.count);
    return toOffset(endOffset);
}

// A line break belongs to the row it ends: with rows of 3 and 5 characters, offsets 0 to 3 are row
// 0, 4 to 9 are row 1, and 10 or more gives the count, 2.
int RowOffsets::rowAt(const TextList& lines, int offset) {
    checkCount(lines);
    const int count = lines.count;
    if (offset >= characterCount(lines)) return count;
    // Start from the known row nearest in characters.
    Known from{0, 0};
    if (lastKnown && std::llabs(offset - last.offset) < offset) from = last;
    // The end offset is known here, because characterCount has just been asked.
    if (endOffset - offset < std::llabs(offset - from.offset)) from = {count, endOffset};
    int row = from.row;
    std::int64_t start = from.offset;
    if (start <= offset) {
        const L2ListHeader* node = lineAt(lines, row);
        while (row < count && start + spanOf(node) <= offset) {
            start += spanOf(node);
            node = node->next;
            ++row;
        }
    } else {
        const L2ListHeader* node = lineAt(lines, row - 1);
        while (start > offset) {
            --row;
            start -= spanOf(node);
            node = node->prev;
        }
    }
    last = {row, start};
    lastKnown = true;
    return row;
}

// With 2 rows at row 10 replaced by 3 and a delta of 15, a remembered row 20 becomes 21 and its
// offset grows by 15, row 11 is forgotten, and row 10 stays, since its start lies before the
// change.
void RowOffsets::rowsReplaced(int row, int oldRows, int newRows, std::int64_t delta) {
    reachedLine = nullptr;
    knownCount += newRows - oldRows;
    if (endKnown) endOffset += delta;
    if (!lastKnown || last.row <= row) return;
    if (last.row < row + oldRows) {
        // Inside the rows that changed: its start is no longer known.
        lastKnown = false;
        return;
    }
    last.row += newRows - oldRows;
    last.offset += delta;
}
