#pragma once
// PastedText is Unicode text from outside (the clipboard) made into lines of code page 1251
// bytes by the reader's rules: LF, CR LF and a lone CR end lines, a tab goes to the next stop of
// 8 counted from the line's start, a NUL is a space; a character the code page lacks becomes a
// space, as a typed one does, and is counted. Trailing blanks are the caller's to trim: the
// first and last lines join bytes already in the text.
//
// A long text is converted in pieces that each start a line, on as many threads as pay, as a
// long file is read; the lines between the first and the last are built there too, in storage
// of their own, trimmed as a file's lines are.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/text/character_bytes.h"
#include "editor/text/text_list.h"

class PastedText {
public:
    static constexpr int tabStop = 8;
    // A piece ends at the first line end at or after this many units from its start: long
    // enough that handing it to a thread costs little, short enough that the progress moves
    // often and the threads finish together.
    static constexpr std::size_t pieceUnits = 256 * 1024;

    // Converts text whose first line starts at column firstCol. progress(done, total) is asked
    // now and then with UTF-16 units, on the calling thread; false from it stops the
    // conversion, and so does this. threads: 0 for as many as the process may keep busy. kind:
    // the bytes the text keeps (a file of another code page, or UTF-8, kept as its bytes takes
    // its own bytes, as typing gives them).
    bool convert(std::u16string_view text, int firstCol,
                 const std::function<bool(std::int64_t, std::int64_t)>& progress = {},
                 int threads = 0, TextBytes kind = TextBytes::codePage1251);

    // How many lines, each without its line end: at least one (an empty text is one empty
    // line). The first and the last are kept as they came, to join the caret's line.
    std::size_t lineCount() const { return lineCount_; }
    std::string_view firstLine() const { return pieces_.front().first; }
    std::string_view lastLine() const { return pieces_.back().last; }
    // How many characters the code page lacks were made spaces.
    std::int64_t missing() const { return missing_; }
    // Moves the lines between the first and the last (none when there are fewer than three),
    // each without its trailing blanks, behind the lines of into, whose cursor stands at the
    // end.
    void takeMiddleLines(TextList& into);
    // The longest line it builds; a longer one raises std::length_error.
    static constexpr std::int64_t maxLine = 0x7FFFF000;

    // A piece of the text converted: the lines of its line ends, and the last line of the
    // text when it ends the text.
    struct Piece {
        std::size_t lines = 0;
        std::int64_t missing = 0;
        std::string first, last; // the text's first and last lines, in the pieces that hold them
        // Its lines that are neither the text's first nor its last; null when it has none.
        std::unique_ptr<TextList> middle;
    };

private:
    std::vector<Piece> pieces_;
    std::size_t lineCount_ = 0;
    std::int64_t missing_ = 0;
};
