#pragma once
// A TextPatch is one change of a TextList, seen as the stream of its bytes in which every line
// is followed by rowEnd (the end-of-text row holds nothing): at (row, col) the bytes `removed`
// give way to `inserted`. Undo applies a patch with the two swapped.

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/text/text_list.h"

// No line holds a NUL (a load cuts a line at its first one, and typing one types nothing), so a
// NUL can end the rows in the stream, whatever bytes the lines hold.
inline constexpr char rowEnd = '\0';

struct TextPatch {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::string removed;
    std::string inserted;

    bool empty() const { return removed.empty() && inserted.empty(); }
    // Drops what both strings end with, then what they start with (moving the place on).
    void shrink();
};

// The rows a patch replaced: rows row .. row + rowsBefore - 1 became row .. row + rowsAfter - 1;
// col is the patch's column when one row stayed one row, else -1.
struct PatchedRows {
    int row = 0;
    int rowsBefore = 0;
    int rowsAfter = 0;
    int col = -1;
};

// Replaces, at (row, col) of lines, the bytes removed (which must be there) with inserted.
// Everything it needs is taken before a byte changes: std::bad_alloc, or std::length_error for a
// line count or a line past the 32-bit sizes, leaves lines as they were. A line that gets
// shorter gives its spare bytes back when a smaller buffer is to be had; the list's cursor ends
// on row.
PatchedRows applyPatch(TextList& lines, int row, int col, std::string_view removed,
                       std::string_view inserted);
