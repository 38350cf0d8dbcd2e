#include "editor/text/block_pool.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define QUILL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_ASAN 1
#endif
#endif
#ifdef QUILL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace blockpool {
namespace {

constexpr std::size_t granule = 8;
constexpr std::size_t classCount = maxBlockSize / granule;
constexpr std::size_t pageSize = 64 * 1024;
// Pages are taken from the system in segments of 2 MiB, aligned to their size: a block finds
// its page's record by masking its address, and a segment can be one huge page, which makes
// filling a large text much cheaper in page faults.
constexpr std::size_t segmentSize = 2 * 1024 * 1024;
constexpr std::size_t pagesPerSegment = segmentSize / pageSize;
// The first 4 KiB of a segment hold the records of its pages, so that a page's record
// survives when the page's memory goes back to the system.
constexpr std::size_t recordsSize = 4096;

// Blocks that are not handed out are poisoned, so a sanitizer build catches stray accesses.
void poison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef QUILL_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
void unpoison([[maybe_unused]] void* p, [[maybe_unused]] std::size_t n) {
#ifdef QUILL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}

struct Page {
    Page* next; // in its class's pages with room, or in the pool's free pages
    Page* prev;
    void* freeBlocks; // given back, linked through their first word
    char* fresh;      // blocks from here on were never handed out
    char* begin;
    char* end;
    std::uint32_t blockSize;
    std::uint32_t live;
    bool hasRoom; // linked into its class's pages with room
    bool isFree;  // linked into the pool's free pages
};

struct Segment {
    Page pages[pagesPerSegment];
    std::uint32_t carved = 0; // pages handed out at least once
    std::uint32_t inUse = 0;  // pages serving a size class
};
static_assert(sizeof(Segment) <= recordsSize);

struct Pool {
    Page* withRoom[classCount] = {};
    Page* freePages = nullptr; // emptied, their memory given back
    Segment* newest = nullptr; // the one whose pages are carved next
    std::size_t segments = 0;  // mapped now
    std::size_t live = 0;
};

constinit Pool pool;

Segment* segmentOf(const void* address) {
    return reinterpret_cast<Segment*>(reinterpret_cast<std::uintptr_t>(address) &
                                      ~(segmentSize - 1));
}

Page* pageOf(void* block) {
    auto offset = reinterpret_cast<std::uintptr_t>(block) & (segmentSize - 1);
    return &segmentOf(block)->pages[offset / pageSize];
}

Segment* mapSegment() {
    // Map twice the size and keep the aligned middle.
    void* raw =
        mmap(nullptr, 2 * segmentSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    auto aligned = (start + segmentSize - 1) & ~(segmentSize - 1);
    if (aligned > start) munmap(raw, aligned - start);
    auto tail = start + 2 * segmentSize - (aligned + segmentSize);
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + segmentSize), tail);
    // The first segment stays in small pages: a short text then costs only the pages it
    // touches, not a whole zeroed huge page. Huge pages pay off once the text fills segments.
    if (pool.segments++ > 0) madvise(reinterpret_cast<void*>(aligned), segmentSize, MADV_HUGEPAGE);
    return new (reinterpret_cast<void*>(aligned)) Segment();
}

void linkFree(Page* page) {
    page->prev = nullptr;
    page->next = pool.freePages;
    if (page->next) page->next->prev = page;
    pool.freePages = page;
    page->isFree = true;
}

void unlinkFree(Page* page) {
    if (page->prev)
        page->prev->next = page->next;
    else
        pool.freePages = page->next;
    if (page->next) page->next->prev = page->prev;
    page->isFree = false;
}

Page* takePage() {
    Page* page = pool.freePages;
    if (page) {
        unlinkFree(page);
    } else {
        if (!pool.newest || pool.newest->carved == pagesPerSegment) pool.newest = mapSegment();
        std::size_t index = pool.newest->carved++;
        page = &pool.newest->pages[index];
        char* base = reinterpret_cast<char*>(pool.newest) + index * pageSize;
        page->begin = index == 0 ? base + recordsSize : base;
        page->end = base + pageSize;
    }
    ++segmentOf(page)->inUse;
    return page;
}

// An emptied page gives its memory back; a segment whose pages are all empty goes back whole,
// so that the next one mapped can again be a huge page.
[[gnu::noinline, gnu::cold]] void retirePage(Page* page) {
    Segment* segment = segmentOf(page);
    if (--segment->inUse > 0) {
        madvise(page->begin, std::size_t(page->end - page->begin), MADV_DONTNEED);
        linkFree(page);
        return;
    }
    for (std::uint32_t i = 0; i < segment->carved; ++i)
        if (segment->pages[i].isFree) unlinkFree(&segment->pages[i]);
    if (segment == pool.newest) pool.newest = nullptr;
    unpoison(segment, segmentSize); // whoever maps this range next starts clean
    munmap(segment, segmentSize);
    --pool.segments;
}

[[gnu::noinline]] void linkWithRoom(Page* page, std::size_t sizeClass) {
    page->prev = nullptr;
    page->next = pool.withRoom[sizeClass];
    if (page->next) page->next->prev = page;
    pool.withRoom[sizeClass] = page;
    page->hasRoom = true;
}

[[gnu::noinline]] void unlinkWithRoom(Page* page, std::size_t sizeClass) {
    if (page->prev)
        page->prev->next = page->next;
    else
        pool.withRoom[sizeClass] = page->next;
    if (page->next) page->next->prev = page->prev;
    page->hasRoom = false;
}

// Out of the way of the common path, which then needs no registers saved.
[[gnu::noinline, gnu::cold]] Page* openPage(std::size_t sizeClass) {
    Page* page = takePage();
    page->blockSize = std::uint32_t((sizeClass + 1) * granule);
    page->freeBlocks = nullptr;
    page->fresh = page->begin;
    page->live = 0;
    poison(page->begin, std::size_t(page->end - page->begin));
    linkWithRoom(page, sizeClass);
    return page;
}

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / granule;
}

} // namespace

void* allocate(std::size_t size) {
    std::size_t sizeClass = classOf(size);
    Page* page = pool.withRoom[sizeClass];
    if (!page) page = openPage(sizeClass);
    void* block;
    if (page->freeBlocks) {
        block = page->freeBlocks;
        unpoison(block, sizeof(void*));
        page->freeBlocks = *static_cast<void**>(block);
        poison(block, sizeof(void*));
    } else {
        block = page->fresh;
        page->fresh += page->blockSize;
    }
    ++page->live;
    ++pool.live;
    if (!page->freeBlocks && std::size_t(page->end - page->fresh) < page->blockSize)
        unlinkWithRoom(page, sizeClass);
    unpoison(block, size);
    return block;
}

void release(void* block, std::size_t size) noexcept {
    std::size_t sizeClass = classOf(size);
    Page* page = pageOf(block);
    poison(block, page->blockSize);
    unpoison(block, sizeof(void*));
    *static_cast<void**>(block) = page->freeBlocks;
    poison(block, sizeof(void*));
    page->freeBlocks = block;
    --page->live;
    --pool.live;
    if (!page->hasRoom) linkWithRoom(page, sizeClass);
    // An empty page goes back unless it is its class's only page with room: a line that is
    // edited back and forth must not map and unmap a page at every keystroke.
    if (page->live == 0 && (pool.withRoom[sizeClass] != page || page->next)) {
        unlinkWithRoom(page, sizeClass);
        retirePage(page);
    }
}

std::size_t liveBlocks() noexcept {
    return pool.live;
}

} // namespace blockpool
