#pragma once
// The small blocks of the text storage: every line's node and every short line buffer. A text of
// millions of short lines would spend more on the general heap's per-block overhead than on the
// text itself; here a block costs its size rounded up to 8 bytes, a packed one exactly its size.
// Blocks of one size share a 64 KiB page, and a page that empties gives its memory back to the
// system.
// Each thread takes its blocks from one pool: the shared one, or an arena while it builds a
// text's lines. A block always goes back to the pool that gave it, from whichever thread. A
// text keeps the arenas its lines were built in (with the blocks later edits add to them), so
// that when the text goes, and no block of those arenas is held by anything else, the arenas
// go back to the system whole, without a look at the blocks they held.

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
// Gives back a block from allocate or allocatePacked, with the size it was asked for, to the
// pool that handed it out.
void release(void* block, std::size_t size) noexcept;
// Blocks handed out by every pool and not yet given back.
std::size_t liveBlocks() noexcept;

// What a text's lines tell the pool that holds their nodes, so that it knows when it holds
// nothing but whole lines: a line's node taken or given back (node is a block of a pool), and a
// line's buffer from the general heap taken or given back (a line that is no block of a pool
// tells nothing).
void countNode(const void* node, int change) noexcept;
void countHeapBuffer(const void* line, int change) noexcept;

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
    // A line's node: released, and counted off its pool.
    void releaseNode(void* node, std::size_t size) noexcept;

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

// A pool of its own, for the lines of one text: one per thread that builds them. Only one
// thread at a time may take blocks from it.
class Arena {
public:
    Arena();
    // Its memory goes back to the system; a pool that still has blocks handed out stays, for
    // them to come back to.
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Nodes of lines among its blocks, and lines with their node here whose buffer is from the
    // general heap.
    std::size_t nodes() const noexcept;
    std::size_t heapBuffers() const noexcept;
    // Gives every block it handed out back at once, with all of its memory: only when every one
    // of them belongs to lines that are gone, as a whole text's do.
    void dropAll() noexcept;

private:
    friend class Using;
    Pool* pool_;
};

// While it lives, the calling thread's blocks come from arena (from the shared pool when it is
// null); then again from the pool before.
class Using {
public:
    explicit Using(Arena* arena) noexcept;
    ~Using();
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    Pool* previous_;
};

// While it lives, the calling thread's blocks come from the pool that holds neighbour, when it
// is a block of one: a line's buffer then lies in the same pool as its node.
class Near {
public:
    explicit Near(const void* neighbour) noexcept;
    ~Near();
    Near(const Near&) = delete;
    Near& operator=(const Near&) = delete;

private:
    Pool* previous_;
};

} // namespace blockpool
