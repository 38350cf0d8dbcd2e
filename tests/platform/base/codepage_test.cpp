/*
 * Compares the CP1251 conversions of MultiByteToWideChar and WideCharToMultiByte with glibc's
 * iconv over the whole byte table, then pins down what iconv gives no answer for: default
 * characters, surrogates, counts and refused arguments. The two iconv helpers yield the expected
 * value or nothing; toWide and toByte push a single unit through the functions under test. Byte
 * 0x98 is where the two sides part, so the table tests handle it separately. The tests share no
 * state and may run in any order.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/base/codepage.h"

namespace {

// glibc's reading of one byte of CP1251, or nothing when it has no character for it.
std::optional<char16_t> iconvToUnicode(unsigned char byte) {
    // The byte order is named on purpose: plain UTF-16 output would start with a byte order mark,
    // and the length check below would then fail.
    iconv_t cd = iconv_open("UTF-16LE", "CP1251");
    EXPECT_NE(cd, iconv_t(-1));
    char in[1] = {char(byte)};
    char out[4] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 1, outLeft = sizeof out;
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // One unit fills two of the four output bytes, so exactly two must be left over.
    if (done == size_t(-1) || outLeft != 2) return std::nullopt;
    // The casts stop sign extension where char is signed: a low byte of 0x80 or more would
    // otherwise overwrite the high byte with ones. Byte 0xC0 gives 0x10 and 0x04, which join to
    // 0x0410.
    return char16_t(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}

// glibc's CP1251 byte for one UTF-16 unit, or nothing.
std::optional<unsigned char> iconvToByte(char16_t unit) {
    iconv_t cd = iconv_open("CP1251", "UTF-16LE");
    EXPECT_NE(cd, iconv_t(-1));
    // Low byte first, to match UTF-16LE: 0x0416 goes in as 0x16, 0x04.
    char in[2] = {char(unit & 0xFF), char(unit >> 8)};
    char out[4] = {};
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = 2, outLeft = sizeof out;
    size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == size_t(-1) || outLeft != sizeof out - 1) return std::nullopt;
    return static_cast<unsigned char>(out[0]);
}

wchar_t toWide(unsigned char byte) {
    char in = char(byte);
    wchar_t out = 0;
    // A failed conversion is reported here but does not stop the caller, which then gets 0.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, MB_PRECOMPOSED, &in, 1, &out, 1), 1);
    return out;
}

// Returns the byte written, 0 to 255, or a negative number when the count is not one: a refusal
// (0) becomes -1 and two bytes become -3, so neither can pass for a byte.
int toByte(wchar_t unit, BOOL* usedDefault, char defaultChar = ' ') {
    char out[8] = {};
    const char defaults[2] = {defaultChar, 0};
    int n = WideCharToMultiByte(CP_1251, 0, &unit, 1, out, 8, defaults, usedDefault);
    return n == 1 ? static_cast<unsigned char>(out[0]) : -n - 1;
}

} // namespace

TEST(CodePage1251, EveryByteReadsAsGlibcReadsIt) {
    int unmapped = 0;
    for (int byte = 0; byte < 256; ++byte) {
        std::optional<char16_t> expected = iconvToUnicode(byte);
        SCOPED_TRACE(byte);
        if (expected) {
            EXPECT_EQ(toWide(byte), wchar_t(*expected));
        } else {
            // The one byte the published table leaves out still converts, to U+0098.
            EXPECT_EQ(byte, 0x98);
            EXPECT_EQ(toWide(byte), wchar_t(0x98));
            ++unmapped;
        }
    }
    // Catches the case where iconv does map 0x98, since the branch above would then not run at
    // all.
    EXPECT_EQ(unmapped, 1);
}

TEST(CodePage1251, EveryCharacterOfTheTableWritesAsGlibcWritesIt) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        wchar_t unit = toWide(byte);
        // Starts as TRUE so that a conversion that leaves the flag untouched fails the check
        // below.
        BOOL usedDefault = TRUE;
        EXPECT_EQ(toByte(unit, &usedDefault), byte);
        EXPECT_FALSE(usedDefault);
        // iconv has no character for 0x98 and so nothing to compare with; the round trip above
        // still covers it.
        if (byte != 0x98) {
            EXPECT_EQ(iconvToByte(char16_t(unit)), std::optional<unsigned char>(byte));
        }
    }
}

TEST(CodePage1251, CharactersOutsideTheCodePageBecomeTheDefaultCharacterAndSaySo) {
    // 0x20AD is the neighbour of the euro sign 0x20AC, which the code page does have, so a lookup
    // that is off by one shows up here.
    for (wchar_t unit : {wchar_t(0xE9), wchar_t(0x4E2D), wchar_t(0x20AD), wchar_t(0xFFFD)}) {
        SCOPED_TRACE(int(unit));
        EXPECT_FALSE(iconvToByte(char16_t(unit)).has_value());
        BOOL usedDefault = FALSE;
        EXPECT_EQ(toByte(unit, &usedDefault), ' ');
        EXPECT_TRUE(usedDefault);
    }
    // Without a default character, a question mark.
    wchar_t unit = 0x4E2D;
    char out = 0;
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, &unit, 1, &out, 1, nullptr, nullptr), 1);
    EXPECT_EQ(out, '?');
}

TEST(CodePage1251, SurrogatesBecomeOneDefaultCharacterPerCharacter) {
    // The first two units form one character and must give one "_", so three units become two
    // bytes.
    const wchar_t pair[] = {0xD83D, 0xDE00, L'a'};
    char out[8] = {};
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, pair, 3, out, 8, "_", &usedDefault), 2);
    EXPECT_EQ(std::string(out, 2), "_a");
    EXPECT_TRUE(usedDefault);

    // A low half with nothing before it and a high half at the end each count as a character of
    // their own: three units, three bytes.
    const wchar_t lone[] = {0xDC00, L'b', 0xD800};
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, lone, 3, out, 8, "_", &usedDefault), 3);
    EXPECT_EQ(std::string(out, 3), "_b_");
}

TEST(CodePage1251, ConversionsCountAsTheWindowSystemDoes) {
    wchar_t wide[8] = {};
    // -1 converts up to and including the NUL.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, "\xC0\xE1", -1, wide, 8), 3);
    EXPECT_EQ(std::wstring(wide), L"\u0410\u0431");
    // A zero-size buffer asks for the size; a small one fails and writes nothing.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, "abc", 3, nullptr, 0), 3);
    // The x's make a partial write visible: the refused call must leave them in place.
    wchar_t small[2] = {L'x', L'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, "abc", 3, small, 2), 0);
    EXPECT_EQ(small[0], L'x');
    // Nothing to convert, no input, another code page: nothing converts.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, "abc", 0, wide, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, nullptr, 3, wide, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 8), 0);
    // Of the negative lengths, -1 means "up to the NUL"; -2 is refused.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, 0, "abc", -2, wide, 8), 0);
    // CP_ACP has to act as CP1251 here: 0xFF becomes U+044F.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xFF", 1, wide, 8), 1);
    EXPECT_EQ(wide[0], wchar_t(0x044F));

    char bytes[8] = {};
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, L"\u0416z", -1, bytes, 8, nullptr, nullptr), 3);
    EXPECT_STREQ(bytes, "\xC6z");
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, L"abc", 3, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, L"abc", 3, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(CP_1251, 0, L"abc", 0, bytes, 8, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(65001, 0, L"abc", 3, bytes, 8, nullptr, nullptr), 0);
}

TEST(CodePage1251, ARowWithTheUnassignedByteStillConvertsWhole) {
    // The literal is split because a hex escape takes in all hex digits that follow, and c and d
    // are hex digits.
    const char row[] = "ab\x98"
                       "cd";
    wchar_t wide[512];
    // With an explicit length no NUL is counted, so the string below is built from five units, not
    // up to a terminator.
    EXPECT_EQ(MultiByteToWideChar(CP_1251, MB_PRECOMPOSED, row, 5, wide, 512), 5);
    EXPECT_EQ(std::wstring(wide, 5), std::wstring(L"ab\u0098cd"));
}
