#include "platform/base/codepage.h"

#include <array>
#include <cstring>
#include <cwchar>

namespace {

// The upper half of Windows-1251. 0x98 is the one byte the published table leaves unassigned;
// it maps to U+0098 as the window system's own conversion does, so a stray 0x98 converts (and
// its row is still drawn) and the byte survives a round trip.
constexpr std::array<char16_t, 128> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

bool supported(UINT codePage) {
    return codePage == CP_1251 || codePage == CP_ACP;
}

char16_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? byte : upperHalf[byte - 0x80];
}

// The byte of a UTF-16 unit, or -1 when the code page has none.
int toByte(wchar_t unit) {
    if (unit >= 0 && unit < 0x80) return int(unit);
    if (unit >= 0x0410 && unit <= 0x044F) return int(unit - 0x0410 + 0xC0);
    for (int i = 0; i < 0x40; ++i)
        if (upperHalf[i] == unit) return 0x80 + i;
    return -1;
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD /*flags*/, const char* in, int count, wchar_t* out,
                        int outCount) {
    if (!supported(codePage) || in == nullptr || count == 0 || count < -1 || outCount < 0) return 0;
    if (count == -1) count = int(std::strlen(in)) + 1;
    if (outCount == 0) return count;
    if (out == nullptr || outCount < count) return 0;
    for (int i = 0; i < count; ++i)
        out[i] = wchar_t(toUnicode(static_cast<unsigned char>(in[i])));
    return count;
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const wchar_t* in, int count, char* out,
                        int outCount, const char* defaultChar, BOOL* usedDefault) {
    if (usedDefault != nullptr) *usedDefault = FALSE;
    if (!supported(codePage) || in == nullptr || count == 0 || count < -1 || outCount < 0) return 0;
    if (count == -1) count = int(std::wcslen(in)) + 1;
    const char fallback = defaultChar != nullptr ? defaultChar[0] : '?';

    // One byte per character: a valid surrogate pair is one character the code page lacks.
    int needed = 0;
    for (int i = 0; i < count; ++i, ++needed)
        if (isHighSurrogate(in[i]) && i + 1 < count && isLowSurrogate(in[i + 1])) ++i;
    if (outCount == 0) return needed;
    if (out == nullptr || outCount < needed) return 0;

    int written = 0;
    for (int i = 0; i < count; ++i) {
        int byte = toByte(in[i]);
        if (byte < 0) {
            if (isHighSurrogate(in[i]) && i + 1 < count && isLowSurrogate(in[i + 1])) ++i;
            byte = static_cast<unsigned char>(fallback);
            if (usedDefault != nullptr) *usedDefault = TRUE;
        }
        out[written++] = char(byte);
    }
    return written;
}
