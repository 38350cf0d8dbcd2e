// The search looks at each line with the pattern's first and last bytes in both cases, sixteen
// places at once where the processor has vectors for it, and compares the rest only where both
// agree: on a text of many lines that runs at the speed of reading memory.

#include "editor/text/text_search.h"

#include <cstring>
#include <utility>

#include "editor/text/text_line.h"

namespace {

// Capital and small letter pairs of code page 1251 outside A-Z and А-Я.
constexpr std::pair<unsigned char, unsigned char> cyrillicPairs[] = {
    {0x80, 0x90}, // Ђ ђ
    {0x81, 0x83}, // Ѓ ѓ
    {0x8A, 0x9A}, // Љ љ
    {0x8C, 0x9C}, // Њ њ
    {0x8D, 0x9D}, // Ќ ќ
    {0x8E, 0x9E}, // Ћ ћ
    {0x8F, 0x9F}, // Џ џ
    {0xA1, 0xA2}, // Ў ў
    {0xA3, 0xBC}, // Ј ј
    {0xA5, 0xB4}, // Ґ ґ
    {0xA8, 0xB8}, // Ё ё
    {0xAA, 0xBA}, // Є є
    {0xAF, 0xBF}, // Ї ї
    {0xB2, 0xB3}, // І і
    {0xBD, 0xBE}, // Ѕ ѕ
};

constexpr std::array<unsigned char, 256> makeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b)
        table[b] = static_cast<unsigned char>(b + 32);
    for (int b = 0xC0; b <= 0xDF; ++b) // А-Я
        table[b] = static_cast<unsigned char>(b + 32);
    for (const auto& [capital, small] : cyrillicPairs)
        table[capital] = small;
    return table;
}

constexpr std::array<unsigned char, 256> foldBytes = makeFoldTable();

// The capital of a small letter, or the byte itself.
unsigned char otherCase(unsigned char byte) {
    for (int b = 0; b < 256; ++b)
        if (b != byte && foldBytes[b] == byte) return static_cast<unsigned char>(b);
    return byte;
}

#if defined(__SSE2__)
typedef char Bytes16 __attribute__((vector_size(16)));

Bytes16 load16(const char* at) {
    Bytes16 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
Bytes16 splat(unsigned char byte) {
    return Bytes16{} + char(byte);
}
#endif

} // namespace

TextSearch::TextSearch(std::string pattern, MatchCase matchCase)
    : pattern_(std::move(pattern)), matchCase_(matchCase) {
    if (matchCase_ == MatchCase::ignore)
        for (char& c : pattern_)
            c = char(fold(static_cast<unsigned char>(c)));
    if (pattern_.empty()) {
        first_[0] = first_[1] = last_[0] = last_[1] = 0;
        return;
    }
    first_[0] = static_cast<unsigned char>(pattern_.front());
    last_[0] = static_cast<unsigned char>(pattern_.back());
    first_[1] = matchCase_ == MatchCase::ignore ? otherCase(first_[0]) : first_[0];
    last_[1] = matchCase_ == MatchCase::ignore ? otherCase(last_[0]) : last_[0];
}

const std::array<unsigned char, 256>& TextSearch::foldTable() {
    return foldBytes;
}

bool TextSearch::matchesAt(const char* text) const {
    const std::size_t n = pattern_.size();
    if (matchCase_ == MatchCase::exact) return std::memcmp(text, pattern_.data(), n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (foldBytes[static_cast<unsigned char>(text[i])] !=
            static_cast<unsigned char>(pattern_[i]))
            return false;
    return true;
}

int TextSearch::firstIn(const char* text, int length, int from) const {
    const int n = int(pattern_.size());
    if (n == 0 || from < 0 || length - from < n) return -1;
    const int lastStart = length - n; // the last place a match can start
    int i = from;
#if defined(__SSE2__)
    const Bytes16 f0 = splat(first_[0]), f1 = splat(first_[1]);
    const Bytes16 l0 = splat(last_[0]), l1 = splat(last_[1]);
    // The places from base on whose first and last bytes agree with the pattern's.
    auto candidates = [&](const char* base) {
        const Bytes16 head = load16(base), tail = load16(base + n - 1);
        return unsigned(__builtin_ia32_pmovmskb128(((head == f0) | (head == f1)) &
                                                   ((tail == l0) | (tail == l1))));
    };
    if (lastStart - i >= 15) {
        for (; i + 15 <= lastStart; i += 16) {
            for (unsigned bits = candidates(text + i); bits != 0; bits &= bits - 1) {
                const int at = i + __builtin_ctz(bits);
                if (matchesAt(text + at)) return at;
            }
        }
        if (i > lastStart) return -1;
        // The last places in one more round that ends at the last place, over some seen
        // already.
        const int base = lastStart - 15;
        for (unsigned bits = candidates(text + base) & ~((1u << (i - base)) - 1); bits != 0;
             bits &= bits - 1) {
            const int at = base + __builtin_ctz(bits);
            if (matchesAt(text + at)) return at;
        }
        return -1;
    }
    // Fewer than sixteen places in all: their bytes, copied beside zeros, take one round
    // instead of a byte at a time.
    constexpr int spare = 64;
    if (n + 15 <= spare) {
        char rest[spare + 16] = {};
        std::memcpy(rest, text + i, std::size_t(length - i));
        const unsigned places = (1u << (lastStart - i + 1)) - 1;
        for (unsigned bits = candidates(rest) & places; bits != 0; bits &= bits - 1) {
            const int at = __builtin_ctz(bits);
            if (matchesAt(rest + at)) return i + at;
        }
        return -1;
    }
#endif
    for (; i <= lastStart; ++i) {
        const auto head = static_cast<unsigned char>(text[i]);
        if ((head == first_[0] || head == first_[1]) && matchesAt(text + i)) return i;
    }
    return -1;
}

int TextSearch::lastIn(const char* text, int length, int before) const {
    int found = -1;
    for (int at = firstIn(text, length, 0); at >= 0 && at < before;
         at = firstIn(text, length, at + 1))
        found = at;
    return found;
}

std::int64_t TextSearch::countIn(const char* text, int length) const {
    std::int64_t count = 0;
    for (int at = firstIn(text, length, 0); at >= 0; at = firstIn(text, length, at + 1))
        ++count;
    return count;
}

MatchPlace TextSearch::next(TextList& lines, int row, int col, SearchDirection direction,
                            bool* wrapped) const {
    if (wrapped) *wrapped = false;
    const int count = lines.count;
    if (pattern_.empty() || count == 0) return {};
    row = std::min(std::max(row, 0), count);
    const L2ListHeader* end = &lines.header;
    auto lineOf = [](L2ListHeader* node) { return static_cast<TextLine*>(node); };
    if (direction == SearchDirection::forward) {
        // From the caret's line on, then from the first line to the caret's line again.
        if (row < count) {
            lines.moveTo(row);
            L2ListHeader* node = lines.current;
            const TextLine* line = lineOf(node);
            const int from = col < 0 ? 0 : col >= line->length ? line->length : col + 1;
            if (int at = firstIn(line->text, line->length, from); at >= 0) return {row, at};
            int r = row + 1;
            for (node = node->next; node != end; node = node->next, ++r)
                if (int at = firstIn(lineOf(node)->text, lineOf(node)->length, 0); at >= 0)
                    return {r, at};
        }
        if (wrapped) *wrapped = true;
        lines.moveTo(0);
        int r = 0;
        for (L2ListHeader* node = lines.current; node != end && r <= row; node = node->next, ++r) {
            const TextLine* line = lineOf(node);
            // On the caret's own line only up to the caret itself.
            const int upTo = r == row ? std::min(col, line->length) + 1 : line->length;
            if (int at = firstIn(line->text, line->length, 0); at >= 0 && at < upTo) return {r, at};
        }
        return {};
    }
    // Backward: from the caret's line up, then from the last line up to the caret's line.
    if (row < count) {
        lines.moveTo(row);
        L2ListHeader* node = lines.current;
        if (int at = lastIn(lineOf(node)->text, lineOf(node)->length, col); at >= 0)
            return {row, at};
        int r = row - 1;
        for (node = node->prev; node != end; node = node->prev, --r)
            if (int at = lastIn(lineOf(node)->text, lineOf(node)->length, lineOf(node)->length);
                at >= 0)
                return {r, at};
    } else {
        // From the end-of-text row every line lies before the caret.
        int r = count - 1;
        for (L2ListHeader* node = end->prev; node != end; node = node->prev, --r)
            if (int at = lastIn(lineOf(node)->text, lineOf(node)->length, lineOf(node)->length);
                at >= 0)
                return {r, at};
        return {};
    }
    if (wrapped) *wrapped = true;
    int r = count - 1;
    for (L2ListHeader* node = end->prev; node != end && r >= row; node = node->prev, --r) {
        const TextLine* line = lineOf(node);
        const int before = line->length;
        if (int at = lastIn(line->text, line->length, before); at >= 0 && (r > row || at >= col))
            return {r, at};
    }
    return {};
}
