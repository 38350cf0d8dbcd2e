#pragma once
// A Utf8Filter sits between a file and the text reader and finds out, while the file is read
// once, whether it is a UTF-8 text: it starts with the byte-order mark, or it is valid UTF-8
// with at least one multi-byte sequence. Until then its bytes go through unchanged; a UTF-8
// text is decoded into code page 1251 on the way, block by block and in place, an incomplete
// sequence carried over to the next block. Free of Qt.
//
// What the reader was given stays right in every outcome but two: when the file turns out not
// to be UTF-8 after some bytes were already decoded, or to hold a character code page 1251
// lacks, the filter ends the input early and asks for the file to be read again
// (restartNeeded), then in the mode that outcome calls for (the second reading also counts the
// lines before that character).
//
// Given UTF-16, the filter decodes that instead, by the same rules; finding out, it takes a
// file that starts with UTF-16's mark for UTF-16. (A single-byte code page needs no filter: the
// reader's threads decode it, see ReadPlan.)

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/base/cyrillic_codec.h"
#include "platform/base/utf8_codec.h"

namespace utf8 {

class Utf8Filter {
public:
    enum class Mode {
        detect, // decode while the bytes are UTF-8, pass them unchanged once they are not
        check,  // pass every byte unchanged, only finding out whether they are UTF-8
        pass,   // pass every byte unchanged: the file is known to be no UTF-8 text
    };
    enum class CtrlZ { endsInput, isText }; // as the reader treats byte 26

    // What the file turned out to be.
    enum class Verdict {
        codePage,   // not UTF-8 (or no multi-byte sequence and no mark): its bytes as they are
        utf8,       // UTF-8 (or the encoding given), decoded
        doesNotFit, // valid UTF-8 with a character code page 1251 lacks, read as its bytes
    };

    using FileCoding = cyrillic::FileCoding;
    // coding: what mode detect decodes (UTF-8 or UTF-16); utf16ByMark: a file that starts with
    // UTF-16's mark is UTF-16 whatever coding says. UTF-16 given is little-endian unless its mark
    // says otherwise.
    Utf8Filter(Mode mode, CtrlZ ctrlZ, FileCoding coding = FileCoding::utf8,
               bool utf16ByMark = false);

    // Fills buffer (at least 8 bytes of room) with the next bytes for the reader, reading the
    // file through raw(char* to, size_t count), which returns the bytes it read, 0 at the end
    // of the file and a negative number on an error. Returns the bytes given, 0 at the end (or
    // when a reading again is needed), a negative number when raw failed.
    template <class Raw> std::ptrdiff_t read(char* buffer, std::size_t capacity, Raw&& raw);

    // After the input ended: whether the file must be read again, and in which mode.
    bool restartNeeded() const { return restart_; }
    Mode restartMode() const { return restartMode_; }
    // After the whole input: what the file is; the mark it started with; for doesNotFit, the
    // line (from 0) of the first character code page 1251 lacks.
    Verdict verdict() const;
    bool hadMark() const { return mark_; }
    // What the file was decoded as (UTF-16 once its mark was found), and UTF-16's byte order.
    FileCoding coding() const { return coding_; }
    bool bigEndian() const { return bigEndian_; }
    // Every byte seen was UTF-8 (with or without a multi-byte sequence).
    bool valid() const { return valid_; }
    std::int64_t unfitLine() const { return verdict() == Verdict::doesNotFit ? lineEnds_ : -1; }
    // Bytes of the file read so far (for progress).
    std::int64_t fileBytes() const { return fileBytes_; }

    // A filter to read the file again with, after restartNeeded().
    Utf8Filter restarted() const;

private:
    // Takes the count bytes at buffer (the carried-over ones first) and returns how many
    // are ready for the reader; atEnd says no more input follows.
    std::size_t filter(char* buffer, std::size_t count, bool atEnd);
    std::size_t decodeInPlace(char* buffer, std::size_t count, bool atEnd);
    // Checks the count bytes, which pass unchanged; returns how many are ready.
    std::size_t checkBlock(char* buffer, std::size_t count, bool atEnd);
    // Looks for the file's mark in its first bytes.
    void findMark(char* buffer, std::size_t& count);
    // Byte 26 ends the input only where it is a character of its own: in UTF-16 it is half of
    // many a unit, and the reader finds the decoded one itself.
    bool ctrlZIsAByte(const char* buffer, std::size_t count) const;
    // Holds back the bytes from..count, the start of a sequence, for the next block.
    void holdBack(const char* buffer, std::size_t from, std::size_t count);

    Mode mode_;
    bool ctrlZEnds_;
    FileCoding coding_;
    bool utf16ByMark_;
    bool bigEndian_ = false;
    bool passing_ = false;  // the bytes go through unchanged from here on
    bool checking_ = false; // ... while still checking they are UTF-8 (mode check)
    bool valid_ = true;     // every byte so far is UTF-8
    bool converted_ = false;
    bool mark_ = false;
    bool started_ = false; // the first bytes were seen (the mark is looked for there)
    bool ended_ = false;
    bool restart_ = false;
    Mode restartMode_ = Mode::check;
    // Where the first character code page 1251 lacks is in the file, and, once the reading in
    // mode check has passed it, the LFs before it. Lines are counted only then: a file that
    // fits is never counted.
    std::int64_t unfitAt_ = -1;
    std::int64_t lineEnds_ = 0;
    std::int64_t countedTo_ = 0; // the file's bytes before this are counted
    std::int64_t fileBytes_ = 0;
    std::int64_t offset_ = 0; // where in the file the buffer being filtered starts
    char carry_[4] = {};
    std::size_t carried_ = 0;
};

template <class Raw>
std::ptrdiff_t Utf8Filter::read(char* buffer, std::size_t capacity, Raw&& raw) {
    if (ended_) return 0;
    for (;;) {
        offset_ = fileBytes_ - std::int64_t(carried_);
        std::memcpy(buffer, carry_, carried_);
        std::size_t count = carried_;
        carried_ = 0;
        const std::ptrdiff_t got = raw(buffer + count, capacity - count);
        if (got < 0) {
            std::memcpy(carry_, buffer, count);
            carried_ = count;
            return got;
        }
        fileBytes_ += got;
        count += std::size_t(got);
        bool atEnd = got == 0;
        if (ctrlZEnds_ && ctrlZIsAByte(buffer, count)) {
            // The reader stops at the first byte 26: the file ends there for the check too.
            // The 26 itself goes on (it is ASCII), so that the reader tells where it stopped.
            if (auto* z = static_cast<char*>(std::memchr(buffer, 26, count))) {
                count = std::size_t(z - buffer) + 1;
                atEnd = true;
            }
        }
        const std::size_t ready = filter(buffer, count, atEnd);
        if (atEnd) ended_ = true;
        if (ready > 0 || ended_) return std::ptrdiff_t(ready);
    }
}

} // namespace utf8
