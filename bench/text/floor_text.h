#pragma once
// The floor: what a careful engineer writes without thinking about memory layout. Reading takes
// 64 KiB chunks, finds line ends with memchr, expands tabs and trims each line, and copies it
// into malloc(length + 1) in a node made with new, doubly linked. Writing puts each line and
// CR LF through the buffered stream.

#include <cstddef>
#include <cstdio>

struct FloorLine {
    FloorLine* next;
    FloorLine* prev;
    char* text;
    int length;
};

class FloorList {
public:
    FloorList();
    ~FloorList();
    FloorList(const FloorList&) = delete;
    FloorList& operator=(const FloorList&) = delete;

    bool load(std::FILE* stream);
    bool save(std::FILE* stream) const;
    std::size_t count() const { return count_; }

private:
    void append(const char* text, std::size_t length);

    FloorLine head_;
    std::size_t count_ = 0;
};
