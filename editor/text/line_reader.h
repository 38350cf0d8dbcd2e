#pragma once
// A LineReader turns the bytes of a text file into lines appended to a list. A line ends at
// each LF, and a CR right before it goes; any other CR stays in the line. Tabs become spaces up
// to the list's next tab stop, trailing white space goes, and a NUL ends what is kept of its
// line. Bytes may arrive in pieces of any size: the result is the same.

#include "editor/text/text_list.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// Beyond these the list's 32-bit count and sizes would wrap: reading raises std::length_error.
struct LineLimits {
    std::int64_t lines = std::numeric_limits<std::int32_t>::max();
    std::int64_t lineBytes =
        std::numeric_limits<std::int32_t>::max() - 1; // gathered, tabs expanded
};

class LineReader {
public:
    // Whether a byte 26 (Ctrl+Z) ends the input, as in a stream's text mode, or is text.
    enum class CtrlZ { endsInput, isText };
    using Limits = LineLimits;

    LineReader(TextList& lines, CtrlZ ctrlZ, Limits limits = {});
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Takes the next bytes of the input; false once the input has ended at a byte 26.
    bool take(const char* bytes, std::size_t count);
    // The input is over: stores the last line if any byte was gathered for it.
    void finish();

private:
    void gather(const char* bytes, std::size_t count);
    void expandTab();
    void releaseHeldCR();
    void makeRoom(std::size_t extra);
    void endLine();
    // A NUL cut the line being gathered: the list tells the first such line.
    void noteCut();
    // A byte 26 ended the input in the line being gathered: the list tells that line. False.
    bool endAtCtrlZ();
    // A tab was met in the line being gathered: the list tells the first such line.
    void noteTab();
    // Appends a line of the kept bytes.
    void store(const char* bytes, std::size_t kept);

    TextList& lines_;
    const bool ctrlZEnds_;
    const Limits limits_;
    const std::size_t tabSize_;
    bool special_[256] = {}; // the bytes that need a decision

    // The line being gathered, tabs expanded, kept CRs included: its length is the column.
    char* work_ = nullptr;
    std::size_t workSize_ = 0;
    std::size_t length_ = 0;
    bool heldCR_ = false;      // the last byte was a CR: it enters the line unless an LF follows
    bool cut_ = false;         // a NUL ended the kept text: the rest of the line only needs its end
    std::uint8_t endsMet_ = 0; // TextList::metLF, metCR: given to the list when done
    const std::int32_t countBefore_; // the list's lines before this reader's
    bool storedAtEnd_ = false;       // finish stored a last line that no LF ended
};
