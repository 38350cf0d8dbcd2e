#pragma once
// A TextSearch finds a piece of text in lines of code page 1251 bytes: the bytes literally, or,
// ignoring case, with the code page's Latin and Cyrillic capitals (Ё, and the Ukrainian,
// Belarusian and South Slavic letters among them) taken as their small letters. A match lies
// inside one line: matches never span a line end. Columns are byte indexes.

#include <array>
#include <cstdint>
#include <string>

#include "editor/text/text_list.h"

enum class MatchCase { ignore, exact };

// Where a match starts: row -1 when there is none.
struct MatchPlace {
    int row = -1; // -1: no match
    int col = 0;
    bool found() const { return row >= 0; }
    bool operator==(const MatchPlace&) const = default;
};

enum class SearchDirection { forward, backward };

class TextSearch {
public:
    TextSearch(std::string pattern, MatchCase matchCase);

    const std::string& pattern() const { return pattern_; }
    int length() const { return int(pattern_.size()); }
    MatchCase matchCase() const { return matchCase_; }

    // The first match in the bytes that starts at or after from; -1 when there is none.
    int firstIn(const char* text, int length, int from) const;
    // The last match that starts before `before`; -1 when there is none.
    int lastIn(const char* text, int length, int before) const;
    // How many matches start in the bytes, overlapping ones included (each is a place a search
    // can reach).
    std::int64_t countIn(const char* text, int length) const;
    // The matches in up to lines whole lines from node on, stopping at the list's sentinel end;
    // node is left at the first line not counted.
    std::int64_t countInLines(L2ListHeader*& node, const L2ListHeader* end, int lines) const;

    // The next match after (row, col) in the direction, going on from the other end of the
    // text when none lies that way; wrapped tells whether it did. The rows are the list's
    // lines; the end-of-text row (count) holds no text. Moves the list's cursor.
    MatchPlace next(TextList& lines, int row, int col, SearchDirection direction,
                    bool* wrapped) const;

    // The byte as a search ignoring case sees it.
    static unsigned char fold(unsigned char byte) { return foldTable()[byte]; }

private:
    static const std::array<unsigned char, 256>& foldTable();
    bool matchesAt(const char* text) const;
    // The first match in up to lines whole lines from node (at row) along next, or the last one
    // along prev (rows going down), stopping at end.
    MatchPlace firstInLines(L2ListHeader* node, int row, const L2ListHeader* end, int lines) const;
    MatchPlace lastInLines(L2ListHeader* node, int row, const L2ListHeader* end, int lines) const;

    std::string pattern_; // folded when case is ignored
    MatchCase matchCase_;
    // Where candidates are looked for: the pattern's rarest byte in typical text and its next
    // rarest, each at its place in the pattern and in both cases.
    int rareAt_ = 0, otherAt_ = 0;
    unsigned char rare_[2] = {}, other_[2] = {};
    // Lines whose bytes lie one after another are searched as one piece: no match can span the
    // NUL between them unless the pattern holds a NUL itself.
    bool joinLines_ = false;
};
