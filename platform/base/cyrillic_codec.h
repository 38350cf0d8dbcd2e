#pragma once
// The encodings of Cyrillic files besides code page 1251 and UTF-8, seen from code page 1251:
// a single-byte code page is a table from its bytes to code page 1251 bytes and one back, and
// UTF-16 is decoded unit by unit. As with UTF-8, nothing is substituted: a character code page
// 1251 lacks, or one the file's encoding lacks, is reported. Free of Qt.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/utf8_codec.h"

namespace cyrillic {

// The encodings a file may be read in besides code page 1251 itself.
enum class FileCoding { utf8, koi8r, koi8u, cp866, iso88595, macCyrillic, utf16 };

inline constexpr bool isSingleByte(FileCoding coding) {
    return coding != FileCoding::utf8 && coding != FileCoding::utf16;
}

// A single-byte code page against code page 1251. Each entry of toCp1251 is the code page 1251
// byte of the file's byte in its low 8 bits, with unfit set when code page 1251 has no such
// character; fromCp1251 the same the other way.
struct SingleByteCodec {
    static constexpr std::uint16_t unfit = 0x100;
    std::array<std::uint16_t, 256> toCp1251;
    std::array<std::uint16_t, 256> fromCp1251;
};

// The codec of a single-byte coding.
const SingleByteCodec& singleByteCodec(FileCoding coding);

// Decodes count bytes of the code page into code page 1251 (out may be bytes itself) until the
// input ends (stop done, everything consumed) or a byte has no character in code page 1251
// (stop doesNotFit at consumed, length 1).
utf8::DecodeRun decode(const SingleByteCodec& codec, const char* bytes, std::size_t count,
                       char* out);
// Encodes count code page 1251 bytes into the code page; false as soon as one has no byte
// there (what is written of out is then of no use).
bool encode(const SingleByteCodec& codec, const char* bytes, std::size_t count, char* out);
// The first of count code page 1251 bytes that the code page cannot hold; count: none.
std::size_t firstUnwritable(const SingleByteCodec& codec, const char* bytes, std::size_t count);

// The Unicode character of a byte of the code page.
char16_t characterOf(FileCoding coding, unsigned char byte);
// The byte of a Unicode character in the code page; -1 when it has none.
int byteOf(FileCoding coding, char32_t character);

} // namespace cyrillic

namespace utf16 {

inline constexpr char littleEndianMark[2] = {'\xFF', '\xFE'};
inline constexpr char bigEndianMark[2] = {'\xFE', '\xFF'};

// Decodes UTF-16 into code page 1251, a byte per character, until the input ends, a unit is
// invalid (a lone surrogate) or a character has no byte in code page 1251 (a valid surrogate
// pair never has: length 4). out may be bytes itself. At the end up to three bytes may be left
// over (an odd byte, a high surrogate): with more input to come they are the start of a
// character; at the very end they are invalid.
utf8::DecodeRun decode(const char* bytes, std::size_t count, char* out, bool bigEndian);
// Checks as decode does, writing nothing: stop is done or invalid.
utf8::DecodeRun check(const char* bytes, std::size_t count, bool bigEndian);
// Encodes count code page 1251 bytes as UTF-16 into out, which has room for 2 * count bytes.
void encode(const char* bytes, std::size_t count, char* out, bool bigEndian);

} // namespace utf16
