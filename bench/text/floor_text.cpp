/*
 * Loads text from a stream into a circular list of separately allocated lines and writes it back
 * out. load gathers the bytes of a line in a string that outlives the chunk, then hands the
 * finished line to append, which trims it and links it at the tail. head_ is a sentinel without
 * text, so loops start at head_.next and stop when they come back to head_.
 */
#include "bench/text/floor_text.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

bool blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Appends bytes to the line being gathered, tabs expanded to stops of 8.
void appendExpanded(std::string& line, const char* p, const char* end) {
    while (p < end) {
        auto* tab = static_cast<const char*>(std::memchr(p, '\t', std::size_t(end - p)));
        const char* stop = tab ? tab : end;
        line.append(p, stop);
        if (!tab) break;
        // A line of 3 bytes gets 5 spaces and reaches 8; one of exactly 8 gets 8 more. The width
        // comes from the whole gathered line, so a tab early in a new chunk still lands on its
        // stop.
        line.append(8 - line.size() % 8, ' ');
        p = tab + 1;
    }
}

} // namespace

FloorList::FloorList() : head_{&head_, &head_, nullptr, 0} {}

FloorList::~FloorList() {
    for (FloorLine* line = head_.next; line != &head_;) {
        FloorLine* next = line->next;
        std::free(line->text);
        delete line;
        line = next;
    }
}

void FloorList::append(const char* text, std::size_t length) {
    // blank also covers '\r', so the CR of a CR LF ending goes here and save does not write it
    // twice.
    while (length > 0 && blank(text[length - 1]))
        --length;
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, text, length);
    copy[length] = 0;
    auto* line = new FloorLine{&head_, head_.prev, copy, int(length)};
    head_.prev->next = line;
    head_.prev = line;
    ++count_;
}

bool FloorList::load(std::FILE* stream) {
    if (!stream) return false;
    std::vector<char> chunk(64 * 1024);
    std::string line;
    bool open = false; // bytes gathered for a last line
    while (std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream)) {
        const char* p = chunk.data();
        const char* end = p + got;
        while (p < end) {
            auto* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            appendExpanded(line, p, lf ? lf : end);
            open = true;
            if (!lf) break;
            append(line.data(), line.size());
            line.clear();
            open = false;
            p = lf + 1;
        }
    }
    // A last line without LF is kept; a text that ends in LF gets no empty line after it.
    if (open) append(line.data(), line.size());
    return true;
}

bool FloorList::save(std::FILE* stream) const {
    for (const FloorLine* line = head_.next; line != &head_; line = line->next) {
        if (line->length > 0 && std::fwrite(line->text, 1, std::size_t(line->length), stream) !=
                                    std::size_t(line->length))
            return false;
        if (std::fwrite("\r\n", 1, 2, stream) != 2) return false;
    }
    return std::fflush(stream) == 0;
}
