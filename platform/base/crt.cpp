#include "platform/base/crt.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cwctype>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/utf8_codec.h"

namespace {

// A byte that is not part of valid UTF-8 becomes U+DC80 + (byte - 0x80) and goes back to the
// same byte, so every name the file system holds survives the trip through a wide string.
constexpr std::uint32_t escapeBase = 0xDC00;

void appendUtf8(std::string& out, std::uint32_t c) {
    char bytes[4];
    out.append(bytes, utf8::encodeCodePoint(char32_t(c), bytes));
}

// The length of the well-formed UTF-8 sequence at s[i] and its code point, or 0: no overlong
// forms, no surrogates, nothing above U+10FFFF.
std::size_t decodeUtf8(const std::string& s, std::size_t i, std::uint32_t& c) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned b0 = at(i);
    std::size_t length;
    unsigned low = 0x80, high = 0xBF; // allowed range of the second byte
    if (b0 < 0x80) {
        c = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        unsigned b = at(i + k);
        if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    return length;
}

// The programs' formats follow the Windows run-time library, where %s and %c of a wide format
// take wide arguments and %S and %C narrow ones; the C library reads them the other way round.
std::wstring toCFormat(const wchar_t* format) {
    std::wstring out;
    for (const wchar_t* p = format; *p;) {
        out += *p;
        if (*p++ != L'%') continue;
        while (*p && std::wcschr(L"-+ #0123456789.*", *p))
            out += *p++;
        std::wstring size;
        while (*p && std::wcschr(L"hlLqjzt", *p))
            size += *p++;
        if (!*p) break;
        wchar_t conversion = *p++;
        if (conversion == L's' || conversion == L'c') {
            out += size == L"h" ? L"" : size.empty() ? L"l" : size;
            out += conversion;
        } else if (conversion == L'S' || conversion == L'C') {
            out += wchar_t(std::towlower(conversion)); // narrow
        } else {
            out += size;
            out += conversion;
        }
    }
    return out;
}

int openRetrying(const char* path, int flags) {
    int fd;
    do
        fd = ::open(path, flags, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

std::string toFileSystemPath(const std::wstring& path) {
    std::string bytes;
    bytes.reserve(path.size());
    for (wchar_t wide : path) {
        auto c = static_cast<std::uint32_t>(wide);
        if (c >= escapeBase + 0x80 && c <= escapeBase + 0xFF) {
            bytes += char(c - escapeBase);
            continue;
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD; // no such character
        appendUtf8(bytes, c);
    }
    return bytes;
}

std::wstring fromFileSystemPath(const std::string& path) {
    std::wstring wide;
    wide.reserve(path.size());
    for (std::size_t i = 0; i < path.size();) {
        std::uint32_t c;
        if (std::size_t length = decodeUtf8(path, i, c)) {
            wide += wchar_t(c);
            i += length;
        } else {
            wide += wchar_t(escapeBase + static_cast<unsigned char>(path[i]));
            ++i;
        }
    }
    return wide;
}

std::FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    bool update = false, exclusive = false;
    for (const wchar_t* m = mode + 1; *m && *m != L','; ++m) { // ",ccs=..." is not supported
        if (*m == L'+') update = true;
        if (*m == L'x') exclusive = true; // "b" and "t" mean nothing: no text mode here
    }
    int access = update ? O_RDWR : O_WRONLY;
    int flags;
    switch (mode[0]) {
    case L'r':
        flags = update ? O_RDWR : O_RDONLY;
        break;
    case L'w':
        flags = access | O_CREAT | O_TRUNC | (exclusive ? O_EXCL : 0);
        break;
    case L'a':
        flags = access | O_CREAT | O_APPEND;
        break;
    default:
        errno = EINVAL;
        return nullptr;
    }
    // Not blocking while opening: a pipe without a writer would otherwise hang here.
    int fd = openRetrying(toFileSystemPath(path).c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat status;
    int error = 0;
    if (::fstat(fd, &status) != 0) error = errno;
    // A file to read is a regular file: a folder does not open, nor does a device or a pipe,
    // which could keep a reader waiting.
    else if ((flags & O_ACCMODE) != O_WRONLY && !S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    const char* streamMode = mode[0] == L'r'   ? (update ? "r+" : "r")
                             : mode[0] == L'w' ? (update ? "w+" : "w")
                                               : (update ? "a+" : "a");
    std::FILE* stream = error ? nullptr : ::fdopen(fd, streamMode);
    if (!stream) {
        if (!error) error = errno;
        ::close(fd);
        errno = error;
    }
    return stream;
}

int swprintf_s(wchar_t* buffer, std::size_t count, const wchar_t* format, ...) {
    if (!buffer || count == 0) return -1;
    if (!format) {
        buffer[0] = 0;
        return -1;
    }
    std::va_list arguments;
    va_start(arguments, format);
    int written = std::vswprintf(buffer, count, toCFormat(format).c_str(), arguments);
    va_end(arguments);
    // Like the Windows function, a result that does not fit leaves an empty string.
    if (written < 0) buffer[0] = 0;
    return written < 0 ? -1 : written;
}
