/*
 * Turns one Unicode character into the bytes a text stores for it. UTF-8 texts get it encoded
 * directly, the other single-byte pages ask the Cyrillic codec, and code page 1251 goes through
 * the Windows conversion. A character with no byte there comes back as a space with fits false.
 */
#include "editor/text/character_bytes.h"

#include "platform/base/codepage.h"
#include "platform/base/cyrillic_codec.h"
#include "platform/base/utf8_codec.h"

namespace {

std::string utf8Of(char32_t c) {
    char bytes[4];
    return std::string(bytes, utf8::encodeCodePoint(c, bytes));
}

bool isScalarValue(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// The single-byte code page of the text's bytes; utf8 for those of code page 1251 or UTF-8.
cyrillic::FileCoding codePageOf(TextBytes text) {
    switch (text) {
    case TextBytes::koi8r:
        return cyrillic::FileCoding::koi8r;
    case TextBytes::koi8u:
        return cyrillic::FileCoding::koi8u;
    case TextBytes::cp866:
        return cyrillic::FileCoding::cp866;
    case TextBytes::iso88595:
        return cyrillic::FileCoding::iso88595;
    case TextBytes::macCyrillic:
        return cyrillic::FileCoding::macCyrillic;
    default:
        // Code page 1251 lands here too: characterBytes needs isSingleByte to refuse this value,
        // so that 1251 goes on to WideCharToMultiByte.
        return cyrillic::FileCoding::utf8;
    }
}

} // namespace

CharacterBytes characterBytes(char32_t character, TextBytes text) {
    if (!isScalarValue(character)) return {" ", false};
    if (text == TextBytes::utf8) return {utf8Of(character), true};
    if (const cyrillic::FileCoding coding = codePageOf(text); cyrillic::isSingleByte(coding)) {
        const int byte = cyrillic::byteOf(coding, character);
        // Tested before the cast: char(-1) would store byte 0xFF as if it were the character.
        if (byte < 0) return {" ", false};
        return {std::string(1, char(byte)), true};
    }
    // Beyond U+FFFF code page 1251 has nothing.
    if (character > 0xFFFF) return {" ", false};
    // A 16-bit unit: unchecked, U+10410 would be cut to U+0410, a Cyrillic letter.
    const wchar_t unit = wchar_t(character);
    char byte[8];
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(CP_1251, 0, &unit, 1, byte, sizeof byte, " ", &usedDefault) <= 0)
        return {" ", false};
    // When Windows substitutes the default " ", usedDefault turns TRUE, giving the same result as
    // the failures above.
    return {std::string(1, byte[0]), usedDefault == FALSE};
}
