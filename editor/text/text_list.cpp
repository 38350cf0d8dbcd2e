#include "editor/text/text_list.h"

#include "editor/text/l2_list_exception.h"

#include <algorithm>
#include <utility>

TextList::TextList() : current(&header) {
    header.next = &header;
    header.prev = &header;
}

TextList::~TextList() {
    clear();
}

void TextList::clear() {
    // Every line is removed and destroyed, as removeAfter would one by one, but all at once:
    // when its arenas hold just its lines, by giving them back without a look at the lines.
    const bool whole = storageIsTheText();
    L2ListHeader* first = header.next;
    header.next = header.prev = current = &header;
    count = currentIndex = 0;
    firstCutLine = -1;
    ctrlZLine = -1;
    firstTabLine = -1;
    endsMet = 0;
    if (whole) {
        for (auto& arena : storage_)
            arena->dropAll();
    } else {
        TextLine::destroyAll(first, &header);
    }
    storage_.clear();
}

bool TextList::storageIsTheText() const noexcept {
    // Every block of its arenas belongs to one of its lines: only plain lines are made in them
    // (by the readers and newLine), lines move between lists only with their arenas (swap, and
    // the readers' append), and a line's buffer is taken where its node lies. So when the
    // arenas hold as many nodes as it has lines, they hold every line's node, and with no
    // buffer on the heap nothing else needs a look.
    if (storage_.empty()) return false;
    std::size_t nodes = 0;
    for (const auto& arena : storage_) {
        if (arena->heapBuffers() != 0) return false;
        nodes += arena->nodes();
    }
    return nodes == std::size_t(count);
}

TextLine* TextList::newLine() {
    if (storage_.empty()) storage_.push_back(std::make_unique<blockpool::Arena>());
    blockpool::Using own(storage_.back().get());
    return new TextLine;
}

void TextList::keep(std::unique_ptr<blockpool::Arena> arena) {
    storage_.push_back(std::move(arena));
}

void TextList::appendLinesOf(TextList& from) {
    if (firstCutLine < 0 && from.firstCutLine >= 0) firstCutLine = count + from.firstCutLine;
    from.firstCutLine = -1;
    if (ctrlZLine < 0 && from.ctrlZLine >= 0) ctrlZLine = count + from.ctrlZLine;
    from.ctrlZLine = -1;
    if (firstTabLine < 0 && from.firstTabLine >= 0) firstTabLine = count + from.firstTabLine;
    from.firstTabLine = -1;
    endsMet |= std::exchange(from.endsMet, std::uint8_t(0));
    insertLinesOf(from);
}

void TextList::insertLinesOf(TextList& from) {
    // The one step that may raise.
    const std::size_t arenas = storage_.size() + from.storage_.size();
    if (arenas > storage_.capacity()) storage_.reserve(std::max(arenas, 2 * storage_.capacity()));
    for (auto& arena : from.storage_)
        storage_.push_back(std::move(arena));
    from.storage_.clear();
    if (from.count == 0) return;
    L2ListHeader* first = from.header.next;
    L2ListHeader* last = from.header.prev;
    L2ListHeader* before = current->prev;
    before->next = first;
    first->prev = before;
    last->next = current;
    current->prev = last;
    count += from.count;
    currentIndex += from.count;
    from.header.next = from.header.prev = from.current = &from.header;
    from.count = from.currentIndex = 0;
}

int TextList::moveTo(int target) {
    // The cursor stops at the first line and at the end position, so the target is one of
    // the positions 0..count; the walk starts from whichever of the cursor, the first line and
    // the end is nearest to it. After a load the cursor is at the end, and the view's first
    // move to row 0 then costs one step, not one per line of the text.
    target = std::clamp(target, 0, count);
    int fromCursor = target > currentIndex ? target - currentIndex : currentIndex - target;
    if (target < fromCursor) {
        current = header.next;
        currentIndex = 0;
    } else if (count - target < fromCursor) {
        current = &header;
        currentIndex = count;
    }
    // Each step is checked before it is taken, so the checks of the steps never fail here.
    int distance = target - currentIndex;
    while (distance < 0 && current->prev != &header) {
        moveBack();
        ++distance;
    }
    while (distance > 0 && current != &header) {
        moveForward();
        --distance;
    }
    return currentIndex;
}

void TextList::moveForward() {
    if (current == &header) throw L2ListException("moveForward: End of list");
    current = current->next;
    ++currentIndex;
}

void TextList::moveBack() {
    if (current->prev == &header) throw L2ListException("moveBack: Beginning of list");
    current = current->prev;
    --currentIndex;
}

void TextList::removeAfter() {
    if (current == &header) throw L2ListException("removeAfter: End of list");
    L2ListHeader* old = current;
    current = old->next;
    old->prev->next = old->next;
    old->next->prev = old->prev;
    delete old;
    --count;
}

void TextList::swap(TextList& other) {
    // The sentinels stay where they are; only the rings hanging off them change owners.
    auto relink = [](TextList& list, L2ListHeader* first, L2ListHeader* last) {
        if (!first) {
            list.header.next = list.header.prev = &list.header;
            return;
        }
        list.header.next = first;
        list.header.prev = last;
        first->prev = &list.header;
        last->next = &list.header;
    };
    auto ring = [](TextList& list) {
        return list.count == 0 ? std::pair<L2ListHeader*, L2ListHeader*>{nullptr, nullptr}
                               : std::pair{list.header.next, list.header.prev};
    };
    auto mine = ring(*this);
    auto theirs = ring(other);
    bool myCursorAtEnd = current == &header;
    bool theirCursorAtEnd = other.current == &other.header;
    L2ListHeader* myCurrent = current;
    L2ListHeader* theirCurrent = other.current;
    relink(*this, theirs.first, theirs.second);
    relink(other, mine.first, mine.second);
    current = theirCursorAtEnd ? &header : theirCurrent;
    other.current = myCursorAtEnd ? &other.header : myCurrent;
    std::swap(count, other.count);
    std::swap(currentIndex, other.currentIndex);
    std::swap(tabSize, other.tabSize);
    std::swap(firstCutLine, other.firstCutLine);
    std::swap(ctrlZLine, other.ctrlZLine);
    std::swap(firstTabLine, other.firstTabLine);
    std::swap(endsMet, other.endsMet);
    storage_.swap(other.storage_);
}
