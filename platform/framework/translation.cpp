/*
 * Fills a pattern in one pass, so a "%1" inside an argument stays as it is.
 */
#include "platform/framework/translation.h"

namespace afx {

CString formatted(const CString& pattern, std::initializer_list<CString> arguments) {
    CString out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t next = i + 1 < pattern.size() ? pattern[i + 1] : L'\0';
        // With two arguments "%2" gives index 1, while "%3" gives 2 and stays as written.
        const std::size_t index = std::size_t(next - L'1');
        if (pattern[i] == L'%' && next >= L'1' && next <= L'9' && index < arguments.size()) {
            out += arguments.begin()[index];
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace afx
