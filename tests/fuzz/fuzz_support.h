#pragma once
// What the fuzzers share: a document's file served from memory, and the line list read back
// with its invariants checked.

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "editor/text/text_line.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"

namespace fuzz {

// The document's file, served from memory.
class MemoryFile : public CFile {
public:
    explicit MemoryFile(std::string bytes) : bytes_(std::move(bytes)) {}
    UINT Read(void* buffer, UINT count) override {
        const std::size_t n = std::min<std::size_t>(count, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return UINT(n);
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// The list's ring both ways, its count, its cursor and every line's buffer; false on a fault.
inline bool readSoundLines(const TextList& list, std::vector<std::string>& lines) {
    lines.clear();
    if (list.count < 0 || list.currentIndex < 0 || list.currentIndex > list.count) return false;
    const L2ListHeader* node = list.header.next;
    const L2ListHeader* atIndex = list.currentIndex == list.count ? &list.header : nullptr;
    for (int i = 0; i < list.count; ++i, node = node->next) {
        if (node == &list.header || node->next->prev != node || node->prev->next != node)
            return false;
        if (i == list.currentIndex) atIndex = node;
        const auto* line = static_cast<const TextLine*>(node);
        if (line->text == nullptr) {
            if (line->length != 0 || line->capacity != 0) return false;
            lines.emplace_back();
            continue;
        }
        if (line->length < 0 || line->capacity < line->length + 1 || line->text[line->length] != 0)
            return false;
        lines.emplace_back(line->text, std::size_t(line->length));
    }
    if (node != &list.header || list.header.prev->next != &list.header) return false;
    // Backwards the ring visits the same count.
    int back = 0;
    for (const L2ListHeader* p = list.header.prev; p != &list.header && back <= list.count;
         p = p->prev)
        ++back;
    return back == list.count && list.current == atIndex;
}

} // namespace fuzz
