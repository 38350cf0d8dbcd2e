#pragma once
// The small blocks of the text storage: every line's node and every short line buffer. A text of
// millions of short lines would spend more on the general heap's per-block overhead than on the
// text itself; here a block costs its size rounded up to 8 bytes, a packed one exactly its size.
// Blocks of one size share a 64 KiB page, and a page that empties gives its memory back to the
// system.
// One thread only, like the rest of the text storage.

#include <cstddef>

namespace blockpool {

// The largest block served; larger ones are the caller's to take from the heap.
inline constexpr std::size_t maxBlockSize = 256;

// A block of size bytes (1 to maxBlockSize), aligned to 8. Raises std::bad_alloc.
void* allocate(std::size_t size);
// A block of exactly size bytes (1 to maxBlockSize), unaligned, right after the one handed out
// before it: for the lines of a file, which arrive in a row and mostly stay. Its memory is
// never reused for another block; it goes back to the system once every block that shares
// its segment is given back. Raises std::bad_alloc.
void* allocatePacked(std::size_t size);
// Gives back a block from allocate or allocatePacked, with the size it was asked for.
void release(void* block, std::size_t size) noexcept;
// Blocks handed out and not yet given back.
std::size_t liveBlocks() noexcept;

} // namespace blockpool
