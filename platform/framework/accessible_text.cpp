// The pieces of a painted text that assistive technology asks for, found from the rows the
// window describes: no Qt here, only the rows around the offset are read.

#include <algorithm>

#include "platform/framework/accessible_text.h"

namespace afx {

namespace {

enum class CharKind { blank, word, other };

CharKind kindOf(wchar_t c) {
    if (c == L' ' || c == L'\t' || c == 0xA0) return CharKind::blank;
    if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') ||
        c == L'_')
        return CharKind::word;
    // Letters beyond ASCII (the Cyrillic ones above all), but not the Latin-1 signs, the
    // general punctuation block or the line end.
    if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F)) return CharKind::word;
    return CharKind::other;
}

// A row with the "\n" that ends it (every row but the last).
struct Row {
    int index = 0;
    int start = 0;
    CString text;
};

Row rowHolding(AccessibleText& text, int offset) {
    Row row;
    row.index = text.rowAt(offset);
    row.start = text.rowStart(row.index);
    row.text = text.rowText(row.index);
    if (row.index + 1 < text.rowCount()) row.text += L'\n';
    return row;
}

TextPiece pieceOf(const Row& row, int from, int to) {
    return {row.start + from, row.start + to,
            row.text.substr(std::size_t(from), std::size_t(to - from))};
}

int clampOffset(AccessibleText& text, int offset) {
    return std::clamp(offset, 0, text.characterCount());
}

} // namespace

CString textBetween(AccessibleText& text, int start, int end) {
    const int count = text.characterCount();
    if (end < 0 || end > count) end = count;
    start = std::clamp(start, 0, end);
    CString result;
    int offset = start;
    while (offset < end) {
        const Row row = rowHolding(text, offset);
        const int from = offset - row.start;
        const int to = std::min(int(row.text.size()), end - row.start);
        if (to <= from) break;
        result.append(row.text, std::size_t(from), std::size_t(to - from));
        offset = row.start + to;
    }
    return result;
}

TextPiece textAt(AccessibleText& text, int offset, TextBoundary boundary) {
    offset = clampOffset(text, offset);
    const Row row = rowHolding(text, offset);
    const int local = offset - row.start;
    const int length = int(row.text.size());
    if (boundary == TextBoundary::row) return pieceOf(row, 0, length);
    // Past the last character there is nothing, of any other kind.
    if (local >= length) return {offset, offset, CString()};
    if (boundary == TextBoundary::character) return pieceOf(row, local, local + 1);
    const CharKind kind = kindOf(row.text[std::size_t(local)]);
    if (kind == CharKind::other) return pieceOf(row, local, local + 1);
    int from = local, to = local + 1;
    while (from > 0 && kindOf(row.text[std::size_t(from - 1)]) == kind)
        --from;
    while (to < length && kindOf(row.text[std::size_t(to)]) == kind)
        ++to;
    return pieceOf(row, from, to);
}

TextPiece textBefore(AccessibleText& text, int offset, TextBoundary boundary) {
    offset = clampOffset(text, offset);
    const TextPiece at = textAt(text, offset, boundary);
    // At the end of the text the piece before is the one that ends there.
    const int start = at.start == at.end ? offset : at.start;
    if (start == 0) return {0, 0, CString()};
    return textAt(text, start - 1, boundary);
}

TextPiece textAfter(AccessibleText& text, int offset, TextBoundary boundary) {
    offset = clampOffset(text, offset);
    const TextPiece at = textAt(text, offset, boundary);
    const int count = text.characterCount();
    if (at.end >= count) return {count, count, CString()};
    return textAt(text, at.end, boundary);
}

} // namespace afx
