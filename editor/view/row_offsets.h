#pragma once
// Where each row of the editor's text starts, counted in characters as assistive technology
// reads the text: every line followed by "\n", then the end-of-text row, which is empty. One
// byte is one character (code page 1251 has one UTF-16 unit per byte), so row r starts at the
// sum of (length + 1) over the lines before it, and the end-of-text row at the text's end.
//
// The list has no random access and the text may hold millions of lines: nothing here walks
// the whole text per question. An offset is found by walking from the nearest row whose
// offset is known: the first row, the end of the text (once its length has been counted), or
// the row asked about last, which follows the caret. Edits patch those instead of forgetting
// them, so a key costs steps in the rows the caret moved, not in the text's length. The list's
// own cursor is never moved: painting and editing rely on where it stands.

#include <cstdint>

#include "editor/text/text_list.h"

class RowOffsets {
public:
    // Everything known is forgotten: the text changed in a way nobody told.
    void forget();
    // The line reached last is forgotten: the text may have changed since (a key was handled).
    void forgetReachedLine() { reachedLine = nullptr; }
    // The offset of row's first character; row count (the end-of-text row) gives the end.
    int rowStart(const TextList& lines, int row);
    // The row holding the character at offset; the end offset and beyond give row count.
    int rowAt(const TextList& lines, int offset);
    // Characters in the whole text. Counted once, by a walk over every line, then patched.
    int characterCount(const TextList& lines);
    // Rows row to row + oldRows - 1 became rows row to row + newRows - 1, and the text grew by
    // delta characters (negative: shrank). The list holds the new rows already.
    void rowsReplaced(int row, int oldRows, int newRows, std::int64_t delta);

    // The line at row (below count), reached from the nearest of the list's cursor, its ends
    // and the line reached last (so that reading on line after line costs a step a line).
    const TextLine* lineAt(const TextList& lines, int row);

private:
    struct Known {
        int row = 0;
        std::int64_t offset = 0;
    };
    // The known row nearest to row: the first, the last asked for, or the end.
    Known nearest(int row, int count) const;
    // What is known holds for a text of knownCount lines only: another count means the text
    // was changed unseen (replaced), and everything is forgotten.
    void checkCount(const TextList& lines);
    int knownCount = -1;
    // From a known row to row, summing the rows between.
    std::int64_t walk(const TextList& lines, Known from, int row);

    bool endKnown = false;
    std::int64_t endOffset = 0; // the text's length, at row count
    bool lastKnown = false;
    Known last; // the row asked about last
    // The line lineAt reached last, until the next edit (which may have destroyed it).
    const L2ListHeader* reachedLine = nullptr;
    int reachedRow = 0;
};
