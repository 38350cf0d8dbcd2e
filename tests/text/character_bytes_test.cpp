// A typed or pasted character as the bytes the text keeps: one byte of code page 1251 (a space
// where it has none, which is told), or the character's UTF-8 bytes in a UTF-8 file kept as
// its bytes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "editor/text/character_bytes.h"
#include "platform/base/utf8_codec.h"

namespace {

struct CharacterCase {
    char32_t character;
    TextBytes text;
    std::string bytes;
    bool fits;
};

void PrintTo(const CharacterCase& c, std::ostream* os) {
    *os << "U+" << std::hex << std::uint32_t(c.character)
        << (c.text == TextBytes::utf8 ? " in UTF-8 bytes" : " in code page 1251");
}

class CharacterBytesOf : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterBytesOf, AreTheBytesTheTextKeeps) {
    const CharacterCase& c = GetParam();
    const CharacterBytes got = characterBytes(c.character, c.text);
    EXPECT_EQ(got.bytes, c.bytes);
    EXPECT_EQ(got.fits, c.fits);
}

constexpr TextBytes cp = TextBytes::codePage1251;
constexpr TextBytes utf8Bytes = TextBytes::utf8;

const CharacterCase characterCases[] = {
    {U'a', cp, "a", true},
    {U'\x1C', cp, "\x1C", true},
    {U'\x444', cp, "\xF4", true},  // ф
    {U'\x401', cp, "\xA8", true},  // Ё
    {U'\x20AC', cp, "\x88", true}, // €
    {U'\x98', cp, "\x98", true},   // the byte the published table leaves out
    {U'\xE9', cp, " ", false},     // é
    {U'\x2713', cp, " ", false},   // ✓
    {U'\x1F600', cp, " ", false},  // beyond U+FFFF
    {U'\0', cp, std::string(1, '\0'), true},
    {U'a', utf8Bytes, "a", true},
    {U'\x7F', utf8Bytes, "\x7F", true},
    {U'\x80', utf8Bytes, "\xC2\x80", true},
    {U'\xE9', utf8Bytes, "\xC3\xA9", true},
    {U'\x444', utf8Bytes, "\xD1\x84", true}, // Cyrillic too: the file stays UTF-8
    {U'\x7FF', utf8Bytes, "\xDF\xBF", true},
    {U'\x800', utf8Bytes, "\xE0\xA0\x80", true},
    {U'\x2713', utf8Bytes, "\xE2\x9C\x93", true},
    {U'\xFFFF', utf8Bytes, "\xEF\xBF\xBF", true},
    {U'\x10000', utf8Bytes, "\xF0\x90\x80\x80", true},
    {U'\x1F600', utf8Bytes, "\xF0\x9F\x98\x80", true},
    {U'\x10FFFF', utf8Bytes, "\xF4\x8F\xBF\xBF", true},
    // No character at all: a lone surrogate, or beyond Unicode.
    {char32_t(0xD800), utf8Bytes, " ", false},
    {char32_t(0xDFFF), cp, " ", false},
    {char32_t(0x110000), utf8Bytes, " ", false},
};

INSTANTIATE_TEST_SUITE_P(Table, CharacterBytesOf, ::testing::ValuesIn(characterCases));

TEST(CharacterBytes, OfEveryCharacterBeyondAsciiAreOneValidUtf8Sequence) {
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (c == 0xD800) c = 0xE000;
        const CharacterBytes got = characterBytes(c, TextBytes::utf8);
        ASSERT_TRUE(got.fits) << std::hex << std::uint32_t(c);
        ASSERT_GE(got.bytes.size(), 2u) << std::hex << std::uint32_t(c);
        ASSERT_TRUE(utf8::isValid(got.bytes.data(), got.bytes.size()))
            << std::hex << std::uint32_t(c);
    }
}

} // namespace
