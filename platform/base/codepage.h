#pragma once
// Conversions between the code page of the programs' bytes (1251) and UTF-16.

#include "platform/base/types.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_1251 = 1251;
inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;

// Converts count bytes (count -1: up to and including the terminating NUL) into UTF-16 units
// written to out (capacity outCount units). Returns the number of units written, or the number
// needed when outCount is 0; 0 when nothing converts (an unsupported code page, a buffer that is
// too small, no input). Any code page other than 1251 (or CP_ACP, which is 1251 here) fails.
// Every byte converts: 0x98, which the published table leaves unassigned, becomes U+0098.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* in, int count, wchar_t* out,
                        int outCount);

// Converts count UTF-16 units (count -1: up to and including the NUL) into bytes of the code
// page. A unit the code page cannot represent, an unpaired surrogate among them, becomes the
// first byte of defaultChar (or '?' when it is null) and sets *usedDefault when that is given.
// Returns the number of bytes written, the number needed when outCount is 0, or 0 on failure.
// There is no best-fit mapping: a character without a byte of its own is the default character.
int WideCharToMultiByte(UINT codePage, DWORD flags, const wchar_t* in, int count, char* out,
                        int outCount, const char* defaultChar, BOOL* usedDefault);

// Strings of wide characters as the programs see them; wchar_t holds one UTF-16 unit.
