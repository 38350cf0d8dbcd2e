#include "editor/view/pasted_text.h"

#include <array>
#include <cstdint>

#include "platform/base/codepage.h"

namespace {

constexpr int noByte = -1;

// The code page 1251 byte of every UTF-16 unit (noByte: none), made once: converting unit by
// unit through the code page's function would cost a call for every character.
const std::array<std::int16_t, 65536>& cp1251Bytes() {
    static const std::array<std::int16_t, 65536> table = [] {
        std::array<std::int16_t, 65536> bytes{};
        for (int unit = 0; unit < 65536; ++unit) {
            const wchar_t in = wchar_t(unit);
            char out[8];
            BOOL usedDefault = FALSE;
            const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
            const int n = surrogate ? 0
                                    : WideCharToMultiByte(1251, 0, &in, 1, out, sizeof out, " ",
                                                          &usedDefault);
            bytes[std::size_t(unit)] = n == 1 && !usedDefault
                                           ? std::int16_t(static_cast<unsigned char>(out[0]))
                                           : std::int16_t(noByte);
        }
        return bytes;
    }();
    return table;
}

} // namespace

bool PastedText::convert(std::u16string_view text, int firstCol,
                         const std::function<bool(std::int64_t, std::int64_t)>& progress) {
    ends_.clear();
    missing_ = 0;
    // Most characters are one byte; tabs grow (room for one is always kept), line ends shrink.
    constexpr std::size_t room = tabStop + 1;
    bytes_.resize(text.size() + room);
    char* out = bytes_.data();
    std::size_t n = 0;
    const auto& table = cp1251Bytes();
    const std::size_t total = text.size();
    std::size_t lineStart = 0;    // in bytes_
    std::int64_t col0 = firstCol; // the column of the line's first byte
    constexpr std::size_t reportEvery = 1 << 20;
    for (std::size_t i = 0; i < total; ++i) {
        if (progress && i % reportEvery == 0 && i > 0 &&
            !progress(std::int64_t(i), std::int64_t(total)))
            return false;
        if (n + room > bytes_.size()) {
            bytes_.resize(bytes_.size() * 2);
            out = bytes_.data();
        }
        const char16_t unit = text[i];
        if (unit == u'\n' || unit == u'\r') {
            if (unit == u'\r' && i + 1 < total && text[i + 1] == u'\n') ++i;
            ends_.push_back(n);
            lineStart = n;
            col0 = 0;
            continue;
        }
        if (unit == u'\t') {
            const std::int64_t col = col0 + std::int64_t(n - lineStart);
            for (std::int64_t k = tabStop - col % tabStop; k > 0; --k)
                out[n++] = ' ';
            continue;
        }
        if (unit == 0) {
            out[n++] = ' ';
            continue;
        }
        // A pair of surrogates is one character beyond the code page: one space.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < total && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        const std::int16_t byte = table[std::size_t(unit)];
        if (byte == noByte) {
            ++missing_;
            out[n++] = ' ';
        } else {
            out[n++] = char(byte);
        }
    }
    bytes_.resize(n);
    ends_.push_back(n);
    return true;
}
