#pragma once
// Raised by value when a check of the line list fails. The checks guard invariants that every
// caller keeps, so nothing catches it.

class L2ListException {
public:
    explicit constexpr L2ListException(const char* message_) : message(message_) {}

    const char* message; // which operation failed and why, a constant text
};
