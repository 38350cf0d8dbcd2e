// The search looks for candidates by two of the pattern's bytes, the rarest in typical text and
// the next rarest, in both cases: sixty-four places at a time by the rarest alone, where the
// processor has vectors for it, and sixteen at a time by both where that one comes. It compares
// the whole pattern only where both agree. Lines whose bytes lie one after another, as a loaded
// text's do, are searched as one piece, so that a text of millions of short lines goes at the
// speed of reading memory and not of starting a search on every line.

#include "editor/text/text_search.h"

#include <cstring>
#include <limits>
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

// How often a small letter or a sign comes in typical text of its language (Russian or English),
// per ten thousand characters; other bytes come more rarely than any of these.
// clang-format off
constexpr std::pair<unsigned char, std::int16_t> commonBytes[] = {
    {' ', 1800}, {'.', 90}, {',', 100}, {'-', 20},
    {'0', 30}, {'1', 30}, {'2', 30}, {'3', 30}, {'4', 30},
    {'5', 30}, {'6', 30}, {'7', 30}, {'8', 30}, {'9', 30},
    {'e', 1270}, {'t', 906}, {'a', 817}, {'o', 751}, {'i', 697}, {'n', 675}, {'s', 633},
    {'h', 609}, {'r', 599}, {'d', 425}, {'l', 403}, {'c', 278}, {'u', 276}, {'m', 241},
    {'w', 236}, {'f', 223}, {'g', 202}, {'y', 197}, {'p', 193}, {'b', 129}, {'v', 98},
    {'k', 77}, {'j', 15}, {'x', 15}, {'q', 10}, {'z', 7},
    {0xEE, 1097}, {0xE5, 845}, {0xE0, 801}, {0xE8, 735}, {0xED, 670}, // о е а и н
    {0xF2, 626}, {0xF1, 547}, {0xF0, 473}, {0xE2, 454}, {0xEB, 440},  // т с р в л
    {0xEA, 349}, {0xEC, 321}, {0xE4, 298}, {0xEF, 281}, {0xF3, 262},  // к м д п у
    {0xFF, 201}, {0xFB, 190}, {0xFC, 174}, {0xE3, 170}, {0xE7, 165},  // я ы ь г з
    {0xE1, 159}, {0xF7, 144}, {0xE9, 121}, {0xF5, 97}, {0xE6, 94},    // б ч й х ж
    {0xF8, 73}, {0xFE, 64}, {0xF6, 48}, {0xF9, 36}, {0xFD, 32},       // ш ю ц щ э
    {0xF4, 26}, {0xFA, 4}, {0xB8, 4},                                 // ф ъ ё
};
// clang-format on

constexpr std::array<std::int16_t, 256> makeFrequencyTable() {
    std::array<std::int16_t, 256> table{};
    for (auto& frequency : table)
        frequency = 1;
    for (const auto& [byte, frequency] : commonBytes)
        table[byte] = frequency;
    return table;
}

constexpr std::array<std::int16_t, 256> frequencies = makeFrequencyTable();

// How often a byte of the pattern comes in typical text: ignoring case, as its small letter
// (which is folded already); with case, a capital as a small letter that starts a sentence.
int frequencyOf(unsigned char byte, MatchCase matchCase) {
    const unsigned char small = foldBytes[byte];
    if (matchCase == MatchCase::exact && small != byte) return frequencies[small] / 32 + 1;
    return frequencies[small];
}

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
unsigned maskOf(Bytes16 v) {
    return unsigned(__builtin_ia32_pmovmskb128(v));
}
#endif

// Lines whose bytes lie one after another, each line's right after the NUL that ends the line
// before it (as a text read from a file holds them), with empty lines anywhere among them: in
// their bytes from begin to end a pattern without a NUL matches only inside one line.
struct Stretch {
    L2ListHeader* after = nullptr; // the node past its last line
    int lines = 0;
    const char* begin = nullptr; // null when its lines are all empty
    const char* end = nullptr;
};

// Long enough that starting a search on it costs nothing beside it, short enough that a match
// near the start is found at once.
constexpr std::ptrdiff_t stretchBytes = 1 << 18;

const TextLine* lineOf(const L2ListHeader* node) {
    return static_cast<const TextLine*>(node);
}

// The stretch from node on along next (forward) or prev: up to lines lines, ending before end.
// join false makes every line with bytes a stretch of its own.
Stretch stretchFrom(L2ListHeader* node, const L2ListHeader* end, int lines, bool join,
                    SearchDirection direction) {
    const bool forward = direction == SearchDirection::forward;
    Stretch s;
    for (; node != end && s.lines < lines; node = forward ? node->next : node->prev, ++s.lines) {
        const TextLine* line = lineOf(node);
        if (!s.begin) {
            if (line->length > 0) {
                s.begin = line->text;
                s.end = line->text + line->length;
            }
            continue;
        }
        if (!line->text) continue; // empty, with no buffer: it holds no byte to join
        // Forward the line follows the stretch in memory, backward it comes before it: it joins
        // where the one byte between the two is the NUL that ends the first.
        const char* nul = forward ? s.end : line->text + line->length;
        const char* after = forward ? line->text : s.begin;
        const char* begin = forward ? s.begin : line->text;
        const char* last = forward ? line->text + line->length : s.end;
        if (join && after == nul + 1 && *nul == '\0' && last - begin <= stretchBytes) {
            s.begin = begin;
            s.end = last;
        } else if (line->length > 0) {
            break;
        }
    }
    s.after = node;
    return s;
}

// The row and column of the byte at in the stretch that starts with node at row, going along
// next (step 1) or prev (step -1).
MatchPlace placeIn(const L2ListHeader* node, int row, int step, const char* at) {
    for (;; row += step, node = step > 0 ? node->next : node->prev) {
        const TextLine* line = lineOf(node);
        if (line->length > 0 && at >= line->text && at < line->text + line->length)
            return {row, int(at - line->text)};
    }
}

} // namespace

TextSearch::TextSearch(std::string pattern, MatchCase matchCase)
    : pattern_(std::move(pattern)), matchCase_(matchCase) {
    if (matchCase_ == MatchCase::ignore)
        for (char& c : pattern_)
            c = char(fold(static_cast<unsigned char>(c)));
    if (pattern_.empty()) return;
    joinLines_ = pattern_.find('\0') == std::string::npos;
    const int n = int(pattern_.size());
    auto frequency = [&](int at) {
        return frequencyOf(static_cast<unsigned char>(pattern_[std::size_t(at)]), matchCase_);
    };
    for (int at = 1; at < n; ++at)
        if (frequency(at) < frequency(rareAt_)) rareAt_ = at;
    otherAt_ = rareAt_ == 0 && n > 1 ? 1 : 0;
    for (int at = 0; at < n; ++at)
        if (at != rareAt_ && frequency(at) < frequency(otherAt_)) otherAt_ = at;
    if (n == 1) otherAt_ = rareAt_;
    auto bothCases = [&](int at, unsigned char(&cases)[2]) {
        cases[0] = static_cast<unsigned char>(pattern_[std::size_t(at)]);
        cases[1] = matchCase_ == MatchCase::ignore ? otherCase(cases[0]) : cases[0];
    };
    bothCases(rareAt_, rare_);
    bothCases(otherAt_, other_);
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
    const Bytes16 r0 = splat(rare_[0]), r1 = splat(rare_[1]);
    const Bytes16 o0 = splat(other_[0]), o1 = splat(other_[1]);
    // The places from base on whose rare and other bytes agree with the pattern's.
    auto candidates = [&](const char* base) {
        const Bytes16 rare = load16(base + rareAt_), other = load16(base + otherAt_);
        return maskOf(((rare == r0) | (rare == r1)) & ((other == o0) | (other == o1)));
    };
    auto firstAmong = [&](const char* base, unsigned bits) {
        for (; bits != 0; bits &= bits - 1)
            if (const int at = __builtin_ctz(bits); matchesAt(base + at)) return at;
        return -1;
    };
    if (lastStart - i >= 15) {
        for (; i + 63 <= lastStart; i += 64) {
            const char* rare = text + i + rareAt_;
            const Bytes16 a = load16(rare), b = load16(rare + 16);
            const Bytes16 c = load16(rare + 32), d = load16(rare + 48);
            if (maskOf((a == r0) | (a == r1) | (b == r0) | (b == r1) | (c == r0) | (c == r1) |
                       (d == r0) | (d == r1)) == 0)
                continue;
            for (int k = 0; k < 64; k += 16)
                if (const int at = firstAmong(text + i + k, candidates(text + i + k)); at >= 0)
                    return i + k + at;
        }
        for (; i + 15 <= lastStart; i += 16)
            if (const int at = firstAmong(text + i, candidates(text + i)); at >= 0) return i + at;
        if (i > lastStart) return -1;
        // The last places in one more round that ends at the last place, over some seen
        // already.
        const int base = lastStart - 15;
        const int at = firstAmong(text + base, candidates(text + base) & ~((1u << (i - base)) - 1));
        return at >= 0 ? base + at : -1;
    }
    // Fewer than sixteen places in all: their bytes, copied beside zeros, take one round
    // instead of a byte at a time.
    constexpr int spare = 64;
    if (n + 15 <= spare) {
        char rest[spare + 16] = {};
        std::memcpy(rest, text + i, std::size_t(length - i));
        const unsigned places = (1u << (lastStart - i + 1)) - 1;
        const int at = firstAmong(rest, candidates(rest) & places);
        return at >= 0 ? i + at : -1;
    }
#endif
    for (; i <= lastStart; ++i) {
        const auto rare = static_cast<unsigned char>(text[i + rareAt_]);
        if ((rare == rare_[0] || rare == rare_[1]) && matchesAt(text + i)) return i;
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

std::int64_t TextSearch::countInLines(L2ListHeader*& node, const L2ListHeader* end,
                                      int lines) const {
    std::int64_t count = 0;
    while (lines > 0 && node != end) {
        const Stretch s = stretchFrom(node, end, lines, joinLines_, SearchDirection::forward);
        if (s.begin) count += countIn(s.begin, int(s.end - s.begin));
        node = s.after;
        lines -= s.lines;
    }
    return count;
}

MatchPlace TextSearch::firstInLines(L2ListHeader* node, int row, const L2ListHeader* end,
                                    int lines) const {
    while (lines > 0 && node != end) {
        const Stretch s = stretchFrom(node, end, lines, joinLines_, SearchDirection::forward);
        if (s.begin)
            if (const int at = firstIn(s.begin, int(s.end - s.begin), 0); at >= 0)
                return placeIn(node, row, 1, s.begin + at);
        node = s.after;
        row += s.lines;
        lines -= s.lines;
    }
    return {};
}

MatchPlace TextSearch::lastInLines(L2ListHeader* node, int row, const L2ListHeader* end,
                                   int lines) const {
    while (lines > 0 && node != end) {
        const Stretch s = stretchFrom(node, end, lines, joinLines_, SearchDirection::backward);
        if (s.begin) {
            const int length = int(s.end - s.begin);
            if (const int at = lastIn(s.begin, length, length); at >= 0)
                return placeIn(node, row, -1, s.begin + at);
        }
        node = s.after;
        row -= s.lines;
        lines -= s.lines;
    }
    return {};
}

MatchPlace TextSearch::next(TextList& lines, int row, int col, SearchDirection direction,
                            bool* wrapped) const {
    if (wrapped) *wrapped = false;
    const int count = lines.count;
    if (pattern_.empty() || count == 0) return {};
    row = std::min(std::max(row, 0), count);
    L2ListHeader* const end = &lines.header;
    constexpr int all = std::numeric_limits<int>::max();
    // The caret's line; the sentinel on the end-of-text row.
    lines.moveTo(row);
    L2ListHeader* const caretNode = lines.current;
    const TextLine* caretLine = row < count ? lineOf(caretNode) : nullptr;
    if (direction == SearchDirection::forward) {
        // From the caret's line on, then from the first line to the caret's line again.
        if (caretLine) {
            const int from = col < 0 ? 0 : col >= caretLine->length ? caretLine->length : col + 1;
            if (int at = firstIn(caretLine->text, caretLine->length, from); at >= 0)
                return {row, at};
            if (const MatchPlace place = firstInLines(caretNode->next, row + 1, end, all);
                place.found())
                return place;
        }
        if (wrapped) *wrapped = true;
        if (const MatchPlace place = firstInLines(end->next, 0, end, row); place.found())
            return place;
        if (!caretLine) return {};
        // On the caret's own line only up to the caret itself.
        const int upTo = std::min(col, caretLine->length) + 1;
        if (int at = firstIn(caretLine->text, caretLine->length, 0); at >= 0 && at < upTo)
            return {row, at};
        return {};
    }
    // Backward: from the caret's line up, then from the last line up to the caret's line.
    // From the end-of-text row every line lies before the caret.
    if (!caretLine) return lastInLines(end->prev, count - 1, end, all);
    if (int at = lastIn(caretLine->text, caretLine->length, col); at >= 0) return {row, at};
    if (const MatchPlace place = lastInLines(caretNode->prev, row - 1, end, all); place.found())
        return place;
    if (wrapped) *wrapped = true;
    if (const MatchPlace place = lastInLines(end->prev, count - 1, end, count - 1 - row);
        place.found())
        return place;
    if (int at = lastIn(caretLine->text, caretLine->length, caretLine->length);
        at >= 0 && at >= col)
        return {row, at};
    return {};
}
