/*
 * Builds a TextList from strings, one TextLine each, and walks its links back into strings,
 * passing lengths explicitly so that no terminator is relied on.
 */
#pragma once
// Filling a TextList from strings and reading its lines back, for the file tests.

#include <string>
#include <vector>

#include "editor/text/text_list.h"

inline void fillLines(TextList& list, const std::vector<std::string>& lines) {
    list.clear();
    for (const std::string& s : lines) {
        auto* line = new TextLine;
        line->setText(s.data(), int(s.size()));
        list.insertBefore(line);
    }
}

inline std::vector<std::string> linesOf(const TextList& list) {
    std::vector<std::string> result;
    const L2ListHeader* node = list.header.next;
    // Stops at the count or on returning to the header, whichever comes first.
    for (int i = 0; i < list.count && node != &list.header; ++i, node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        result.emplace_back(line->text ? line->text : "", std::size_t(line->length));
    }
    return result;
}
