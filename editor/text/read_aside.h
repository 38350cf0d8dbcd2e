#pragma once
// The one way a file's text comes in, for both routes that read one: the framework's (the
// command line, a drop, the recent-file list, the shell's open request, through the document's
// Serialize) and the Open command's. The text is read into a list beside the old one and taken
// over only once it is whole, so that a failure part-way leaves the old text and all that
// belongs to it as they were. The routes differ only in the source they read: the framework's
// file hands over every byte (26 is text), the Open command's stream ends its input at the
// first byte 26.

#include <cstdint>
#include <new>
#include <stdexcept>

#include "editor/text/text_list.h"

// Line lengths and counts are 32-bit: a larger file is refused before a byte of it is read,
// instead of after gigabytes of it were taken into memory.
constexpr std::int64_t largestTextFile = INT32_MAX;

// Why a read gave no text.
enum class ReadFailure {
    none,
    system,      // the source failed; it knows the errno
    tooLarge,    // the file is larger than largestTextFile
    pastLimit,   // a file that reports no size held more than the route reads of one
    lineTooLong, // a line or the line count grew beyond the 32-bit sizes on the way
    noMemory,
    cancelled, // the user stopped it
    notText,   // UTF-16 whose characters code page 1251 cannot hold (LoadNotes::notReadable)
};

// Reads a file of size bytes: read(aside) fills a list with lines's tab size and says how it
// went; when it went well, take(aside) takes the text over (it may record a path first, which
// may run out of memory, and swaps last). What either raises of memory, sizes or a stopped
// load comes back as the failure; the source's own exceptions (CFileException) pass through.
template <class Read, class Take>
ReadFailure readAside(const TextList& lines, std::int64_t size, Read read, Take take) {
    if (size > largestTextFile) return ReadFailure::tooLarge;
    try {
        TextList aside;
        aside.tabSize = lines.tabSize;
        if (const ReadFailure failed = read(aside); failed != ReadFailure::none) return failed;
        take(aside);
        return ReadFailure::none;
    } catch (const std::bad_alloc&) {
        return ReadFailure::noMemory;
    } catch (const std::length_error&) {
        return ReadFailure::lineTooLong;
    } catch (const LoadCancelled&) {
        return ReadFailure::cancelled;
    }
}
