#pragma once
// What the view's find commands keep between searches: the text last searched for and how, the
// find dialog while it is open, the match marked on the screen until the next key or click, and
// the count behind "3 of 17", which goes over the text a slice of lines at a time.

#include <cstdint>
#include <optional>

#include "editor/text/text_search.h"
#include "platform/base/cstring.h"
#include "platform/framework/find_dialog.h"

class TextFinder {
public:
    CString text;        // as typed, in Unicode
    CString replacement; // likewise
    bool matchCase = false;
    CFindReplaceDialog* dialog = nullptr; // open; it deletes itself once closed

    // The cells of the match last reached, shown marked.
    struct Mark {
        int row = -1, col = 0, length = 0;
        bool covers(int c, int r) const { return r == row && c >= col && c - col < length; }
    } mark;

    // The count of the matches in the text as it was when it began, and how many of them lie
    // before the match reached.
    struct Count {
        TextSearch search;
        MatchPlace reached;
        bool wrapped = false;
        SearchDirection direction = SearchDirection::forward;
        unsigned generation = 0;
        int nextRow = 0;         // the first row not yet counted
        std::int64_t before = 0; // matches before reached
        std::int64_t total = 0;
        bool done = false;
    };
    std::optional<Count> count;

    // Bumped at every change of the text: a count of an older text is dropped.
    unsigned generation = 0;
    void textChanged() { ++generation; }

    // Lines counted a turn of the event loop: a few milliseconds' worth.
    static constexpr int countSlice = 1 << 18;
};
