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

// The menu's rows with rows put in after the item whose id is after. An id the menu does not
// have is an error at compile time.
template <std::size_t N, std::size_t M>
constexpr std::array<MenuItemResource, N + M>
withRowsAfter(const std::array<MenuItemResource, N>& menu, UINT after,
              const MenuItemResource (&added)[M]) {
    std::array<MenuItemResource, N + M> rows{};
    std::size_t out = 0;
    bool found = false;
    for (std::size_t i = 0; i < N; ++i) {
        rows[out++] = menu[i];
        if (!found && menu[i].kind == MenuRow::Item && menu[i].id == after) {
            found = true;
            for (std::size_t k = 0; k < M; ++k)
                rows[out++] = added[k];
        }
    }
    if (!found) throw std::logic_error("rows after an item the menu does not have");
    return rows;
}

} // namespace afx
