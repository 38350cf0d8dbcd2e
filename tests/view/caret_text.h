#pragma once
// Texts with the caret marked in them, for tables of editing and movement cases.
//
// Every line ends with '\n'; what follows the last '\n' is the end-of-text row, which holds no
// text. '|' marks the caret; '~' stands for an empty cell after the end of the caret's line, so
// "ab~~|\n" is the line "ab" with the caret at column 4, and "ab\n~|" puts the caret on the
// end-of-text row at column 1.

#include <string>
#include <string_view>
#include <vector>

struct CaretText {
    std::vector<std::string> lines;
    int col = 0;
    int row = 0;
};

inline CaretText parseCaretText(std::string_view marked) {
    CaretText result;
    int row = 0;
    while (true) {
        const auto end = marked.find('\n');
        std::string_view piece = marked.substr(0, end);
        std::string line;
        for (char c : piece) {
            if (c == '|') {
                result.col = int(line.size());
                result.row = row;
            } else {
                line += c;
            }
        }
        if (end == std::string_view::npos) break; // the end-of-text row: only '~' and '|'
        while (!line.empty() && line.back() == '~')
            line.pop_back();
        result.lines.push_back(line);
        marked.remove_prefix(end + 1);
        ++row;
    }
    return result;
}

inline std::string formatCaretText(const std::vector<std::string>& lines, int col, int row) {
    std::string out;
    for (int i = 0; i <= int(lines.size()); ++i) {
        std::string line = i < int(lines.size()) ? lines[i] : std::string();
        if (i == row) {
            if (int(line.size()) < col) line.append(col - line.size(), '~');
            line.insert(std::size_t(col), 1, '|');
        }
        out += line;
        if (i < int(lines.size())) out += '\n';
    }
    return out;
}
