#pragma once
// A TextLine is one line of the text: a list node owning a growable, NUL-terminated buffer of
// bytes in the document's code page, one byte per character cell. It never holds a line end.
// Lines are small: a line made from a text has no slack, growth adds about an eighth, and a cut
// gives memory back as soon as more than 17 bytes would stay free.

#include "editor/text/l2_list_header.h"

#include <cstddef>
#include <cstdint>

class TextLine : public L2ListHeader {
public:
    TextLine() = default;
    // A null source gives the empty line without buffer; otherwise the source's bytes up to
    // its first NUL, in a buffer of exactly their number plus one.
    explicit TextLine(const char* source);
    // The count bytes of source, NULs included, in a buffer of exactly count + 1 bytes.
    TextLine(const char* source, int count);
    ~TextLine() override;
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;

    // Replaces the whole line with count bytes of source; a null source drops the buffer.
    void setText(const char* source, int count);
    // Makes capacity at least needed bytes (NUL included); never shrinks.
    void reserve(int needed);
    // Inserts source's bytes (up to its NUL) at position, clamped to 0..length.
    void insertText(int position, const char* source);
    void insertChar(int position, char byte);
    void appendChar(char byte);
    // Removes the byte at position; a position outside 0..length-1 does nothing.
    void eraseChar(int position);
    // Cuts the line to newLength, then gives back memory if more than 17 bytes stay free.
    void truncate(int newLength);
    // Removes trailing white space (bytes 9 to 13 and 32).
    void trimRight();

    // Destroys the lines from first along next up to end (not included) as delete would one by
    // one, but as fast as they were made: for a whole text that goes at once.
    static void destroyAll(L2ListHeader* first, const L2ListHeader* end) noexcept;

    // Nodes come from the text storage's block pool: a list of millions of short lines must
    // not pay the general heap's overhead twice per line.
    static void* operator new(std::size_t size);
    static void operator delete(void* node, std::size_t size) noexcept;

    std::int32_t capacity = 0; // bytes allocated for text; 0 without buffer
    std::int32_t length = 0;   // bytes in the line, the terminating NUL not counted
    // Owned; null only while capacity is 0. Buffers of capacity 1 hold nothing but the NUL and
    // are one shared buffer: growing gives the line its own.
    char* text = nullptr;

private:
    friend class LineReader;
    // A line read from a file: the count bytes of source in a buffer of exactly count + 1
    // bytes that is packed right after the previous line's, until an edit gives the line a
    // buffer of its own. Nothing differs but where the bytes lie.
    static TextLine* fromFile(const char* source, int count);
    // Takes over a buffer from malloc of exactly count + 1 bytes that holds count bytes and a
    // NUL, replacing the line's own; only for buffers above the block pool's sizes.
    void adoptBuffer(char* buffer, int count);
    void replaceBuffer(std::int64_t newCapacity);
};

// White space as the "C" locale's isspace sees it: bytes 128 to 255 never are.
constexpr bool isBlankByte(char byte) {
    auto b = static_cast<unsigned char>(byte);
    return b == 32 || (b >= 9 && b <= 13);
}
