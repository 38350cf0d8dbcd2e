#include "platform/base/codepage.h"

#include "platform/base/cp1251_table.h"
#include "platform/base/utf16.h"

#include <array>
#include <cstring>
#include <cwchar>

namespace {

using cp1251::upperHalf;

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
        if (utf16::isHighSurrogate(in[i]) && i + 1 < count && utf16::isLowSurrogate(in[i + 1])) ++i;
    if (outCount == 0) return needed;
    if (out == nullptr || outCount < needed) return 0;

    int written = 0;
    for (int i = 0; i < count; ++i) {
        int byte = toByte(in[i]);
        if (byte < 0) {
            if (utf16::isHighSurrogate(in[i]) && i + 1 < count && utf16::isLowSurrogate(in[i + 1]))
                ++i;
            byte = static_cast<unsigned char>(fallback);
            if (usedDefault != nullptr) *usedDefault = TRUE;
        }
        out[written++] = char(byte);
    }
    return written;
}
