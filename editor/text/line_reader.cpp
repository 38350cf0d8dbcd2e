#include "editor/text/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Lines at least this long hand their gathered buffer over instead of being copied: a file of
// one huge line then needs its memory once, not twice.
constexpr std::size_t handOverBytes = 1024 * 1024;
// Bytes the work buffer has beyond its size.
constexpr std::size_t tabSlack = 8;

// The first byte from p on that needs a decision. All of them are below 32, so many bytes at a
// time are tested for that first; ordinary text seldom has other control bytes.
const char* findSpecial(const char* p, const char* end, const bool* special) {
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi8(31);
    while (end - p >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Bytes that are their own minimum with 31 are the ones below 32.
        unsigned below32 =
            unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, top), bytes)));
        for (; below32 != 0; below32 &= below32 - 1) {
            const char* q = p + std::countr_zero(below32);
            if (special[static_cast<unsigned char>(*q)]) return q;
        }
        p += 16;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            // Marks the bytes below 32; the lowest mark is always a true one, as borrows only
            // run toward higher bytes.
            std::uint64_t below32 = (word - 32 * ones) & ~word & (0x80 * ones);
            if (below32 == 0) {
                p += 8;
                continue;
            }
            p += std::countr_zero(below32) / 8;
            if (special[static_cast<unsigned char>(*p)]) return p;
            ++p;
        }
    }
#endif
    while (p < end && !special[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

} // namespace

LineReader::LineReader(TextList& lines, CtrlZ ctrlZ, Limits limits)
    : lines_(lines), ctrlZEnds_(ctrlZ == CtrlZ::endsInput), limits_(limits),
      tabSize_(std::size_t(std::max(lines.tabSize, 1))), countBefore_(lines.count) {
    for (unsigned char b : {0, 9, 10, 13})
        special_[b] = true;
    special_[26] = ctrlZEnds_;
}

LineReader::~LineReader() {
    // Every line it stored ended at an LF but one that finish stored: nothing is counted per
    // line on the way.
    if (lines_.count - countBefore_ > (storedAtEnd_ ? 1 : 0)) endsMet_ |= TextList::metLF;
    lines_.endsMet |= endsMet_;
    std::free(work_);
}

bool LineReader::take(const char* bytes, std::size_t count) {
    const char* p = bytes;
    const char* end = bytes + count;
    while (p < end) {
        if (cut_) {
            auto* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const std::size_t skipped = std::size_t((lf ? lf : end) - p);
            if (ctrlZEnds_ && std::memchr(p, 26, skipped)) return endAtCtrlZ();
            // The line ends are the file's, dropped bytes or not.
            if (std::memchr(p, '\r', skipped)) endsMet_ |= TextList::metCR;
            if (!lf) return true;
            endLine();
            p = lf + 1;
            continue;
        }
        const char* q = findSpecial(p, end, special_);
        // A whole line in this piece with nothing to expand is stored straight from the input.
        if (length_ == 0 && !heldCR_ && q < end) {
            const char* next = nullptr;
            if (*q == '\n') {
                next = q + 1;
            } else if (*q == '\r' && q + 1 < end && q[1] == '\n') {
                next = q + 2;
                endsMet_ |= TextList::metCR;
            }
            if (next) {
                std::size_t kept = std::size_t(q - p);
                if (std::int64_t(kept) > limits_.lineBytes)
                    throw std::length_error("line too long");
                while (kept > 0 && isBlankByte(p[kept - 1]))
                    --kept;
                store(p, kept);
                p = next;
                continue;
            }
        }
        if (q > p) gather(p, std::size_t(q - p));
        if (q == end) return true;
        switch (*q) {
        case '\n':
            endLine();
            break;
        case '\r':
            endsMet_ |= TextList::metCR;
            releaseHeldCR();
            heldCR_ = true;
            break;
        case '\t':
            expandTab();
            break;
        case '\0':
            releaseHeldCR();
            cut_ = true;
            noteCut();
            break;
        default: // 26, where it ends the input
            return endAtCtrlZ();
        }
        p = q + 1;
    }
    return true;
}

void LineReader::finish() {
    // A CR still held back here was the last byte of the input and goes.
    if (length_ > 0 || cut_) {
        endLine();
        storedAtEnd_ = true;
    }
    heldCR_ = false;
}

void LineReader::gather(const char* bytes, std::size_t count) {
    releaseHeldCR();
    makeRoom(count);
    std::memcpy(work_ + length_, bytes, count);
    length_ += count;
}

void LineReader::expandTab() {
    releaseHeldCR();
    noteTab();
    std::size_t spaces = tabSize_ - length_ % tabSize_;
    makeRoom(spaces);
    // The buffer's slack takes a whole tab stop's worth in one store.
    if (spaces <= tabSlack)
        std::memcpy(work_ + length_, "        ", tabSlack);
    else
        std::memset(work_ + length_, ' ', spaces);
    length_ += spaces;
}

void LineReader::releaseHeldCR() {
    if (!heldCR_) return;
    heldCR_ = false;
    makeRoom(1);
    work_[length_++] = '\r';
}

// Grows the work buffer geometrically: a line of any length costs linear time.
void LineReader::makeRoom(std::size_t extra) {
    std::size_t needed = length_ + extra;
    if (std::int64_t(needed) > limits_.lineBytes) throw std::length_error("line too long");
    if (needed <= workSize_) return;
    std::size_t size = std::max({needed, workSize_ * 2, std::size_t(256)});
    auto* grown = static_cast<char*>(std::realloc(work_, size + tabSlack));
    if (!grown) throw std::bad_alloc();
    work_ = grown;
    workSize_ = size;
}

// Only the first cut line is told, as the line being gathered: the lines stored before it.
void LineReader::noteCut() {
    if (lines_.firstCutLine < 0) lines_.firstCutLine = lines_.count;
}

// The line is told whether or not it holds a byte before the 26: as its number in the file.
bool LineReader::endAtCtrlZ() {
    if (lines_.ctrlZLine < 0) lines_.ctrlZLine = lines_.count;
    return false;
}

void LineReader::noteTab() {
    if (lines_.firstTabLine < 0) lines_.firstTabLine = lines_.count;
}

void LineReader::endLine() {
    // Trimming looks at the whole gathered line, and a NUL is not white space: a line cut at a
    // NUL keeps all its bytes before the NUL.
    std::size_t kept = length_;
    if (!cut_)
        while (kept > 0 && isBlankByte(work_[kept - 1]))
            --kept;
    length_ = 0;
    heldCR_ = false;
    cut_ = false;
    store(work_, kept);
}

void LineReader::store(const char* bytes, std::size_t kept) {
    if (lines_.count >= limits_.lines) throw std::length_error("too many lines");
    // Only the work buffer is handed over, and only when it is long.
    if (bytes != work_ || kept < handOverBytes) {
        lines_.insertBefore(TextLine::fromFile(bytes ? bytes : "", int(kept)));
        return;
    }
    std::unique_ptr<TextLine> line(new TextLine);
    if (auto* fitted = static_cast<char*>(std::realloc(work_, kept + 1))) {
        fitted[kept] = 0;
        line->adoptBuffer(fitted, int(kept));
        work_ = nullptr;
        workSize_ = 0;
    } else {
        line->setText(work_, int(kept));
    }
    lines_.insertBefore(line.release());
}
