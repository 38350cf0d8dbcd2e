#include "editor/text/text_patch.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

int newlines(std::string_view bytes) {
    return int(std::count(bytes.begin(), bytes.end(), rowEnd));
}

bool endsRows(std::string_view bytes) {
    return bytes.empty() || bytes.back() == rowEnd;
}

// Cutting never needs memory; giving the spare bytes back takes a smaller buffer, and a line
// that gets none keeps its larger one, already cut.
void cutLine(TextLine& line, int newLength) {
    try {
        line.truncate(newLength);
    } catch (const std::bad_alloc&) {
    }
}

void checkCount(const TextList& lines, int removedRows, int insertedRows) {
    if (std::int64_t(lines.count) - removedRows + insertedRows >
        std::numeric_limits<std::int32_t>::max())
        throw std::length_error("too many lines");
}

void checkLength(std::int64_t length) {
    if (length >= std::numeric_limits<std::int32_t>::max())
        throw std::length_error("line too long");
}

// The lines of bytes (each ended by rowEnd, the last one maybe not), made for lines but not linked.
struct NewLines {
    std::vector<std::unique_ptr<TextLine>> made;

    void add(TextList& lines, std::string_view bytes) {
        checkLength(std::int64_t(bytes.size()));
        std::unique_ptr<TextLine> line(lines.newLine());
        if (!bytes.empty()) line->setText(bytes.data(), int(bytes.size()));
        made.push_back(std::move(line));
    }
    // Links them in order before the cursor.
    void link(TextList& lines) noexcept {
        for (auto& line : made)
            lines.insertBefore(line.release());
        made.clear();
    }
};

// Whole rows: from row on, the rows of removed go and those of inserted come.
PatchedRows replaceRows(TextList& lines, int row, std::string_view removed,
                        std::string_view inserted) {
    const int gone = newlines(removed);
    const int come = newlines(inserted);
    checkCount(lines, gone, come);
    NewLines fresh;
    fresh.made.reserve(std::size_t(come));
    for (std::size_t at = 0; at < inserted.size();) {
        const std::size_t end = inserted.find(rowEnd, at);
        fresh.add(lines, inserted.substr(at, end - at));
        at = end + 1;
    }
    lines.moveTo(row);
    for (int i = 0; i < gone; ++i)
        lines.removeAfter();
    fresh.link(lines);
    lines.moveTo(row);
    return {row, gone, come, -1};
}

// Inside one line: no row end on either side.
PatchedRows replaceInLine(TextList& lines, int row, int col, std::string_view removed,
                          std::string_view inserted) {
    lines.moveTo(row);
    TextLine& line = *lines.currentLine();
    const std::int64_t length =
        std::int64_t(line.length) - std::int64_t(removed.size()) + std::int64_t(inserted.size());
    checkLength(length);
    if (inserted.size() > removed.size()) line.reserve(int(length) + 1);
    if (!removed.empty() || !inserted.empty()) {
        const int from = col + int(removed.size());
        std::memmove(line.text + col + inserted.size(), line.text + from,
                     std::size_t(line.length - from));
        if (!inserted.empty()) std::memcpy(line.text + col, inserted.data(), inserted.size());
        line.length = int(length);
        line.text[line.length] = 0;
        if (inserted.size() < removed.size()) cutLine(line, int(length));
    }
    return {row, 1, 1, col};
}

// Anything else: the first row keeps its bytes before col and gets the first piece of inserted;
// the last piece goes before what followed removed on its last row.
PatchedRows replaceAcross(TextList& lines, int row, int col, std::string_view removed,
                          std::string_view inserted) {
    const int gone = newlines(removed);
    const int come = newlines(inserted);
    lines.moveTo(row);
    TextLine& first = *lines.currentLine();
    // What follows removed: on its last row, from the column after its last piece.
    const std::size_t lastBreak = removed.rfind(rowEnd);
    const int tailCol = lastBreak == std::string_view::npos ? col + int(removed.size())
                                                            : int(removed.size() - lastBreak - 1);
    lines.moveTo(row + gone);
    const TextLine* last = lines.currentLine(); // null: removed ends the text
    const std::string_view tail =
        last ? std::string_view(last->text ? last->text : "", std::size_t(last->length))
                   .substr(std::size_t(std::min(tailCol, last->length)))
             : std::string_view();
    const std::size_t firstBreak = inserted.find(rowEnd);
    const std::string_view head = inserted.substr(0, firstBreak);
    // A patch ending on the end-of-text row leaves it the end-of-text row.
    const int endRow = last ? 0 : 1;
    checkCount(lines, gone, come);
    NewLines fresh;
    if (come > 0) {
        fresh.made.reserve(std::size_t(come));
        std::size_t at = firstBreak + 1;
        for (int i = 1; i < come; ++i) {
            const std::size_t end = inserted.find(rowEnd, at);
            fresh.add(lines, inserted.substr(at, end - at));
            at = end + 1;
        }
        if (last) {
            std::string closing(inserted.substr(at));
            closing += tail;
            fresh.add(lines, closing);
        }
        checkLength(std::int64_t(col) + std::int64_t(head.size()));
        if (!head.empty()) first.reserve(col + int(head.size()) + 1);
        if (!head.empty()) std::memcpy(first.text + col, head.data(), head.size());
        if (first.text) {
            first.length = col + int(head.size());
            first.text[first.length] = 0;
        }
        cutLine(first, first.length);
    } else {
        const std::int64_t length =
            std::int64_t(col) + std::int64_t(head.size()) + std::int64_t(tail.size());
        checkLength(length);
        first.reserve(int(length) + 1);
        // The tail lies in another line, or behind the bytes that the head overwrites.
        std::memmove(first.text + col + head.size(), tail.data(), tail.size());
        if (!head.empty()) std::memcpy(first.text + col, head.data(), head.size());
        first.length = int(length);
        first.text[first.length] = 0;
        cutLine(first, first.length);
    }
    lines.moveTo(row + 1);
    for (int i = 0; i < gone - endRow; ++i)
        lines.removeAfter();
    fresh.link(lines);
    lines.moveTo(row);
    return {row, gone + 1 - endRow, come + 1 - endRow, -1};
}

} // namespace

void TextPatch::shrink() {
    std::size_t suffix = 0;
    while (suffix < removed.size() && suffix < inserted.size() &&
           removed[removed.size() - 1 - suffix] == inserted[inserted.size() - 1 - suffix])
        ++suffix;
    removed.resize(removed.size() - suffix);
    inserted.resize(inserted.size() - suffix);
    std::size_t prefix = 0;
    while (prefix < removed.size() && prefix < inserted.size() &&
           removed[prefix] == inserted[prefix]) {
        if (removed[prefix] == rowEnd) {
            ++row;
            col = 0;
        } else {
            ++col;
        }
        ++prefix;
    }
    removed.erase(0, prefix);
    inserted.erase(0, prefix);
}

PatchedRows applyPatch(TextList& lines, int row, int col, std::string_view removed,
                       std::string_view inserted) {
    if (col == 0 && endsRows(removed) && endsRows(inserted))
        return replaceRows(lines, row, removed, inserted);
    if (removed.find(rowEnd) == std::string_view::npos &&
        inserted.find(rowEnd) == std::string_view::npos)
        return replaceInLine(lines, row, col, removed, inserted);
    return replaceAcross(lines, row, col, removed, inserted);
}
