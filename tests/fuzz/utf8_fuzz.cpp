// Fuzzes finding out a file's encoding while it is read: any bytes, cut into blocks of a size
// the input chooses, must give the verdict, the decoded bytes (or the bytes unchanged) and the
// line of the first character code page 1251 lacks exactly as a plain model that decodes one
// code point at a time by the textbook rules.

#include "platform/base/codepage.h"
#include "platform/base/utf8_filter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using utf8::Utf8Filter;

struct Model {
    Utf8Filter::Verdict verdict = Utf8Filter::Verdict::codePage;
    std::string given;
    std::int64_t unfitLine = -1;
};

// The byte of code point cp in code page 1251, or -1.
int byteOf(char32_t cp) {
    if (cp >= 0x10000) return -1;
    const wchar_t unit = wchar_t(cp);
    char byte = 0;
    BOOL usedDefault = FALSE;
    if (WideCharToMultiByte(CP_1251, 0, &unit, 1, &byte, 1, "?", &usedDefault) != 1 || usedDefault)
        return -1;
    return static_cast<unsigned char>(byte);
}

Model model(const std::string& file) {
    Model result;
    result.given = file;
    const bool mark = file.compare(0, 3, "\xEF\xBB\xBF") == 0 && file.size() >= 3;
    std::string decoded;
    bool multiByte = false;
    std::int64_t unfitLine = -1, lines = 0;
    for (std::size_t i = mark ? 3 : 0; i < file.size();) {
        const auto b = static_cast<unsigned char>(file[i]);
        std::size_t length = b < 0x80         ? 1
                             : (b >> 5) == 6  ? 2
                             : (b >> 4) == 14 ? 3
                             : (b >> 3) == 30 ? 4
                                              : 0;
        if (length == 0 || i + length > file.size()) return result;
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(file[i + k]);
            if ((c >> 6) != 2) return result;
            cp = cp << 6 | (c & 0x3F);
        }
        const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return result;
        if (length > 1) multiByte = true;
        const int byte = byteOf(cp);
        if (byte < 0 && unfitLine < 0) unfitLine = lines;
        if (cp == '\n') ++lines;
        decoded += char(byte);
        i += length;
    }
    if (unfitLine >= 0) {
        result.verdict = Utf8Filter::Verdict::doesNotFit;
        result.unfitLine = unfitLine;
    } else if (mark || multiByte) {
        result.verdict = Utf8Filter::Verdict::utf8;
        result.given = decoded;
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t block = data[0] == 255 ? 64 * 1024 : std::size_t(data[0] % 97) + 1;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    Utf8Filter filter(Utf8Filter::Mode::detect, Utf8Filter::CtrlZ::isText);
    std::string given;
    for (int reading = 0; reading < 2; ++reading) {
        std::size_t at = 0;
        given.clear();
        std::vector<char> buffer(block + 8);
        for (;;) {
            const std::ptrdiff_t got =
                filter.read(buffer.data(), buffer.size(), [&](char* to, std::size_t n) {
                    const std::size_t take = std::min({n, block, file.size() - at});
                    std::memcpy(to, file.data() + at, take);
                    at += take;
                    return std::ptrdiff_t(take);
                });
            if (got <= 0) break;
            given.append(buffer.data(), std::size_t(got));
        }
        if (!filter.restartNeeded()) break;
        if (reading == 1) std::abort(); // a second reading never asks for a third
        filter = filter.restarted();
    }
    const Model expected = model(file);
    if (filter.verdict() != expected.verdict || given != expected.given ||
        filter.unfitLine() != expected.unfitLine)
        std::abort();
    return 0;
}
