#pragma once
// Whole pages straight from the system, outside the heap, for the text storage's own
// allocators: their memory goes back to the system the moment they let go of it.

#include <cstddef>

// Maps bytes (a multiple of the page size) of private, zeroed, read-write pages; nullptr when
// the system has none to give.
void* mapPages(std::size_t bytes) noexcept;
// Gives mapped pages back; any part of a mapping may go back on its own.
void unmapPages(void* start, std::size_t bytes) noexcept;
// Keeps the pages mapped but lets the system take their memory back: they read as zeros next.
void discardPages(void* start, std::size_t bytes) noexcept;
