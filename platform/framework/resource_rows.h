#pragma once
// Resource tables made of other tables at compile time: a program takes the framework's standard
// rows, puts its own texts into them where it has others and adds its own rows, and still hands
// the framework one constant table of each kind.

#include <array>
#include <cstddef>
#include <stdexcept>

#include "platform/framework/resources.h"

namespace afx {

// The rows of first, then those of second.
template <class Row, std::size_t N, std::size_t M>
constexpr std::array<Row, N + M> joinedRows(const Row (&first)[N], const Row (&second)[M]) {
    std::array<Row, N + M> rows{};
    for (std::size_t i = 0; i < N; ++i)
        rows[i] = first[i];
    for (std::size_t i = 0; i < M; ++i)
        rows[N + i] = second[i];
    return rows;
}

// The menu's rows, each item whose id texts names with that text instead of its own. A text for
// an id the menu does not have is an error at compile time.
template <std::size_t N, std::size_t M>
constexpr std::array<MenuItemResource, N> withTexts(const MenuItemResource (&menu)[N],
                                                    const StringResource (&texts)[M]) {
    std::array<MenuItemResource, N> rows{};
    for (std::size_t i = 0; i < N; ++i)
        rows[i] = menu[i];
    for (const StringResource& text : texts) {
        bool found = false;
        for (MenuItemResource& row : rows)
            if (row.kind == MenuRow::Item && row.id == text.id) {
                row.text = text.text;
                found = true;
            }
        if (!found) throw std::logic_error("a text for an item the menu does not have");
    }
    return rows;
}

// The menu's rows with items put right after the item of id. An id the menu does not have is an
// error at compile time.
template <std::size_t N, std::size_t M>
constexpr std::array<MenuItemResource, N + M>
withItemsAfter(const std::array<MenuItemResource, N>& menu, UINT id,
               const MenuItemResource (&items)[M]) {
    std::array<MenuItemResource, N + M> rows{};
    std::size_t at = 0;
    bool found = false;
    for (const MenuItemResource& row : menu) {
        rows[at++] = row;
        if (found || row.kind != MenuRow::Item || row.id != id) continue;
        found = true;
        for (const MenuItemResource& item : items)
            rows[at++] = item;
    }
    if (!found) throw std::logic_error("items after an item the menu does not have");
    return rows;
}

} // namespace afx
