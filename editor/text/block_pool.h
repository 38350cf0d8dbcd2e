#pragma once
// The small blocks of the text storage: every line's node and every short line buffer. A text of
// millions of short lines would spend more on the general heap's per-block overhead than on the
// text itself; here a block costs its size rounded up to 8 bytes, a packed one exactly its size.
// Blocks of one size share a 64 KiB page, and a page that empties gives its memory back to the
// system.
// Each thread takes its blocks from one pool: the shared one, or an arena of its own while it
// builds lines for another thread (a parallel load); the arena's blocks pass to the shared pool
// when it is adopted, and from then on are like any other.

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
// Blocks handed out by the calling thread's pool and not yet given back.
std::size_t liveBlocks() noexcept;

// Memory to give back to the system, gathered so that neighbouring pages that empty one after
// the other go back in one call. The range never outlives its segment, whose place another
// mapping may take.
struct GiveBack {
    char* begin = nullptr;
    char* end = nullptr;
    void add(char* from, char* to) noexcept;
    void flush() noexcept;
    void forget(const void* segment) noexcept;
};

// Gives back many blocks, as release would one by one; but a page that they empty whole goes
// back without a touch of its blocks, and neighbouring pages that empty go back together: for
// a whole text that goes at once. Everything is given back when it is destroyed at the latest.
class Releaser {
public:
    Releaser();
    ~Releaser();
    Releaser(const Releaser&) = delete;
    Releaser& operator=(const Releaser&) = delete;

    void release(void* block, std::size_t size) noexcept;

private:
    void flushPacked() noexcept;
    void flushPage() noexcept;

    static constexpr std::size_t maxRun = 2048; // blocks of one page held back at a time
    void* packed_ = nullptr;                    // the packed segment of the blocks held back
    std::size_t packedCount_ = 0;
    void* page_ = nullptr; // the page of the blocks in run_
    std::size_t size_ = 0;
    std::size_t pageCount_ = 0;
    void* run_[maxRun];
    GiveBack giveBack_;
};

struct Pool;

// A pool for one thread that builds lines which another thread takes over.
class Arena {
public:
    Arena();
    // Adopted by the destroying thread's pool, if not adopted before.
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

private:
    friend void use(Arena*) noexcept;
    friend void adopt(Arena&) noexcept;
    Pool* pool_;
};

// From now on the calling thread's blocks come from arena, or again from the shared pool when
// it is null. Only one thread may use an arena, and blocks go back to the pool that gave them
// until the arena is adopted.
void use(Arena* arena) noexcept;
// The calling thread's pool takes over every block the arena handed out and its room; the
// arena is empty and reusable afterwards. The arena's thread must be done with it.
void adopt(Arena& arena) noexcept;

} // namespace blockpool
