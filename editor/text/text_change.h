#pragma once
// What the text's verbs tell the views: one change of a run of rows, and where the caret goes.

#include <cstdint>
#include <string_view>

// A caret position: a column and a row, both counted from 0; row `count` is the end-of-text row.
struct TextPlace {
    int col = 0;
    int row = 0;
    friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// Rows row .. row + rowsBefore - 1 became rows row .. row + rowsAfter - 1; every row below
// moved by rowsAfter - rowsBefore. When one row stays one row, the bytes before col are as
// they were; bytes typed into a new last line start at col; else col is -1. For an edit the view
// made itself, caretAfter is where the edit started (the view moves its own caret); an undo or a
// redo says with placesCaret where the caret goes. The bytes themselves: at `at`, removed gave way
// to inserted, both in the text's stream of bytes where every line ends with a NUL, rowEnd of
// text_patch.h (they live only as long as the call). A replaced whole text says so with wholeText
// instead.
struct TextChange {
    int row = 0;
    int rowsBefore = 0;
    int rowsAfter = 0;
    int col = -1;
    TextPlace caretBefore;
    TextPlace caretAfter;
    bool placesCaret = false;
    TextPlace at;
    std::string_view removed;
    std::string_view inserted;
    // Rows built aside were linked in: inserted is not given, and stands for the rows row ..
    // row + rowsAfter - 1 of the text as it is now, each followed by rowEnd.
    bool insertedRows = false;
    bool wholeText = false;
};

// Told of every change of the text, after it was made. Must not raise: the text has changed.
class TextWatcher {
public:
    virtual void onTextChange(const TextChange& change) noexcept = 0;

protected:
    ~TextWatcher() = default;
};

// How an edit may join the undo step before it: a run of typed characters, of Backspace
// presses or of Delete presses goes back as one step; every other edit is a step of its own.
enum class EditKind : std::uint8_t { typing, deletingBack, deletingForward, other };
