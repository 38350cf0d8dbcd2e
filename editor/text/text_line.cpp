#include "editor/text/text_line.h"

#include "editor/text/block_pool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

constexpr std::int64_t maxCapacity = std::numeric_limits<std::int32_t>::max();

// Every buffer of capacity 1 is this one: it only ever holds its NUL (any growth moves the line
// to a buffer of its own), and a text of millions of empty lines then needs no buffer for them.
char emptyBuffer[1] = {0};

// Short buffers come from the block pool that holds the line, long ones from the heap; the
// capacity, which always equals the allocated size, tells which.
char* newBuffer(const TextLine* line, std::int64_t capacity) {
    if (capacity > maxCapacity) throw std::length_error("TextLine: line too long");
    if (capacity == 1) return emptyBuffer;
    if (capacity <= std::int64_t(blockpool::maxBlockSize)) {
        blockpool::Near near(line);
        return static_cast<char*>(blockpool::allocate(std::size_t(capacity)));
    }
    void* buffer = std::malloc(std::size_t(capacity));
    if (!buffer) throw std::bad_alloc();
    blockpool::countHeapBuffer(line, 1);
    return static_cast<char*>(buffer);
}

void freeBuffer(const TextLine* line, char* text, std::int32_t capacity) {
    if (!text || text == emptyBuffer) return;
    if (std::size_t(capacity) <= blockpool::maxBlockSize) {
        blockpool::release(text, capacity);
    } else {
        std::free(text);
        blockpool::countHeapBuffer(line, -1);
    }
}

std::int32_t roundUp16(std::int64_t n) {
    n = (n + 15) & ~std::int64_t(15);
    if (n > maxCapacity) throw std::length_error("TextLine: line too long");
    return std::int32_t(n);
}

// Sizes are computed wide so that a line near the 32-bit limit fails instead of wrapping.
int checkedSize(std::int64_t needed) {
    if (needed > maxCapacity) throw std::length_error("TextLine: line too long");
    return int(needed);
}

} // namespace

TextLine::TextLine(const char* source) {
    if (source) setText(source, checkedSize(std::int64_t(std::strlen(source))));
}

TextLine::TextLine(const char* source, int count) {
    if (!source) return;
    if (count <= 0) { // the common empty line of a file: nothing to allocate or copy
        text = emptyBuffer;
        capacity = 1;
        return;
    }
    text = newBuffer(this, std::int64_t(count) + 1);
    std::memcpy(text, source, std::size_t(count));
    text[count] = 0;
    capacity = count + 1;
    length = count;
}

TextLine* TextLine::fromFile(const char* source, int count) {
    std::size_t size = std::size_t(std::max(count, 0)) + 1;
    if (size == 1 || size > blockpool::maxBlockSize) return new TextLine(source, count);
    std::unique_ptr<TextLine> line(new TextLine);
    line->text = static_cast<char*>(blockpool::allocatePacked(size));
    std::memcpy(line->text, source, size - 1);
    line->text[size - 1] = 0;
    line->capacity = std::int32_t(size);
    line->length = count;
    return line.release();
}

TextLine::~TextLine() {
    freeBuffer(this, text, capacity);
}

void TextLine::destroyAll(L2ListHeader* node, const L2ListHeader* end) noexcept {
    blockpool::Releaser releaser;
    while (node != end) {
        L2ListHeader* next = node->next;
        if (typeid(*node) != typeid(TextLine)) {
            delete node; // a line of a kind of its own has its own destructor
        } else {
            // What the destructor and operator delete do, with the blocks left to the releaser.
            auto* line = static_cast<TextLine*>(node);
            if (line->text && line->text != emptyBuffer) {
                if (std::size_t(line->capacity) <= blockpool::maxBlockSize) {
                    releaser.release(line->text, std::size_t(line->capacity));
                } else {
                    std::free(line->text);
                    blockpool::countHeapBuffer(line, -1);
                }
            }
            line->text = nullptr;
            line->TextLine::~TextLine();
            releaser.releaseNode(line, sizeof(TextLine));
        }
        node = next;
    }
}

void* TextLine::operator new(std::size_t size) {
    if (size > blockpool::maxBlockSize) return ::operator new(size);
    void* node = blockpool::allocate(size);
    blockpool::countNode(node, 1);
    return node;
}

void TextLine::operator delete(void* node, std::size_t size) noexcept {
    if (size > blockpool::maxBlockSize) {
        ::operator delete(node);
        return;
    }
    blockpool::countNode(node, -1);
    blockpool::release(node, size);
}

// The new buffer is taken before the old one goes, so a failed allocation keeps the line whole.
void TextLine::replaceBuffer(std::int64_t newCapacity) {
    char* fresh = newBuffer(this, newCapacity);
    if (text)
        std::memcpy(fresh, text, std::size_t(length) + 1);
    else
        fresh[0] = 0;
    freeBuffer(this, text, capacity);
    text = fresh;
    capacity = std::int32_t(newCapacity);
}

void TextLine::adoptBuffer(char* buffer, int count) {
    freeBuffer(this, text, capacity);
    blockpool::countHeapBuffer(this, 1);
    text = buffer;
    capacity = count + 1;
    length = count;
}

void TextLine::setText(const char* source, int count) {
    if (!source) {
        freeBuffer(this, text, capacity);
        text = nullptr;
        capacity = 0;
        length = 0;
        return;
    }
    count = std::max(count, 0);
    if (capacity <= count || !text) {
        char* fresh = newBuffer(this, std::int64_t(count) + 1);
        std::memcpy(fresh, source, std::size_t(count));
        freeBuffer(this, text, capacity);
        text = fresh;
        capacity = count + 1;
    } else {
        std::memmove(text, source, std::size_t(count)); // the source may be this line's own text
    }
    length = count;
    text[count] = 0;
}

void TextLine::reserve(int needed) {
    if (needed <= capacity) return;
    std::int64_t grown = std::int64_t(capacity) + std::clamp(needed / 8, 16, 1024);
    replaceBuffer(roundUp16(std::max<std::int64_t>(grown, needed)));
}

void TextLine::insertText(int position, const char* source) {
    if (!source || !*source) return;
    std::size_t count = std::strlen(source);
    // A source inside this line's own buffer would move under the copy.
    std::string copy;
    auto from = reinterpret_cast<std::uintptr_t>(source);
    auto own = reinterpret_cast<std::uintptr_t>(text);
    if (text && from >= own && from < own + std::uintptr_t(capacity)) {
        copy.assign(source, count);
        source = copy.c_str();
    }
    reserve(checkedSize(std::int64_t(length) + std::int64_t(count) + 1));
    position = std::clamp(position, 0, length);
    std::memmove(text + position + count, text + position, std::size_t(length - position));
    std::memcpy(text + position, source, count);
    length += int(count);
    text[length] = 0;
}

void TextLine::insertChar(int position, char byte) {
    reserve(checkedSize(std::int64_t(length) + 2));
    position = std::clamp(position, 0, length);
    std::memmove(text + position + 1, text + position, std::size_t(length - position));
    text[position] = byte;
    ++length;
    text[length] = 0;
}

void TextLine::appendChar(char byte) {
    reserve(checkedSize(std::int64_t(length) + 2));
    text[length] = byte;
    ++length;
    text[length] = 0;
}

void TextLine::eraseChar(int position) {
    if (position < 0 || position >= length) return;
    std::memmove(text + position, text + position + 1, std::size_t(length - position - 1));
    --length;
    text[length] = 0;
    truncate(length);
}

void TextLine::truncate(int newLength) {
    newLength = std::max(newLength, 0); // a negative length is a caller's error: cut everything
    if (newLength < length) {
        text[newLength] = 0;
        length = newLength;
    }
    if (text && capacity > length + 17) replaceBuffer(roundUp16(std::int64_t(length) + 1));
}

void TextLine::trimRight() {
    int end = length;
    while (end > 0 && isBlankByte(text[end - 1]))
        --end;
    if (end < length) truncate(end);
}
