#include "editor/text/block_pool.h"

#include "platform/base/pages.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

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
// its page's record, and a packed block its segment's, by masking its address. Segments stay in
// small pages: a huge page can stall its first touch for a long while (the kernel compacts
// memory to find one), which made loading a big text several times slower at random.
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

// What a segment serves and whose it is, at the start of each kind's record so that a block's
// segment tells. A pool's segments are linked, so that it can give them all back at once.
enum class Kind : std::uint32_t { pages, packed };

struct SegmentHead {
    Kind kind;
    Pool* owner;
    SegmentHead* next = nullptr;
    SegmentHead* prev = nullptr;
};

struct Segment {
    SegmentHead head;
    Page pages[pagesPerSegment];
    std::uint32_t carved = 0; // pages handed out at least once
    std::uint32_t inUse = 0;  // pages serving a size class
};
static_assert(sizeof(Segment) <= recordsSize);

// A segment of packed blocks: handed out one after the other from fresh on, never reused.
struct PackedSegment {
    SegmentHead head;
    std::uint32_t live = 0;
    char* fresh;
    char* begin() { return reinterpret_cast<char*>(this) + packedRecordSize; }
    char* end() { return reinterpret_cast<char*>(this) + segmentSize; }
    static constexpr std::size_t packedRecordSize = 64;
};
static_assert(sizeof(PackedSegment) <= PackedSegment::packedRecordSize);

} // namespace

struct Pool {
    Page* withRoom[classCount] = {};
    Page* freePages = nullptr;        // emptied, their memory given back
    Segment* newest = nullptr;        // the one whose pages are carved next
    PackedSegment* packing = nullptr; // the one packed blocks come from next
    SegmentHead* segments = nullptr;  // every segment it holds
    std::size_t live = 0;
    std::size_t nodes = 0;       // of the live blocks, nodes of lines
    std::size_t heapBuffers = 0; // lines with their node here and their buffer on the heap
    Pool* nextPool = nullptr;    // among the arenas
    Pool* prevPool = nullptr;
};

namespace {

constinit Pool shared;
// The pool of the calling thread: the shared one, unless the thread builds lines in an arena.
constinit thread_local Pool* active = &shared;

// The arenas, for liveBlocks.
std::mutex arenasMutex;
Pool* arenas = nullptr;

// One bit for every segment-sized stretch of the address space: whether a segment of a pool
// lies there, so that any address can tell whether it is a block of a pool. Only the words of
// stretches ever used take memory. The system maps nothing above 48 bits unless asked to.
constexpr int addressBits = 48;
constexpr std::size_t stretches = std::size_t(1) << (addressBits - 21);
static_assert(segmentSize == std::size_t(1) << 21);
// Plain words, zero from the start without any code run: read and written atomically.
alignas(std::atomic_ref<std::uint64_t>::required_alignment) std::uint64_t
    mappedSegments[stretches / 64];

bool inMap(const void* address) {
    return (reinterpret_cast<std::uintptr_t>(address) >> 21) < stretches;
}

void markSegment(const void* segment, bool mapped) {
    const std::size_t n = reinterpret_cast<std::uintptr_t>(segment) >> 21;
    const std::uint64_t bit = std::uint64_t(1) << (n % 64);
    std::atomic_ref word(mappedSegments[n / 64]);
    if (mapped)
        word.fetch_or(bit, std::memory_order_relaxed);
    else
        word.fetch_and(~bit, std::memory_order_relaxed);
}

bool inSomePool(const void* address) {
    const std::size_t n = reinterpret_cast<std::uintptr_t>(address) >> 21;
    return inMap(address) &&
           (std::atomic_ref(mappedSegments[n / 64]).load(std::memory_order_relaxed) >> (n % 64) &
            1) != 0;
}

Segment* segmentOf(const void* address) {
    return reinterpret_cast<Segment*>(reinterpret_cast<std::uintptr_t>(address) &
                                      ~(segmentSize - 1));
}

SegmentHead* headOf(const void* address) {
    return reinterpret_cast<SegmentHead*>(segmentOf(address));
}

Pool& ownerOf(const void* block) {
    return *headOf(block)->owner;
}

Page* pageOf(void* block) {
    auto offset = reinterpret_cast<std::uintptr_t>(block) & (segmentSize - 1);
    return &segmentOf(block)->pages[offset / pageSize];
}

Kind kindOf(const void* block) {
    return headOf(block)->kind;
}

void* mapAligned() {
    // Map twice the size and keep the aligned middle.
    void* raw = mapPages(2 * segmentSize);
    if (!raw) throw std::bad_alloc();
    auto start = reinterpret_cast<std::uintptr_t>(raw);
    auto aligned = (start + segmentSize - 1) & ~(segmentSize - 1);
    if (aligned > start) unmapPages(raw, aligned - start);
    auto tail = start + 2 * segmentSize - (aligned + segmentSize);
    if (tail > 0) unmapPages(reinterpret_cast<void*>(aligned + segmentSize), tail);
    return reinterpret_cast<void*>(aligned);
}

// A new segment of the pool, with its record at its start.
template <class Record> Record* mapSegment(Pool& pool, Kind kind) {
    void* memory = mapAligned();
    if (!inMap(memory)) {
        // Its blocks could not tell their pool: a line's buffer would not follow its node.
        unmapPages(memory, segmentSize);
        throw std::bad_alloc();
    }
    auto* record = new (memory) Record();
    SegmentHead& head = record->head;
    head.kind = kind;
    head.owner = &pool;
    head.next = pool.segments;
    if (head.next) head.next->prev = &head;
    pool.segments = &head;
    markSegment(memory, true);
    return record;
}

void unmapSegment(Pool& pool, void* segment) {
    SegmentHead& head = *static_cast<SegmentHead*>(segment);
    if (head.prev)
        head.prev->next = head.next;
    else
        pool.segments = head.next;
    if (head.next) head.next->prev = head.prev;
    markSegment(segment, false);
    unpoison(segment, segmentSize); // whoever maps this range next starts clean
    unmapPages(segment, segmentSize);
}

void linkFree(Pool& pool, Page* page) {
    page->prev = nullptr;
    page->next = pool.freePages;
    if (page->next) page->next->prev = page;
    pool.freePages = page;
    page->isFree = true;
}

void unlinkFree(Pool& pool, Page* page) {
    if (page->prev)
        page->prev->next = page->next;
    else
        pool.freePages = page->next;
    if (page->next) page->next->prev = page->prev;
    page->isFree = false;
}

Page* takePage(Pool& pool) {
    Page* page = pool.freePages;
    if (page) {
        unlinkFree(pool, page);
    } else {
        if (!pool.newest || pool.newest->carved == pagesPerSegment)
            pool.newest = mapSegment<Segment>(pool, Kind::pages);
        std::size_t index = pool.newest->carved++;
        page = &pool.newest->pages[index];
        char* base = reinterpret_cast<char*>(pool.newest) + index * pageSize;
        page->begin = index == 0 ? base + recordsSize : base;
        page->end = base + pageSize;
    }
    ++segmentOf(page)->inUse;
    return page;
}

// An emptied page gives its memory back (now, or with later ones when deferred); a segment
// whose pages are all empty goes back whole, so that a text that is gone leaves no mapping
// behind.
[[gnu::noinline, gnu::cold]] void retirePage(Pool& pool, Page* page, GiveBack* deferred = nullptr) {
    Segment* segment = segmentOf(page);
    if (--segment->inUse > 0) {
        if (deferred)
            deferred->add(page->begin, page->end);
        else
            discardPages(page->begin, std::size_t(page->end - page->begin));
        linkFree(pool, page);
        return;
    }
    for (std::uint32_t i = 0; i < segment->carved; ++i)
        if (segment->pages[i].isFree) unlinkFree(pool, &segment->pages[i]);
    if (segment == pool.newest) pool.newest = nullptr;
    if (deferred) deferred->forget(segment);
    unmapSegment(pool, segment);
}

[[gnu::noinline, gnu::cold]] PackedSegment* openPackedSegment(Pool& pool) {
    auto* segment = mapSegment<PackedSegment>(pool, Kind::packed);
    segment->fresh = segment->begin();
    poison(segment->begin(), std::size_t(segment->end() - segment->begin()));
    // The one it replaces stays while any of its blocks is still handed out.
    if (pool.packing && pool.packing->live == 0) unmapSegment(pool, pool.packing);
    pool.packing = segment;
    return segment;
}

// A packed segment none of whose blocks is handed out any more.
void packedEmptied(Pool& pool, PackedSegment* segment, GiveBack* deferred = nullptr) {
    if (segment != pool.packing) {
        if (deferred) deferred->forget(segment);
        unmapSegment(pool, segment);
        return;
    }
    // The segment being filled starts again from its beginning and gives back what it held.
    char* used = reinterpret_cast<char*>(
        (reinterpret_cast<std::uintptr_t>(segment->begin()) + 4095) & ~std::uintptr_t(4095));
    if (segment->fresh > used) discardPages(used, std::size_t(segment->fresh - used));
    segment->fresh = segment->begin();
}

[[gnu::noinline]] void releasePacked(Pool& pool, void* block, std::size_t size) noexcept {
    auto* segment = reinterpret_cast<PackedSegment*>(segmentOf(block));
    poison(block, size);
    --pool.live;
    if (--segment->live == 0) packedEmptied(pool, segment);
}

[[gnu::noinline]] void linkWithRoom(Pool& pool, Page* page, std::size_t sizeClass) {
    page->prev = nullptr;
    page->next = pool.withRoom[sizeClass];
    if (page->next) page->next->prev = page;
    pool.withRoom[sizeClass] = page;
    page->hasRoom = true;
}

[[gnu::noinline]] void unlinkWithRoom(Pool& pool, Page* page, std::size_t sizeClass) {
    if (page->prev)
        page->prev->next = page->next;
    else
        pool.withRoom[sizeClass] = page->next;
    if (page->next) page->next->prev = page->prev;
    page->hasRoom = false;
}

// Out of the way of the common path, which then needs no registers saved.
[[gnu::noinline, gnu::cold]] Page* openPage(Pool& pool, std::size_t sizeClass) {
    Page* page = takePage(pool);
    page->blockSize = std::uint32_t((sizeClass + 1) * granule);
    page->freeBlocks = nullptr;
    page->fresh = page->begin;
    page->live = 0;
    poison(page->begin, std::size_t(page->end - page->begin));
    linkWithRoom(pool, page, sizeClass);
    return page;
}

std::size_t classOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / granule;
}

} // namespace

void* allocate(std::size_t size) {
    Pool& pool = *active;
    std::size_t sizeClass = classOf(size);
    Page* page = pool.withRoom[sizeClass];
    if (!page) page = openPage(pool, sizeClass);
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
        unlinkWithRoom(pool, page, sizeClass);
    unpoison(block, size);
    return block;
}

void* allocatePacked(std::size_t size) {
    Pool& pool = *active;
    PackedSegment* segment = pool.packing;
    if (!segment || std::size_t(segment->end() - segment->fresh) < size)
        segment = openPackedSegment(pool);
    char* block = segment->fresh;
    segment->fresh += size;
    ++segment->live;
    ++pool.live;
    unpoison(block, size);
    return block;
}

void release(void* block, std::size_t size) noexcept {
    Pool& pool = ownerOf(block);
    if (kindOf(block) == Kind::packed) {
        releasePacked(pool, block, size);
        return;
    }
    std::size_t sizeClass = classOf(size);
    Page* page = pageOf(block);
    poison(block, page->blockSize);
    unpoison(block, sizeof(void*));
    *static_cast<void**>(block) = page->freeBlocks;
    poison(block, sizeof(void*));
    page->freeBlocks = block;
    --page->live;
    --pool.live;
    if (!page->hasRoom) linkWithRoom(pool, page, sizeClass);
    // An empty page goes back unless it is its class's only page with room: a line that is
    // edited back and forth must not map and unmap a page at every keystroke.
    if (page->live == 0 && (pool.withRoom[sizeClass] != page || page->next)) {
        unlinkWithRoom(pool, page, sizeClass);
        retirePage(pool, page);
    }
}

std::size_t liveBlocks() noexcept {
    std::lock_guard lock(arenasMutex);
    std::size_t live = shared.live;
    for (const Pool* pool = arenas; pool; pool = pool->nextPool)
        live += pool->live;
    return live;
}

void countNode(const void* node, int change) noexcept {
    ownerOf(node).nodes += std::size_t(std::ptrdiff_t(change));
}

void countHeapBuffer(const void* line, int change) noexcept {
    if (inSomePool(line)) ownerOf(line).heapBuffers += std::size_t(std::ptrdiff_t(change));
}

Arena::Arena() : pool_(new Pool) {
    std::lock_guard lock(arenasMutex);
    pool_->nextPool = arenas;
    if (arenas) arenas->prevPool = pool_;
    arenas = pool_;
}

Arena::~Arena() {
    if (pool_->live > 0) return; // blocks still handed out come back to it later
    dropAll();
    std::lock_guard lock(arenasMutex);
    if (pool_->prevPool)
        pool_->prevPool->nextPool = pool_->nextPool;
    else
        arenas = pool_->nextPool;
    if (pool_->nextPool) pool_->nextPool->prevPool = pool_->prevPool;
    delete pool_;
}

std::size_t Arena::nodes() const noexcept {
    return pool_->nodes;
}

std::size_t Arena::heapBuffers() const noexcept {
    return pool_->heapBuffers;
}

void Arena::dropAll() noexcept {
    Pool& pool = *pool_;
    // Neighbouring segments go back in one call.
    char* begin = nullptr;
    char* end = nullptr;
    for (SegmentHead* head = pool.segments; head;) {
        SegmentHead* next = head->next;
        auto* segment = reinterpret_cast<char*>(head);
        markSegment(segment, false);
        unpoison(segment, segmentSize);
        if (segment + segmentSize == begin) {
            begin = segment;
        } else if (segment == end) {
            end = segment + segmentSize;
        } else {
            if (begin) unmapPages(begin, std::size_t(end - begin));
            begin = segment;
            end = segment + segmentSize;
        }
        head = next;
    }
    if (begin) unmapPages(begin, std::size_t(end - begin));
    Pool* nextPool = pool.nextPool;
    Pool* prevPool = pool.prevPool;
    {
        std::lock_guard lock(arenasMutex); // liveBlocks reads the counts
        pool = Pool{};
        pool.nextPool = nextPool;
        pool.prevPool = prevPool;
    }
}

Using::Using(Arena* arena) noexcept : previous_(active) {
    active = arena ? arena->pool_ : &shared;
}

Using::~Using() {
    active = previous_;
}

Near::Near(const void* neighbour) noexcept : previous_(active) {
    if (inSomePool(neighbour)) active = &ownerOf(neighbour);
}

Near::~Near() {
    active = previous_;
}

void GiveBack::add(char* from, char* to) noexcept {
    if (from != end) flush();
    if (!begin) begin = from;
    end = to;
}

void GiveBack::flush() noexcept {
    if (begin) discardPages(begin, std::size_t(end - begin));
    begin = end = nullptr;
}

void GiveBack::forget(const void* segment) noexcept {
    if (begin && segmentOf(begin) == segment) begin = end = nullptr;
}

Releaser::Releaser() = default;

Releaser::~Releaser() {
    flushPacked();
    flushPage();
    giveBack_.flush();
}

void Releaser::release(void* block, std::size_t size) noexcept {
    if (kindOf(block) == Kind::packed) {
        void* segment = segmentOf(block);
        if (segment != packed_) {
            flushPacked();
            packed_ = segment;
        }
        poison(block, size);
        ++packedCount_;
        return;
    }
    void* page = pageOf(block);
    if (page != page_ || pageCount_ == maxRun) {
        flushPage();
        page_ = page;
        size_ = size;
    }
    run_[pageCount_++] = block;
}

void Releaser::releaseNode(void* node, std::size_t size) noexcept {
    --ownerOf(node).nodes;
    release(node, size);
}

void Releaser::flushPacked() noexcept {
    if (!packed_) return;
    auto* segment = static_cast<PackedSegment*>(packed_);
    Pool& pool = *segment->head.owner;
    pool.live -= packedCount_;
    segment->live -= std::uint32_t(packedCount_);
    if (segment->live == 0) packedEmptied(pool, segment, &giveBack_);
    packed_ = nullptr;
    packedCount_ = 0;
}

void Releaser::flushPage() noexcept {
    if (!page_) return;
    auto* page = static_cast<Page*>(page_);
    Pool& pool = ownerOf(page);
    const std::size_t sizeClass = classOf(size_);
    // release would link the page with room, then give it back unless it is then its class's
    // only page with room.
    const bool emptied = pageCount_ == page->live;
    const bool goes = page->hasRoom ? pool.withRoom[sizeClass] != page || page->next
                                    : pool.withRoom[sizeClass] != nullptr;
    if (emptied && goes) {
        // Its blocks need not be linked into its free list: the whole page goes.
        poison(page->begin, std::size_t(page->end - page->begin));
        page->live = 0;
        pool.live -= pageCount_;
        if (page->hasRoom) unlinkWithRoom(pool, page, sizeClass);
        retirePage(pool, page, &giveBack_);
    } else {
        for (std::size_t i = 0; i < pageCount_; ++i)
            blockpool::release(run_[i], size_);
    }
    page_ = nullptr;
    pageCount_ = 0;
}

} // namespace blockpool
