#pragma once
// UTF-8 beside code page 1251: strict validation, decoding into code page 1251 bytes and
// encoding them back. Nothing is ever substituted: a character code page 1251 lacks is reported,
// never replaced. Free of Qt; no allocation per character.

#include <cstddef>
#include <cstdint>

namespace utf8 {

// The byte-order mark a UTF-8 file may start with.
inline constexpr char byteOrderMark[3] = {'\xEF', '\xBB', '\xBF'};

// Whether the bytes are UTF-8 by the strict definition: no overlong form, no surrogate, nothing
// above U+10FFFF, no sequence cut short at the end.
bool isValid(const char* bytes, std::size_t count);

// Encoding code page 1251 bytes as UTF-8: every byte has a character (0x98 is U+0098), of one
// to three bytes. out needs room for encodedCapacity(count) bytes.
constexpr std::size_t encodedCapacity(std::size_t count) {
    return 3 * count + 1;
}
// Returns the number of bytes written.
std::size_t encode(const char* bytes, std::size_t count, char* out);
// The number of bytes encode writes for these.
std::size_t encodedSize(const char* bytes, std::size_t count);

// The UTF-8 bytes of one code point below 0x110000, one to four written to out (surrogates
// are encoded as they come: a caller that must not write them checks first). Returns how many.
std::size_t encodeCodePoint(char32_t c, char* out);

// How far a run of decoding went.
struct DecodeRun {
    enum Stop {
        done,       // every whole sequence is decoded; what is left is the start of one
        invalid,    // the bytes at consumed are not UTF-8
        doesNotFit, // the character at consumed, of length bytes, has no byte in code page 1251
    };
    Stop stop = done;
    std::size_t consumed = 0; // input bytes taken
    std::size_t produced = 0; // code page 1251 bytes written
    std::size_t length = 0;   // doesNotFit: the length of the character's sequence
    bool converted = false;   // some multi-byte sequence was decoded (the output differs)
};

// Which instructions decoding may use: the fastest the processor has, those short of its
// widest vectors, or only those every processor has (what runs where the fast ones are
// missing; for the tests).
enum class DecodePath { fastest, narrower, portable };

// Decodes UTF-8 into code page 1251, one byte per character, until the input ends or a sequence
// is invalid or does not fit. out may be bytes itself (decoding in place) or any buffer of
// count bytes. At the end of the input up to three bytes of a sequence may be left over: with
// more input to come they are its start; at the very end they are invalid.
DecodeRun decode(const char* bytes, std::size_t count, char* out,
                 DecodePath path = DecodePath::fastest);

// Checks UTF-8 as decode does, writing nothing: stop is done or invalid.
DecodeRun check(const char* bytes, std::size_t count);

// How many LF bytes there are.
std::size_t countLineEnds(const char* bytes, std::size_t count);

} // namespace utf8
