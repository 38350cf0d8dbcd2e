#pragma once
// A small, obviously correct model of the editor's editing, movement and page-following rules:
// a vector of byte strings, a caret and a viewport.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

struct ReferenceModel {
    std::vector<std::string> lines;
    int col = 0, row = 0;
    int leftCol = 0, topRow = 0;
    int pageCols = 80, pageRows = 25;

    int count() const { return int(lines.size()); }
    bool onText() const { return row < count(); }

    // The cast matters for bytes above 127: std::isspace is undefined for negative values other
    // than EOF.
    static void trimRight(std::string& s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.pop_back();
    }

    // Movement.
    void down() { row = std::min(row + 1, count()); }
    void up() { row = std::max(row - 1, 0); }
    void left() { col = std::max(col - 1, 0); }
    void right() { ++col; }
    void lineStart() { col = 0; }
    void lineEnd() { col = onText() ? int(lines[row].size()) : 0; }
    void textStart() { col = row = 0; }
    void textEnd() {
        col = 0;
        row = count();
    }
    void pageUp() { row = std::max(row - pageRows, 0); }
    void pageDown() { row = std::min(row + pageRows, count()); }
    void tabRight() { col = (col / 4 + 1) * 4; }
    // Subtracting 1 first makes a caret on a stop move to the previous one: 8 gives 7 / 4 * 4 = 4,
    // and 6 also gives 4.
    void tabLeft() {
        if (col > 0) col = (col - 1) / 4 * 4;
    }
    void click(int cellCol, int cellRow) {
        // The inner max keeps the upper bound from dropping below 0 on an empty page, which
        // std::clamp does not allow.
        col = leftCol + std::clamp(cellCol, 0, std::max(pageCols - 1, 0));
        row = std::min(topRow + std::clamp(cellRow, 0, std::max(pageRows - 1, 0)), count());
    }

    // Editing.
    void type(char byte) {
        if (byte == 0) return;
        if (!onText()) lines.emplace_back();
        std::string& s = lines[row];
        if (int(s.size()) < col) s.resize(col, ' ');
        s.insert(s.begin() + col, byte);
        trimRight(s);
        ++col;
    }
    void space() {
        type(' ');
        --col;
    }
    void emptyLine() { lines.insert(lines.begin() + std::min(row, count()), std::string()); }
    void split() {
        if (onText()) {
            std::string& s = lines[row];
            std::string tail = col < int(s.size()) ? s.substr(col) : std::string();
            if (col < int(s.size())) {
                s.resize(col);
                trimRight(s);
            }
            lines.insert(lines.begin() + row + 1, tail);
        } else {
            lines.emplace_back();
        }
        ++row;
        col = 0;
    }
    // At or past the end of a line with one below, the line below comes up to the caret.
    void deleteAt() {
        if (!onText()) return;
        std::string& s = lines[row];
        if (col >= int(s.size()) && row + 1 < count()) {
            s.resize(std::size_t(col), ' ');
            s += lines[row + 1];
            trimRight(s);
            lines.erase(lines.begin() + row + 1);
            return;
        }
        if (col < int(s.size())) s.erase(s.begin() + col);
        trimRight(s);
    }
    // At column 0 the line goes to the end of the one above.
    void deleteBefore() {
        if (!onText()) return;
        if (col > 0) {
            --col;
            std::string& s = lines[row];
            if (col < int(s.size())) s.erase(s.begin() + col);
            trimRight(s);
        } else if (row > 0) {
            std::string& above = lines[row - 1];
            trimRight(above);
            col = int(above.size());
            above += lines[row];
            trimRight(above); // as every edit leaves a line
            lines.erase(lines.begin() + row);
            --row;
        }
    }
    void removeLine() {
        if (onText()) lines.erase(lines.begin() + row);
    }
    void tabSpaces() {
        if (!onText()) lines.emplace_back();
        std::string& s = lines[row];
        if (col < int(s.size())) {
            const int n = 4 - col % 4;
            s.insert(std::size_t(col), std::size_t(n), ' ');
            trimRight(s); // as every edit leaves a line
            col += n;
        } else {
            tabRight();
        }
    }

    // The page follows the caret by the smallest move.
    void reveal() {
        // With 80 columns and leftCol 0, column 79 still fits, while column 80 moves leftCol to 1.
        if (col < leftCol)
            leftCol = col;
        else if (col > leftCol + pageCols - 1)
            leftCol = col - pageCols + 1;
        if (row < topRow)
            topRow = row;
        else if (row > topRow + pageRows - 1)
            topRow = row - pageRows + 1;
    }
};
