#pragma once
// A TextList is the whole text: a circular doubly linked list of TextLines around a sentinel,
// with a cursor that stands before current. There is no random access: a row is reached by
// moving the cursor from where it stands (or from either end of the text, when nearer), so
// callers keep it near where they work.

#include "editor/text/block_pool.h"
#include "editor/text/l2_list_header.h"
#include "editor/text/text_line.h"
#include "platform/base/cyrillic_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class CFile;

// Told how far a long read or write got, every block: bytes done and bytes in all (0 when not
// known). Answering false stops the work.
using ByteProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// What a text file's lines end with when it is written.
enum class LineEnds : std::uint8_t { crlf, lf };

// Raised by a load that its progress stopped.
struct LoadCancelled {};

// How a load spreads its work; the defaults suit every caller but tests and benchmarks.
struct ReadPlan {
    // 0: as many as the process may keep busy, and one for a text too small to pay for more.
    int threads = 0;
    // Bytes read at a time and handed to one thread; 0: the reader's own size.
    std::size_t blockBytes = 0;
    // A single-byte code page the input is in, whose bytes become code page 1251 bytes on the
    // threads that build the lines (its LF and byte 26 are code page 1251's). When a byte has
    // no character in code page 1251, unfitLine (which must then be given) gets its line, from
    // 0, and the lines read are of no use: -1 when every byte fit.
    const cyrillic::SingleByteCodec* codePage = nullptr;
    std::int64_t* unfitLine = nullptr;
};

class TextList {
public:
    TextList();
    ~TextList();
    TextList(const TextList&) = delete; // the sentinel points at itself
    TextList& operator=(const TextList&) = delete;

    // Destroys every line; the cursor ends at the end position, index 0.
    void clear();
    // An empty line for this list, not linked yet, made in the text's own storage (so that it
    // goes with the text at once when the text goes). Raises std::bad_alloc.
    TextLine* newLine();
    // Moves toward target, stopping at the first line and at the end position; never raises.
    // Takes as many steps as the target is from the cursor, the first line or the end.
    int moveTo(int target);
    void moveForward();
    void moveBack();
    // Links line just before the cursor: current stays the same line.
    void insertBefore(TextLine* line) {
        link(line);
        ++currentIndex;
    }
    // Links line at the cursor and makes it current.
    void insertAfter(TextLine* line) {
        link(line);
        current = line;
    }
    // Unlinks and destroys current; its successor becomes current.
    void removeAfter();

    // Replace the text with a file's lines: line ends recognised, tabs expanded, trailing white
    // space removed. False only for a null stream or file, which leaves the list untouched.
    // The stream's input ends at its first byte 26; the file's bytes are all text. A file's
    // read error (CFileException) passes through; so do std::bad_alloc, and std::length_error
    // for a line or a line count beyond the 32-bit sizes. Lines read until then stay.
    //
    // With progress, it is told the bytes done and in all every block (the file's size; for a
    // stream, total as given) and a false answer stops the load with LoadCancelled.
    bool load(std::FILE* stream, const ByteProgress& progress = {}, std::int64_t total = 0,
              const ReadPlan& plan = {});
    bool load(CFile* file, const ByteProgress& progress = {}, const ReadPlan& plan = {});
    // Write every line followed by CR LF (by LF alone with LineEnds::lf). False when a write
    // fails or progress answers false; what was written stays.
    bool save(std::FILE* stream) const;
    bool save(CFile* file, const ByteProgress& progress = {}) const;
    bool save(CFile* file, LineEnds ends, const ByteProgress& progress = {}) const;

    // Exchanges the whole texts of two lists, cursors included. A load goes into a list of its
    // own and is swapped in only when it succeeded, so a failed load keeps the old text.
    void swap(TextList& other);

    // For the readers. Moves every line of from behind the last line of this list, whose cursor
    // stands at the end, with the first line cut at a NUL and the line of a byte 26.
    void appendLinesOf(TextList& from);
    // Moves every line of from, with the arenas they were built in, before the cursor: current
    // stays the same line. Needs no memory but for the list of arenas, which it takes first.
    void insertLinesOf(TextList& from);
    // The arena some of its lines were built in goes with the text from now on.
    void keep(std::unique_ptr<blockpool::Arena> arena);

    // The line at the cursor; null at the end position.
    TextLine* currentLine() const {
        return current == &header ? nullptr : static_cast<TextLine*>(current);
    }

    L2ListHeader header;   // the sentinel: next is the first line, prev the last
    L2ListHeader* current; // the line after the cursor, or header at the end position
    std::int32_t count = 0;
    std::int32_t currentIndex = 0; // 0..count; count at the end position
    std::int32_t tabSize = 8;      // tab stops when reading a file
    // Set by the readers: the first line (from 0) whose bytes after a NUL the last load
    // dropped; -1 when it dropped none, and after clear.
    std::int32_t firstCutLine = -1;
    // Set by the stream's reader: the line (from 0) at whose byte 26 the input ended, so that
    // nothing after it was read; -1 when the input ran to its end, and after clear.
    std::int32_t ctrlZLine = -1;
    // Set by the readers: the first line (from 0) that held a tab; -1 when none did.
    std::int32_t firstTabLine = -1;
    // Set by the readers: the bytes of line ends the last load met (metLF, metCR); 0 after clear.
    std::uint8_t endsMet = 0;
    static constexpr std::uint8_t metLF = 1, metCR = 2;
    // The line ends to write the last load's text with: LF alone where the file had LFs and no
    // CR at all (no CR LF, no lone CR); CR LF for every other text, one without line ends too.
    LineEnds endsFound() const { return endsMet == metLF ? LineEnds::lf : LineEnds::crlf; }

private:
    // Between current.prev and current; no check is needed, even at the end position.
    void link(L2ListHeader* node) {
        L2ListHeader* before = current->prev;
        before->next = node;
        node->prev = before;
        node->next = current;
        current->prev = node;
        ++count;
    }
    // Whether the arenas it keeps hold nothing but its lines, whole: then they go back at once.
    bool storageIsTheText() const noexcept;

    // The arenas of its lines: those they were built in and the one new lines come from.
    std::vector<std::unique_ptr<blockpool::Arena>> storage_;
};
