/*
 * Converts text between code page 1251 and other Cyrillic encodings, with Unicode as the link:
 * makeCodec turns each file byte into a character and that into a code page 1251 byte, and keeps
 * the result in two 256-entry tables that the single-byte functions index. UTF-16 uses the
 * character table directly, one unit at a time or sixteen with SSE2. The shared tables are built
 * on first use and only read afterwards. Decoding stops at the first character it cannot convert
 * and reports where.
 */
#include "platform/base/cyrillic_codec.h"

#include "platform/base/cp1251_table.h"
#include "platform/base/cyrillic_tables.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

const std::array<char16_t, 128>& upperHalfOf(cyrillic::FileCoding coding) {
    switch (coding) {
    case cyrillic::FileCoding::koi8u:
        return cyrillic::koi8u;
    case cyrillic::FileCoding::cp866:
        return cyrillic::cp866;
    case cyrillic::FileCoding::iso88595:
        return cyrillic::iso88595;
    case cyrillic::FileCoding::macCyrillic:
        return cyrillic::macCyrillic;
    default:
        return cyrillic::koi8r;
    }
}

// Code page 1251 bytes by character: 0 where it has none (U+0000 is below 0x80 and never
// looked up here).
struct Cp1251ByCharacter {
    std::array<unsigned char, 0x10000> bytes{};
    Cp1251ByCharacter() {
        for (unsigned i = 0; i < 0x80; ++i)
            bytes[i] = static_cast<unsigned char>(i);
        for (unsigned i = 0; i < 0x80; ++i)
            bytes[cp1251::upperHalf[i]] = static_cast<unsigned char>(0x80 + i);
    }
};

const Cp1251ByCharacter& cp1251ByCharacter() {
    // Built on the first call, once even when several threads arrive together; later calls only
    // read it.
    static const Cp1251ByCharacter table;
    return table;
}

// The code page 1251 byte of a character, or -1.
int cp1251ByteOf(char32_t character) {
    if (character < 0x80) return int(character);
    // Keeps the index inside the 65,536 entries of the table.
    if (character > 0xFFFF) return -1;
    const unsigned char byte = cp1251ByCharacter().bytes[character];
    return byte == 0 ? -1 : byte;
}

cyrillic::SingleByteCodec makeCodec(cyrillic::FileCoding coding) {
    using cyrillic::SingleByteCodec;
    SingleByteCodec codec{};
    // Code page 1251 bytes that no file byte maps to keep this mark, so encoding can tell them
    // from a real 0.
    codec.fromCp1251.fill(SingleByteCodec::unfit);
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const char16_t character = cyrillic::characterOf(coding, static_cast<unsigned char>(byte));
        const int ours = cp1251ByteOf(character);
        if (ours < 0) {
            codec.toCp1251[byte] = SingleByteCodec::unfit;
            continue;
        }
        // Both directions are filled from one pair. In KOI8-R byte 0xC1 is U+0430, code page
        // 1251's 0xE0, so toCp1251[0xC1] becomes 0xE0 and fromCp1251[0xE0] becomes 0xC1.
        codec.toCp1251[byte] = std::uint16_t(ours);
        codec.fromCp1251[std::size_t(ours)] = std::uint16_t(byte);
    }
    return codec;
}

// Runs of this many bytes are converted before their flags are looked at.
constexpr std::size_t runLength = 64;

} // namespace

namespace cyrillic {

const SingleByteCodec& singleByteCodec(FileCoding coding) {
    // The indices in the switch below follow this order; a coding without a case of its own gets
    // the first codec.
    static const SingleByteCodec codecs[] = {
        makeCodec(FileCoding::koi8r),       makeCodec(FileCoding::koi8u),
        makeCodec(FileCoding::cp866),       makeCodec(FileCoding::iso88595),
        makeCodec(FileCoding::macCyrillic),
    };
    switch (coding) {
    case FileCoding::koi8u:
        return codecs[1];
    case FileCoding::cp866:
        return codecs[2];
    case FileCoding::iso88595:
        return codecs[3];
    case FileCoding::macCyrillic:
        return codecs[4];
    default:
        return codecs[0];
    }
}

char16_t characterOf(FileCoding coding, unsigned char byte) {
    return byte < 0x80 ? byte : upperHalfOf(coding)[byte - 0x80];
}

int byteOf(FileCoding coding, char32_t character) {
    if (character < 0x80) return int(character);
    const auto& half = upperHalfOf(coding);
    // A linear search of the 128 upper characters, the lowest matching byte winning.
    for (unsigned i = 0; i < 0x80; ++i)
        if (half[i] == character) return int(0x80 + i);
    return -1;
}

utf8::DecodeRun decode(const SingleByteCodec& codec, const char* bytes, std::size_t count,
                       char* out) {
    utf8::DecodeRun run;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t at = 0;
    while (at < count) {
        const std::size_t end = std::min(count, at + runLength);
        // Converted a run at a time aside, the flags of its bytes gathered: a byte that does
        // not fit is rare, and only then is the run, still as it was, gone through to find it.
        char converted[runLength];
        // The unfit bit lies above the 8 bits of the byte, so OR-ing whole entries keeps it
        // without a test per byte.
        std::uint16_t flags = 0;
        for (std::size_t i = at; i < end; ++i) {
            const std::uint16_t entry = codec.toCp1251[in[i]];
            flags |= entry;
            converted[i - at] = char(entry);
        }
        if (flags & SingleByteCodec::unfit) {
            // Needs no bound, since the flags prove that the run holds an unfit byte. With one at
            // 70 of 100, bytes 0 to 63 were copied earlier, this loop converts 64 to 69, and
            // consumed and produced are both 70.
            for (; !(codec.toCp1251[in[at]] & SingleByteCodec::unfit); ++at)
                out[at] = char(codec.toCp1251[in[at]]);
            run.stop = utf8::DecodeRun::doesNotFit;
            run.consumed = run.produced = at;
            run.length = 1;
            run.converted = at > 0;
            return run;
        }
        std::memcpy(out + at, converted, end - at);
        at = end;
    }
    run.consumed = run.produced = count;
    run.converted = count > 0;
    return run;
}

bool encode(const SingleByteCodec& codec, const char* bytes, std::size_t count, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    std::uint16_t flags = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t entry = codec.fromCp1251[in[i]];
        // The flag is judged once, after the last byte; an unfit entry leaves a 0 in out.
        flags |= entry;
        out[i] = char(entry);
    }
    return !(flags & SingleByteCodec::unfit);
}

std::size_t firstUnwritable(const SingleByteCodec& codec, const char* bytes, std::size_t count) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        if (codec.fromCp1251[in[i]] & SingleByteCodec::unfit) return i;
    return count;
}

} // namespace cyrillic

namespace utf16 {

namespace {

char16_t unitAt(const unsigned char* in, bool bigEndian) {
    return bigEndian ? char16_t(in[0] << 8 | in[1]) : char16_t(in[1] << 8 | in[0]);
}
bool isHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// One pass for decode (out given) and check (none).
utf8::DecodeRun run(const char* bytes, std::size_t count, char* out, bool bigEndian) {
    utf8::DecodeRun run;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    const auto& table = cp1251ByCharacter().bytes;
    std::size_t at = 0;
    // Grows by one for at least two bytes read, so output never overtakes unread input when out is
    // bytes itself.
    std::size_t produced = 0;
    while (at + 2 <= count) {
#ifdef __SSE2__
        // Sixteen units at a time while each is ASCII or one of the Cyrillic letters from А to
        // я, which are code page 1251's 0xC0 to 0xFF in order: nearly all of a Russian text.
        if (out && at + 32 <= count) {
            const auto* wide = reinterpret_cast<const __m128i*>(in + at);
            __m128i first = _mm_loadu_si128(wide), second = _mm_loadu_si128(wide + 1);
            if (bigEndian) {
                // Swaps the two bytes within each unit, because the comparisons below need
                // little-endian units.
                first = _mm_or_si128(_mm_slli_epi16(first, 8), _mm_srli_epi16(first, 8));
                second = _mm_or_si128(_mm_slli_epi16(second, 8), _mm_srli_epi16(second, 8));
            }
            __m128i bytes[2];
            bool plain = true;
            for (int half = 0; half < 2; ++half) {
                const __m128i units = half == 0 ? first : second;
                const __m128i zero = _mm_setzero_si128();
                const __m128i ascii = _mm_cmpeq_epi16(_mm_srli_epi16(units, 7), zero);
                // Subtracting 0x0410 brings the 64 letters to 0 to 63, which a shift by 6 turns to
                // zero. Smaller units wrap round to large values and fail: 0x0401 gives 0xFFF1.
                const __m128i letters = _mm_cmpeq_epi16(
                    _mm_srli_epi16(_mm_sub_epi16(units, _mm_set1_epi16(0x0410)), 6), zero);
                plain = plain && _mm_movemask_epi8(_mm_or_si128(ascii, letters)) == 0xFFFF;
                // 0x0410 becomes 0xC0 and 0x044F becomes 0xFF; the mask leaves ASCII units
                // unchanged.
                bytes[half] = _mm_sub_epi16(units, _mm_and_si128(letters, _mm_set1_epi16(0x0350)));
            }
            if (plain) {
                // Every unit is at most 0xFF here, so the saturating pack loses nothing. When one
                // of the sixteen is not plain, nothing is stored, a single unit goes through the
                // code below, and the next sixteen are tried from there.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + produced),
                                 _mm_packus_epi16(bytes[0], bytes[1]));
                produced += 16;
                at += 32;
                continue;
            }
        }
#endif
        const char16_t unit = unitAt(in + at, bigEndian);
        // ASCII is tested first because U+0000 would otherwise look like a character without a
        // byte.
        if (unit < 0x80 || (!isHigh(unit) && !isLow(unit) && table[unit] != 0)) {
            if (out) out[produced] = char(unit < 0x80 ? unit : table[unit]);
            ++produced;
            at += 2;
            continue;
        }
        // A valid pair is skipped whole or ends the run, so a low half met here has no high half
        // before it.
        if (isLow(unit)) {
            run.stop = utf8::DecodeRun::invalid;
            break;
        }
        if (isHigh(unit)) {
            // Consumed stays before the high half. With 7 bytes and a high half at 4, three bytes
            // are left for the caller to put before the next block.
            if (at + 4 > count) break; // its low half may follow in the next block
            if (!isLow(unitAt(in + at + 2, bigEndian))) {
                run.stop = utf8::DecodeRun::invalid;
                break;
            }
            // Checking only asks whether the pair is valid; it is passed over and not counted in
            // produced.
            if (!out) {
                at += 4;
                continue;
            }
            run.stop = utf8::DecodeRun::doesNotFit;
            run.length = 4;
            break;
        }
        if (!out) {
            at += 2;
            continue;
        }
        run.stop = utf8::DecodeRun::doesNotFit;
        run.length = 2;
        break;
    }
    run.consumed = at;
    run.produced = produced;
    run.converted = at > 0;
    return run;
}

} // namespace

utf8::DecodeRun decode(const char* bytes, std::size_t count, char* out, bool bigEndian) {
    return run(bytes, count, out, bigEndian);
}

utf8::DecodeRun check(const char* bytes, std::size_t count, bool bigEndian) {
    return run(bytes, count, nullptr, bigEndian);
}

void encode(const char* bytes, std::size_t count, char* out, bool bigEndian) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        // Each byte becomes two, so out must not overlap bytes. 0xC0 is U+0410, written as 10 04
        // in little-endian order and 04 10 in big-endian.
        const char16_t unit = in[i] < 0x80 ? in[i] : cp1251::upperHalf[in[i] - 0x80];
        out[2 * i + (bigEndian ? 1 : 0)] = char(unit & 0xFF);
        out[2 * i + (bigEndian ? 0 : 1)] = char(unit >> 8);
    }
}

} // namespace utf16
