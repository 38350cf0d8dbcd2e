#pragma once
// PastedText is Unicode text from outside (the clipboard) made into lines of code page 1251
// bytes by the reader's rules: LF, CR LF and a lone CR end lines, a tab goes to the next stop of
// 8 counted from the line's start, a NUL is a space; a character the code page lacks becomes a
// space, as a typed one does, and is counted. Trailing blanks are the caller's to trim: the
// first and last lines join bytes already in the text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class PastedText {
public:
    static constexpr int tabStop = 8;

    // Converts text whose first line starts at column firstCol. progress(done, total) is asked
    // now and then with UTF-16 units; false from it stops the conversion, and so does this.
    bool convert(std::u16string_view text, int firstCol,
                 const std::function<bool(std::int64_t, std::int64_t)>& progress = {});

    // The lines, each without its line end; at least one (an empty text is one empty line).
    std::size_t lineCount() const { return ends_.size(); }
    std::string_view line(std::size_t i) const {
        const std::size_t start = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(start, ends_[i] - start);
    }
    // How many characters the code page lacks were made spaces.
    std::int64_t missing() const { return missing_; }

private:
    std::string bytes_;             // the lines' bytes one after another
    std::vector<std::size_t> ends_; // where each line's bytes end in bytes_
    std::int64_t missing_ = 0;
};
