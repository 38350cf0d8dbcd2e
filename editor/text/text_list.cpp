#include "editor/text/text_list.h"

#include "editor/text/l2_list_exception.h"

TextList::TextList() : current(&header) {
    header.next = &header;
    header.prev = &header;
}

TextList::~TextList() {
    clear();
}

void TextList::clear() {
    current = header.next;
    currentIndex = 0;
    while (current != &header)
        removeAfter();
}

int TextList::moveTo(int target) {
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
