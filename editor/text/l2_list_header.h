#pragma once
// An L2ListHeader is the link part of a doubly linked list element: of every line and of the
// list's own sentinel.

class L2ListHeader {
public:
    // Virtual so that a list can destroy its nodes through header pointers.
    virtual ~L2ListHeader() = default;

    L2ListHeader* next = nullptr; // null while not linked
    L2ListHeader* prev = nullptr;
};
