#include "platform/base/utf8_codec.h"

#include <array>
#include <cstring>

#include "platform/base/cp1251_table.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUILL_CYRILLIC_BLOCKS 1
#endif

namespace utf8 {
namespace {

// Every character of code page 1251 lies below U+0800 or in U+2000..U+21FF: two tables give
// the byte of each, or -1 where the code page has none.
constexpr char32_t punctuationBase = 0x2000;

struct DecodeTables {
    std::array<std::int16_t, 0x800> low{};
    std::array<std::int16_t, 0x200> punctuation{};
};

constexpr DecodeTables makeDecodeTables() {
    DecodeTables tables;
    for (auto& byte : tables.low)
        byte = -1;
    for (auto& byte : tables.punctuation)
        byte = -1;
    for (int b = 0; b < 0x80; ++b)
        tables.low[std::size_t(b)] = std::int16_t(b);
    for (int i = 0; i < 0x80; ++i) {
        const char32_t unit = cp1251::upperHalf[std::size_t(i)];
        if (unit < 0x800)
            tables.low[unit] = std::int16_t(0x80 + i);
        else
            tables.punctuation[unit - punctuationBase] = std::int16_t(0x80 + i);
    }
    return tables;
}

constexpr DecodeTables decodeTables = makeDecodeTables();

// Each byte's UTF-8 form: its bytes from the lowest, and the count in the top byte.
constexpr std::array<std::uint32_t, 256> makeEncodeTable() {
    std::array<std::uint32_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t unit = b < 0x80 ? char32_t(b) : cp1251::upperHalf[std::size_t(b - 0x80)];
        if (unit < 0x80)
            table[std::size_t(b)] = unit | 1u << 24;
        else if (unit < 0x800)
            table[std::size_t(b)] = (0xC0 | unit >> 6) | (0x80 | (unit & 0x3F)) << 8 | 2u << 24;
        else
            table[std::size_t(b)] = (0xE0 | unit >> 12) | (0x80 | (unit >> 6 & 0x3F)) << 8 |
                                    (0x80 | (unit & 0x3F)) << 16 | 3u << 24;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> encodeTable = makeEncodeTable();

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The range the second byte of a sequence must lie in, which rules out overlong forms,
// surrogates and what lies above U+10FFFF; {1, 0} for a byte that starts no sequence.
struct SecondRange {
    unsigned char low, high;
};
SecondRange secondRange(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {0x80, 0xBF};
    if (lead == 0xE0) return {0xA0, 0xBF};
    if (lead == 0xED) return {0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {0x80, 0xBF};
    if (lead == 0xF0) return {0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {0x80, 0xBF};
    if (lead == 0xF4) return {0x80, 0x8F};
    return {1, 0};
}

std::size_t sequenceLength(unsigned char lead) {
    return lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// Whether the n bytes (fewer than a whole sequence) can start a valid sequence.
bool validStart(const unsigned char* p, std::size_t n) {
    const SecondRange range = secondRange(p[0]);
    if (range.low > range.high) return false;
    if (n >= 2 && (p[1] < range.low || p[1] > range.high)) return false;
    return n < 3 || isContinuation(p[2]);
}

// The first byte from p on that is not below 0x80.
const unsigned char* pastAscii(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    while (end - p >= 16 &&
           _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0)
        p += 16;
#endif
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

// Decodes a sequence of three or four bytes at p, or finds it invalid or not in the code page.
// Returns its length, 0 when more input is needed, and sets stop otherwise.
std::size_t decodeLong(const unsigned char* p, const unsigned char* end, unsigned char& byte,
                       DecodeRun::Stop& stop) {
    const unsigned char lead = *p;
    const SecondRange range = secondRange(lead);
    if (range.low > range.high) {
        stop = DecodeRun::invalid;
        return 0;
    }
    const std::size_t length = sequenceLength(lead);
    const std::size_t left = std::size_t(end - p);
    if (left < length) {
        if (!validStart(p, left)) stop = DecodeRun::invalid;
        return 0; // stop stays done: the start of a sequence the next input completes
    }
    if (p[1] < range.low || p[1] > range.high) {
        stop = DecodeRun::invalid;
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i)
        if (!isContinuation(p[i])) {
            stop = DecodeRun::invalid;
            return 0;
        }
    std::int16_t found = -1;
    if (length == 2) {
        found = decodeTables.low[std::size_t(lead & 0x1F) << 6 | (p[1] & 0x3F)];
    } else if (length == 3) {
        const char32_t unit =
            char32_t(lead & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | char32_t(p[2] & 0x3F);
        if (unit >= punctuationBase && unit < punctuationBase + 0x200)
            found = decodeTables.punctuation[unit - punctuationBase];
    }
    if (found < 0) {
        stop = DecodeRun::doesNotFit;
        return length;
    }
    byte = static_cast<unsigned char>(found);
    return length;
}

#if defined(QUILL_CYRILLIC_BLOCKS)
// Which bytes of eight to keep, as a shuffle that gathers them at the front, and how many.
struct Gathering {
    std::array<std::array<unsigned char, 8>, 256> shuffle{};
    std::array<unsigned char, 256> count{};
};
constexpr Gathering makeGathering() {
    Gathering gathering;
    for (unsigned mask = 0; mask < 256; ++mask) {
        unsigned kept = 0;
        for (unsigned i = 0; i < 8; ++i)
            if (mask >> i & 1) gathering.shuffle[mask][kept++] = static_cast<unsigned char>(i);
        for (unsigned i = kept; i < 8; ++i)
            gathering.shuffle[mask][i] = 0x80;
        gathering.count[mask] = static_cast<unsigned char>(kept);
    }
    return gathering;
}
constexpr Gathering gathering = makeGathering();

// Thirty-two bytes at p (33 readable) of ASCII and the Cyrillic letters U+0410..U+044F
// (D0 90..BF, D1 80..8F), whose code page 1251 bytes are C0..FF in the same order, decoded at
// once without a branch per character; the letter cut by the block's end is left for the next.
// Returns the bytes consumed, 0 when the block holds anything else.
__attribute__((target("avx2"))) inline std::size_t wideCyrillicBlock(const unsigned char* p,
                                                                     unsigned char*& o) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const __m256i d0 = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(0xD0)));
    const __m256i d1 = _mm256_cmpeq_epi8(v, _mm256_set1_epi8(char(0xD1)));
    const __m256i lead = _mm256_or_si256(d0, d1);
    const __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), v);
    const __m256i upper = _mm256_and_si256(_mm256_cmpgt_epi8(next, _mm256_set1_epi8(-113)),
                                           _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), next));
    const __m256i lower = _mm256_cmpgt_epi8(_mm256_set1_epi8(-112), next);
    const __m256i other = _mm256_andnot_si256(_mm256_or_si256(lead, continuation),
                                              _mm256_cmpgt_epi8(_mm256_setzero_si256(), v));
    // The leads moved one byte up, across the two halves.
    const __m256i leadBefore =
        _mm256_alignr_epi8(lead, _mm256_permute2x128_si256(lead, lead, 0x08), 15);
    const __m256i misplaced = _mm256_xor_si256(continuation, leadBefore);
    const __m256i outOfRange =
        _mm256_or_si256(_mm256_andnot_si256(upper, d0), _mm256_andnot_si256(lower, d1));
    if (!_mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(other, misplaced), outOfRange),
                            _mm256_set1_epi8(-1)))
        return 0;
    const auto leads = unsigned(_mm256_movemask_epi8(lead));
    const auto continuations = unsigned(_mm256_movemask_epi8(continuation));
    const __m256i offset = _mm256_or_si256(_mm256_and_si256(d0, _mm256_set1_epi8(char(0xB0))),
                                           _mm256_and_si256(d1, _mm256_set1_epi8(char(0xF0))));
    const __m256i letters = _mm256_add_epi8(_mm256_and_si256(next, _mm256_set1_epi8(0x3F)), offset);
    const __m256i values =
        _mm256_or_si256(_mm256_and_si256(lead, letters), _mm256_andnot_si256(lead, v));
    const bool cutLetter = (leads & 0x80000000u) != 0;
    const unsigned keep = ~continuations & (cutLetter ? 0x7FFFFFFFu : 0xFFFFFFFFu);
    const __m128i halves[2] = {_mm256_castsi256_si128(values), _mm256_extracti128_si256(values, 1)};
    for (unsigned group = 0; group < 4; ++group) {
        const unsigned kept = keep >> (8 * group) & 0xFF;
        const __m128i half =
            group % 2 == 0 ? halves[group / 2] : _mm_srli_si128(halves[group / 2], 8);
        const __m128i gathered = _mm_shuffle_epi8(
            half,
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(gathering.shuffle[kept].data())));
        if (group == 3 && cutLetter) {
            // Eight bytes stored here could reach the cut letter's lead, which decoding in place
            // still needs.
            unsigned char rest[8];
            _mm_storel_epi64(reinterpret_cast<__m128i*>(rest), gathered);
            std::memcpy(o, rest, gathering.count[kept]);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), gathered);
        }
        o += gathering.count[kept];
    }
    return cutLetter ? 31 : 32;
}

// The same for sixty-four bytes at p (65 readable), where the processor can gather the bytes to
// keep in one step; into out, the bytes before p included, only the bytes decoded are stored.
#define QUILL_WIDEST_TARGET "avx2,avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt"
__attribute__((target(QUILL_WIDEST_TARGET))) inline std::size_t
widestCyrillicBlock(const unsigned char* p, unsigned char*& o) {
    const __m512i v = _mm512_loadu_si512(p);
    const __m512i next = _mm512_loadu_si512(p + 1);
    const __mmask64 d0 = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0xD0)));
    const __mmask64 d1 = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(char(0xD1)));
    const __mmask64 lead = d0 | d1;
    const __mmask64 continuation = _mm512_cmplt_epi8_mask(v, _mm512_set1_epi8(-64));
    const __mmask64 ascii = _mm512_cmpge_epi8_mask(v, _mm512_setzero_si512());
    const __mmask64 upper = _mm512_cmpge_epi8_mask(next, _mm512_set1_epi8(-112)) &
                            _mm512_cmplt_epi8_mask(next, _mm512_set1_epi8(-64));
    const __mmask64 lower = _mm512_cmplt_epi8_mask(next, _mm512_set1_epi8(-112));
    const __mmask64 other = ~(lead | continuation | ascii);
    const __mmask64 misplaced = continuation ^ (lead << 1);
    const __mmask64 outOfRange = (d0 & ~upper) | (d1 & ~lower);
    if ((other | misplaced | outOfRange) != 0) return 0;
    const __m512i offset =
        _mm512_mask_blend_epi8(d0, _mm512_set1_epi8(char(0xF0)), _mm512_set1_epi8(char(0xB0)));
    const __m512i letters = _mm512_add_epi8(_mm512_and_si512(next, _mm512_set1_epi8(0x3F)), offset);
    const __m512i values = _mm512_mask_blend_epi8(lead, v, letters);
    const bool cutLetter = (lead >> 63) != 0;
    const __mmask64 keep = ~continuation & (cutLetter ? ~(__mmask64(1) << 63) : ~__mmask64(0));
    // Gathered in a register and stored under a mask: gathering straight into memory is slow on
    // some processors, and the store must not reach the cut letter's lead.
    const auto kept = unsigned(_mm_popcnt_u64(keep));
    const __mmask64 stored = kept == 64 ? ~__mmask64(0) : (__mmask64(1) << kept) - 1;
    _mm512_mask_storeu_epi8(o, stored, _mm512_maskz_compress_epi8(keep, values));
    o += kept;
    return cutLetter ? 63 : 64;
}

// Asked once; the processor's features are read first, as this may run before the library's own
// start-up has read them.
const bool wideCyrillicBlocks = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
const bool widestCyrillicBlocks =
    (__builtin_cpu_init(), __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512vbmi2") &&
                               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt"));
#endif

// The common cases first, without a branch that depends on the text: a Russian text mixes
// letters and blanks at random, and a mispredicted branch at every word would cost more
// than the decoding. Runs of ASCII go 16 bytes at a time; otherwise ASCII and the two bytes
// of a letter take the same steps. Anything else leaves for the careful path below.
// With blocks, runs of letters go 32 bytes at a time.
enum class Blocks { none, wide, widest };

template <Blocks blocks>
[[gnu::always_inline]] inline void decodeCommon(const unsigned char*& p, const unsigned char* end,
                                                unsigned char*& o, bool& converted) {
    while (end - p >= 32) {
#if defined(QUILL_CYRILLIC_BLOCKS)
        if constexpr (blocks == Blocks::widest) {
            if (end - p >= 128) {
                const unsigned char* before = o;
                if (const std::size_t taken = widestCyrillicBlock(p, o)) {
                    converted |= std::size_t(o - before) != taken;
                    p += taken;
                    continue;
                }
            }
        }
#endif
#if defined(__SSE2__)
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(block) == 0) {
            if (o != p) _mm_storeu_si128(reinterpret_cast<__m128i*>(o), block);
            p += 16;
            o += 16;
            continue;
        }
#endif
#if defined(QUILL_CYRILLIC_BLOCKS)
        if constexpr (blocks != Blocks::none) {
            if (end - p >= 64) {
                if (const std::size_t taken = wideCyrillicBlock(p, o)) {
                    p += taken;
                    converted = true;
                    continue;
                }
            }
        }
#endif
        const unsigned char* stop = p + 16;
        bool fits = true;
        while (p < stop) {
            const unsigned b = p[0], c = p[1];
            const bool ascii = b < 0x80;
            const std::int16_t letter = decodeTables.low[(b & 0x1F) << 6 | (c & 0x3F)];
            const bool pair = ((b - 0xC2u) <= 0xDFu - 0xC2u) & ((c & 0xC0) == 0x80) & (letter >= 0);
            if (!(ascii | pair)) {
                fits = false;
                break;
            }
            *o++ = static_cast<unsigned char>(ascii ? b : unsigned(letter));
            p += ascii ? 1 : 2;
            converted |= !ascii;
        }
        if (!fits) break;
    }
}

#if defined(QUILL_CYRILLIC_BLOCKS)
__attribute__((target("avx2"))) void decodeCommonInWideBlocks(const unsigned char*& p,
                                                              const unsigned char* end,
                                                              unsigned char*& o, bool& converted) {
    decodeCommon<Blocks::wide>(p, end, o, converted);
}

__attribute__((target(QUILL_WIDEST_TARGET))) void
decodeCommonInWidestBlocks(const unsigned char*& p, const unsigned char* end, unsigned char*& o,
                           bool& converted) {
    decodeCommon<Blocks::widest>(p, end, o, converted);
}
#endif

void decodeCommonRuns(const unsigned char*& p, const unsigned char* end, unsigned char*& o,
                      bool& converted, DecodePath path) {
#if defined(QUILL_CYRILLIC_BLOCKS)
    if (widestCyrillicBlocks && path == DecodePath::fastest)
        return decodeCommonInWidestBlocks(p, end, o, converted);
    if (wideCyrillicBlocks && path != DecodePath::portable)
        return decodeCommonInWideBlocks(p, end, o, converted);
#endif
    decodeCommon<Blocks::none>(p, end, o, converted);
}

} // namespace

DecodeRun decode(const char* bytes, std::size_t count, char* out, DecodePath path) {
    const auto* start = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* p = start;
    const unsigned char* end = start + count;
    auto* o = reinterpret_cast<unsigned char*>(out);
    DecodeRun run;
    bool converted = false;
    for (;;) {
        decodeCommonRuns(p, end, o, converted, path);
        // One sequence on the careful path, then back to the fast one.
        if (p == end) break;
        const unsigned char b = *p;
        if (b < 0x80) {
            *o++ = b;
            ++p;
            continue;
        }
        unsigned char byte = 0;
        const std::size_t length = decodeLong(p, end, byte, run.stop);
        if (run.stop == DecodeRun::doesNotFit) run.length = length;
        if (length == 0 || run.stop != DecodeRun::done) break;
        *o++ = byte;
        p += length;
        converted = true;
    }
    run.consumed = std::size_t(p - start);
    run.produced = std::size_t(o - reinterpret_cast<unsigned char*>(out));
    run.converted = converted;
    return run;
}

DecodeRun check(const char* bytes, std::size_t count) {
    const auto* start = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* p = start;
    const unsigned char* end = p + count;
    DecodeRun run;
    while (p < end) {
        p = pastAscii(p, end);
        if (p == end) break;
        const SecondRange range = secondRange(*p);
        const std::size_t length = sequenceLength(*p);
        const std::size_t left = std::size_t(end - p);
        bool valid = range.low <= range.high;
        if (valid && left < length) {
            if (!validStart(p, left)) valid = false;
            if (valid) break;
        }
        if (valid && (p[1] < range.low || p[1] > range.high)) valid = false;
        for (std::size_t i = 2; valid && i < length; ++i)
            valid = isContinuation(p[i]);
        if (!valid) {
            run.stop = DecodeRun::invalid;
            break;
        }
        p += length;
        run.converted = true;
    }
    run.consumed = std::size_t(p - start);
    return run;
}

bool isValid(const char* bytes, std::size_t count) {
    const DecodeRun run = check(bytes, count);
    return run.stop == DecodeRun::done && run.consumed == count;
}

std::size_t encodeCodePoint(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

std::size_t encode(const char* bytes, std::size_t count, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + count;
    auto* o = reinterpret_cast<unsigned char*>(out);
    // Each character's form is stored as four bytes at once, of which its count belong: no
    // branch per character. A block of ASCII only is copied as it is.
    const auto encodeOne = [&o](unsigned char byte) {
        const std::uint32_t form = encodeTable[byte];
        const std::uint32_t bytesOfForm = form & 0xFFFFFF;
        std::memcpy(o, &bytesOfForm, 4);
        o += form >> 24;
    };
    while (end - p >= 16) {
#if defined(__SSE2__)
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(block) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), block);
            p += 16;
            o += 16;
            continue;
        }
#endif
        for (int i = 0; i < 16; ++i)
            encodeOne(*p++);
    }
    while (p < end)
        encodeOne(*p++);
    return std::size_t(o - reinterpret_cast<unsigned char*>(out));
}

std::size_t encodedSize(const char* bytes, std::size_t count) {
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i)
        size += encodeTable[static_cast<unsigned char>(bytes[i])] >> 24;
    return size;
}

std::size_t countLineEnds(const char* bytes, std::size_t count) {
    std::size_t lines = 0;
    const char* p = bytes;
    const char* end = bytes + count;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        lines +=
            std::size_t(__builtin_popcount(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf)))));
    }
#endif
    for (; p < end; ++p)
        lines += *p == '\n';
    return lines;
}

} // namespace utf8
