#include "editor/text/parallel_reader.h"

#include "editor/text/block_pool.h"
#include "platform/base/pages.h"
#include "platform/base/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

namespace textread {
namespace {

// The one-thread reader's requests: large, since the result does not depend on their size.
constexpr std::size_t pieceBytes = 64 * 1024;
// A block is a few hundred microseconds of one thread's work: long enough that handing it
// over costs little, short enough that the threads finish together and that the blocks in
// flight at the end of a load add little to its peak memory.
constexpr std::size_t defaultBlockBytes = 256 * 1024;
// More threads than this gain nothing (reading the input on one thread is the limit then) and
// would each cost their stack and heap on top of the text.
constexpr int mostThreads = 16;

// The progress runs outside the text's storage: whatever it makes is not the text's.
bool goOn(const ByteProgress& progress, std::int64_t done, std::int64_t total) {
    blockpool::Using outside(nullptr);
    return progress(done, total);
}

// An arena for lines built on this thread, which the text keeps from the start.
blockpool::Arena& newArenaOf(TextList& lines) {
    auto arena = std::make_unique<blockpool::Arena>();
    blockpool::Arena& own = *arena;
    lines.keep(std::move(arena));
    return own;
}

// Turns count bytes of the plan's code page into code page 1251 in place; the number of LFs
// before the first byte that has no character there, or -1 when every one has.
std::int64_t decodeCodePage(const ReadPlan& plan, char* bytes, std::size_t count) {
    if (!plan.codePage) return -1;
    const utf8::DecodeRun run = cyrillic::decode(*plan.codePage, bytes, count, bytes);
    if (run.stop != utf8::DecodeRun::doesNotFit) return -1;
    return std::int64_t(std::count(bytes, bytes + run.consumed, '\n'));
}

// Tells the plan the first line that did not fit: the line of the input's first byte given,
// and the LFs before it in what was given.
void noteUnfit(const ReadPlan& plan, std::int64_t firstLine, std::int64_t lineEnds) {
    if (lineEnds >= 0 && *plan.unfitLine < 0) *plan.unfitLine = firstLine + lineEnds;
}

void readOnOneThread(TextList& lines, LineReader::CtrlZ ctrlZ, const ByteSource& source,
                     const ByteProgress& progress, std::int64_t total, const ReadPlan& plan) {
    blockpool::Using own(&newArenaOf(lines));
    LineReader reader(lines, ctrlZ);
    auto piece = std::make_unique_for_overwrite<char[]>(pieceBytes);
    std::int64_t done = 0;
    std::int64_t lineEnds = 0; // before the piece
    while (std::size_t got = source(piece.get(), pieceBytes)) {
        if (plan.codePage) {
            const std::int64_t unfit = decodeCodePage(plan, piece.get(), got);
            if (unfit >= 0) {
                noteUnfit(plan, lineEnds, unfit);
                break;
            }
            lineEnds += std::int64_t(std::count(piece.get(), piece.get() + got, '\n'));
        }
        if (!reader.take(piece.get(), got)) break;
        done += std::int64_t(got);
        if (progress && !goOn(progress, done, total)) throw LoadCancelled{};
    }
    reader.finish();
}

// A block of the input and, once built, its lines.
struct Chunk {
    Chunk() = default;
    ~Chunk() {
        if (bytes) unmapPages(bytes, capacity);
    }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    char* bytes = nullptr;
    std::size_t capacity = 0;
    std::size_t size = 0; // the bytes to build: up to their last LF, or all of the last block
    bool last = false;    // the input ends with it
    // Its bytes go back to the system once built: they are not read into again.
    bool dropWhenBuilt = false;
    TextList lines;
    // The LFs before its first byte that has no character in code page 1251; -1: none.
    std::int64_t unfitAfter = -1;
    std::exception_ptr failure;
    bool built = false; // under the load's mutex
};

class ParallelLoad {
public:
    ParallelLoad(TextList& lines, LineReader::CtrlZ ctrlZ, std::size_t blockBytes, int threads,
                 const ReadPlan& plan);
    ~ParallelLoad();
    ParallelLoad(const ParallelLoad&) = delete;
    ParallelLoad& operator=(const ParallelLoad&) = delete;

    // False when no thread could be started: then nothing was read.
    bool started() const { return !threads_.empty(); }
    // size: the input's, when known (0 otherwise).
    void run(const ByteSource& source, std::int64_t size, const ByteProgress& progress,
             std::int64_t total);

private:
    void work(blockpool::Arena* arena);
    void build(Chunk& chunk);
    // Builds the chunk and tells the thread that links it.
    void buildAndMark(Chunk& chunk);
    // Reads into the chunk after its first from bytes, as far as the block goes or the input
    // ends (at its end, or at a byte 26 where that ends it); tells the progress.
    std::size_t readBlock(Chunk& chunk, std::size_t from);
    void mapBytes(Chunk& chunk);
    void dispatch(Chunk& chunk);
    // Links the built chunks that come next into the text; with wait, waits for one at least.
    void linkBuilt(bool wait);
    // Builds the chunk that waits longest for a thread here; false when none waits.
    bool buildOneHere();
    // Reads a line longer than a block, which starts the chunk's filled bytes, on this thread
    // after every chunk before it; leaves what follows its LF at the chunk's start.
    std::size_t readLongLine(Chunk& chunk, std::size_t filled);
    void inputEnded();
    void dropBytes(Chunk& chunk);
    void stop() noexcept;

    TextList& lines_;
    const LineReader::CtrlZ ctrlZ_;
    const ReadPlan& plan_;
    const std::size_t blockBytes_;
    const ByteSource* source_ = nullptr;
    const ByteProgress* progress_ = nullptr;
    std::int64_t total_ = 0;
    std::int64_t done_ = 0;
    bool over_ = false; // the input has ended

    // A ring of chunks by their order in the input: the chunk dispatched n-th is
    // chunks_[n % size] and is reused once it is linked.
    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::uint64_t dispatched_ = 0;
    std::uint64_t linked_ = 0;
    // The arenas the lines are built in, one a thread and one for this thread's: the text keeps
    // them, so that the lines of chunks left unlinked can go back to them at the end.
    blockpool::Arena* ownArena_ = nullptr;
    std::vector<std::thread> threads_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable chunkBuilt_;
    std::deque<Chunk*> queue_;
    bool stopping_ = false;
    std::atomic<bool> inputOver_ = false;
};

ParallelLoad::ParallelLoad(TextList& lines, LineReader::CtrlZ ctrlZ, std::size_t blockBytes,
                           int threads, const ReadPlan& plan)
    : lines_(lines), ctrlZ_(ctrlZ), plan_(plan), blockBytes_(blockBytes) {
    // Enough chunks that every thread has one and another waiting while the next is read and
    // the one before waits for its turn to be linked. The blocks in flight cost nothing at the
    // peak: the last ones go as soon as they are taken.
    chunks_.resize(2 * std::size_t(threads) + 2);
    for (auto& chunk : chunks_) {
        chunk = std::make_unique<Chunk>();
        chunk->lines.tabSize = lines.tabSize;
    }
    try {
        ownArena_ = &newArenaOf(lines);
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back(&ParallelLoad::work, this, &newArenaOf(lines));
    } catch (const std::system_error&) {
        // The threads started do the work.
    } catch (...) {
        stop();
        throw;
    }
}

ParallelLoad::~ParallelLoad() {
    stop();
}

void ParallelLoad::stop() noexcept {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (auto& thread : threads_)
        if (thread.joinable()) thread.join();
}

void ParallelLoad::work(blockpool::Arena* arena) {
    blockpool::Using own(arena);
    for (;;) {
        Chunk* chunk;
        {
            std::unique_lock lock(mutex_);
            workReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            chunk = queue_.front();
            queue_.pop_front();
        }
        buildAndMark(*chunk);
        chunkBuilt_.notify_one();
    }
}

void ParallelLoad::build(Chunk& chunk) {
    try {
        // Every chunk starts a line, so a reader of its own reads it as the whole input's
        // reader would. A byte 26 that ends the input is the last chunk's last byte.
        chunk.unfitAfter = decodeCodePage(plan_, chunk.bytes, chunk.size);
        LineReader reader(chunk.lines, ctrlZ_);
        // In pieces: at the input's end the bytes taken go back at once, so that the text
        // built from them and they are not held together.
        char* kept = chunk.bytes;
        for (std::size_t at = 0; at < chunk.size;) {
            const std::size_t piece = std::min(pieceBytes, chunk.size - at);
            reader.take(chunk.bytes + at, piece);
            at += piece;
            char* taken = chunk.bytes + (at & ~std::size_t(4095)); // whole pages
            if ((chunk.dropWhenBuilt || inputOver_) && taken > kept) {
                discardPages(kept, std::size_t(taken - kept));
                kept = taken;
            }
        }
        if (chunk.last) reader.finish();
    } catch (...) {
        chunk.failure = std::current_exception();
    }
}

bool ParallelLoad::buildOneHere() {
    Chunk* chunk;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        chunk = queue_.front();
        queue_.pop_front();
    }
    buildAndMark(*chunk);
    return true;
}

void ParallelLoad::buildAndMark(Chunk& chunk) {
    build(chunk);
    if (chunk.dropWhenBuilt || inputOver_) dropBytes(chunk);
    std::lock_guard lock(mutex_);
    chunk.built = true;
}

void ParallelLoad::dropBytes(Chunk& chunk) {
    if (chunk.bytes) discardPages(chunk.bytes, chunk.capacity);
}

void ParallelLoad::mapBytes(Chunk& chunk) {
    if (chunk.bytes) return;
    // Mapped, so that a block goes back to the system as soon as it is done.
    void* bytes = mapPages(blockBytes_);
    if (!bytes) throw std::bad_alloc();
    chunk.bytes = static_cast<char*>(bytes);
    chunk.capacity = blockBytes_;
}

std::size_t ParallelLoad::readBlock(Chunk& chunk, std::size_t from) {
    // In the one-thread reader's requests, each told to the progress as that reader tells it.
    std::size_t filled = from;
    while (filled < blockBytes_) {
        char* piece = chunk.bytes + filled;
        const std::size_t got = (*source_)(piece, std::min(pieceBytes, blockBytes_ - filled));
        if (got == 0) {
            inputEnded();
            break;
        }
        filled += got;
        if (ctrlZ_ == LineReader::CtrlZ::endsInput) {
            // The 26 stays in the block: its reader ends there and tells its line.
            if (const void* ctrlZ = std::memchr(piece, 26, got)) {
                inputEnded();
                return std::size_t(static_cast<const char*>(ctrlZ) - chunk.bytes) + 1;
            }
        }
        done_ += std::int64_t(got);
        if (*progress_ && !goOn(*progress_, done_, total_)) throw LoadCancelled{};
    }
    return filled;
}

void ParallelLoad::inputEnded() {
    if (over_) return;
    over_ = true;
    inputOver_ = true;
    // The chunks that are free now will not be filled again.
    for (std::uint64_t n = dispatched_ + 1; n < linked_ + chunks_.size(); ++n)
        dropBytes(*chunks_[n % chunks_.size()]);
}

void ParallelLoad::dispatch(Chunk& chunk) {
    {
        std::lock_guard lock(mutex_);
        chunk.built = false;
        chunk.failure = nullptr;
        queue_.push_back(&chunk);
    }
    ++dispatched_;
    workReady_.notify_one();
}

void ParallelLoad::linkBuilt(bool wait) {
    while (linked_ < dispatched_) {
        Chunk& chunk = *chunks_[linked_ % chunks_.size()];
        {
            std::unique_lock lock(mutex_);
            if (!chunk.built) {
                if (!wait) return;
                chunkBuilt_.wait(lock, [&chunk] { return chunk.built; });
            }
        }
        wait = false;
        // In the input's order: a failure is the one a single reader would have met first.
        if (chunk.failure) std::rethrow_exception(chunk.failure);
        if (plan_.codePage) noteUnfit(plan_, lines_.count, chunk.unfitAfter);
        if (std::int64_t(lines_.count) + chunk.lines.count > LineLimits{}.lines)
            throw std::length_error("too many lines");
        // Facts of a chunk join the text's here, in the input's order: its line k is the
        // text's line count (before the append) + k.
        lines_.appendLinesOf(chunk.lines);
        ++linked_;
        if (over_) dropBytes(chunk);
    }
}

std::size_t ParallelLoad::readLongLine(Chunk& chunk, std::size_t filled) {
    while (linked_ < dispatched_)
        linkBuilt(true);
    LineReader reader(lines_, ctrlZ_);
    // Each stretch is decoded as it is taken, the line of its first byte known: what follows
    // the long line stays as it is for the chunk it starts.
    const std::int64_t longLine = lines_.count;
    const auto take = [&](char* bytes, std::size_t count, std::int64_t line) {
        if (plan_.codePage) noteUnfit(plan_, line, decodeCodePage(plan_, bytes, count));
        reader.take(bytes, count);
    };
    for (;;) {
        if (auto* lf = static_cast<char*>(std::memchr(chunk.bytes, '\n', filled))) {
            const std::size_t through = std::size_t(lf - chunk.bytes) + 1;
            // After its LF the reader holds nothing: the rest starts a line as a chunk does.
            take(chunk.bytes, through, longLine);
            if (over_) {
                take(lf + 1, filled - through, longLine + 1);
                reader.finish();
                return 0;
            }
            std::memmove(chunk.bytes, lf + 1, filled - through);
            return filled - through;
        }
        take(chunk.bytes, filled, longLine);
        if (over_) {
            reader.finish();
            return 0;
        }
        filled = readBlock(chunk, 0);
    }
}

void ParallelLoad::run(const ByteSource& source, std::int64_t size, const ByteProgress& progress,
                       std::int64_t total) {
    // The blocks of the input's last stretch are filled once only: they go as soon as they are
    // built, and the blocks in flight add nothing to the loaded text's peak memory.
    const std::int64_t lastStretch =
        size - std::int64_t(chunks_.size() + 1) * std::int64_t(blockBytes_);
    source_ = &source;
    progress_ = &progress;
    total_ = total;
    // Chunks built here and long lines are built in this thread's arena.
    blockpool::Using own(ownArena_);
    // The bytes after the last LF of the chunk before start the next one. They are kept aside,
    // as the chunk's own bytes may be gone once it is built.
    std::size_t carry = 0;
    const auto kept = std::make_unique_for_overwrite<char[]>(blockBytes_);
    const char* carried = kept.get();
    while (!over_) {
        linkBuilt(false);
        if (dispatched_ - linked_ == chunks_.size()) {
            // A thread the machine gave to another program holds up the rest: help instead of
            // waiting.
            buildOneHere();
            linkBuilt(true);
        }
        Chunk& chunk = *chunks_[dispatched_ % chunks_.size()];
        mapBytes(chunk);
        if (carry > 0) std::memmove(chunk.bytes, carried, carry);
        std::size_t filled = readBlock(chunk, carry);
        if (over_) {
            if (filled > 0) {
                chunk.size = filled;
                chunk.last = true;
                dispatch(chunk);
            }
            break;
        }
        const auto* lf = static_cast<const char*>(memrchr(chunk.bytes, '\n', filled));
        if (!lf) {
            // What follows the long line is already at the start of the chunk read next.
            carry = readLongLine(chunk, filled);
            carried = chunk.bytes;
            continue;
        }
        chunk.size = std::size_t(lf - chunk.bytes) + 1;
        chunk.last = false;
        chunk.dropWhenBuilt = size > 0 && done_ >= lastStretch;
        carry = filled - chunk.size;
        std::memcpy(kept.get(), lf + 1, carry);
        carried = kept.get();
        dispatch(chunk);
    }
    while (linked_ < dispatched_)
        linkBuilt(true);
}

} // namespace

void readText(TextList& lines, LineReader::CtrlZ ctrlZ, const ByteSource& source, std::int64_t size,
              const ByteProgress& progress, std::int64_t total, const ReadPlan& plan) {
    const std::size_t blockBytes = plan.blockBytes > 0 ? plan.blockBytes : defaultBlockBytes;
    int threads = plan.threads;
    if (threads <= 0)
        threads = size >= parallelFromBytes
                      ? int(std::min<std::int64_t>(afx::usableCores(),
                                                   (size + std::int64_t(blockBytes) - 1) /
                                                       std::int64_t(blockBytes)))
                      : 1;
    threads = std::min(threads, mostThreads);
    if (plan.unfitLine) *plan.unfitLine = -1;
    if (threads > 1) {
        ParallelLoad load(lines, ctrlZ, blockBytes, threads, plan);
        if (load.started()) {
            load.run(source, size, progress, total);
            return;
        }
    }
    readOnOneThread(lines, ctrlZ, source, progress, total, plan);
}

} // namespace textread
