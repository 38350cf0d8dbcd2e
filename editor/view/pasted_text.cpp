#include "editor/view/pasted_text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "editor/text/block_pool.h"
#include "editor/text/line_reader.h"
#include "platform/base/codepage.h"
#include "platform/base/usable_cores.h"
#include "platform/base/utf16.h"
#include "platform/base/utf8_codec.h"

namespace {

constexpr int noByte = -1;

// The code page 1251 byte of every UTF-16 unit (noByte: none), made once: converting unit by
// unit through the code page's function would cost a call for every character.
const std::array<std::int16_t, 65536>& cp1251Bytes();

using UnitBytes = std::array<std::int16_t, 65536>;

// The same for a text that keeps the bytes of another single-byte code page (KOI8-R, ...).
UnitBytes singleByteTable(TextBytes kind) {
    UnitBytes bytes{};
    for (int unit = 0; unit < 65536; ++unit) {
        const bool surrogate = utf16::isSurrogate(char32_t(unit));
        const CharacterBytes c =
            surrogate ? CharacterBytes{" ", false} : characterBytes(char32_t(unit), kind);
        bytes[std::size_t(unit)] = c.fits && c.bytes.size() == 1
                                       ? std::int16_t(static_cast<unsigned char>(c.bytes[0]))
                                       : std::int16_t(noByte);
    }
    return bytes;
}

// The table for the bytes a text keeps; each made once, when first pasted into.
const UnitBytes& unitBytesFor(TextBytes kind) {
    if (kind == TextBytes::codePage1251 || kind == TextBytes::utf8) return cp1251Bytes();
    static std::mutex mutex;
    static std::map<TextBytes, std::unique_ptr<UnitBytes>> tables;
    std::lock_guard lock(mutex);
    std::unique_ptr<UnitBytes>& table = tables[kind];
    if (!table) table = std::make_unique<UnitBytes>(singleByteTable(kind));
    return *table;
}

const std::array<std::int16_t, 65536>& cp1251Bytes() {
    static const std::array<std::int16_t, 65536> table = [] {
        std::array<std::int16_t, 65536> bytes{};
        for (int unit = 0; unit < 65536; ++unit) {
            const wchar_t in = wchar_t(unit);
            char out[8];
            BOOL usedDefault = FALSE;
            const bool surrogate = utf16::isSurrogate(char32_t(unit));
            const int n = surrogate ? 0
                                    : WideCharToMultiByte(1251, 0, &in, 1, out, sizeof out, " ",
                                                          &usedDefault);
            bytes[std::size_t(unit)] = n == 1 && !usedDefault
                                           ? std::int16_t(static_cast<unsigned char>(out[0]))
                                           : std::int16_t(noByte);
        }
        return bytes;
    }();
    return table;
}

// Below this many units the text is converted on the calling thread alone.
constexpr std::size_t parallelFromUnits = 1024 * 1024;
// As many threads at most as a load takes: more would each cost their stack and gain little.
constexpr int mostThreads = 16;

// Turns UTF-16 units into code page 1251 bytes by the reader's rules, each line end into one
// LF, and hands the bytes on a block at a time.
class Converter {
public:
    Converter(int firstCol, TextBytes kind)
        : col_(firstCol), kind_(kind), table_(unitBytesFor(kind)) {}

    // units never end inside a CR LF or a pair of surrogates: they end at a line end or at the
    // text's end. put(bytes, count) takes each block.
    template <class Put> void convert(std::u16string_view units, Put&& put) {
        const auto& table = table_;
        const std::size_t total = units.size();
        std::size_t n = 0;
        for (std::size_t i = 0; i < total; ++i) {
            if (n + PastedText::tabStop > sizeof block_) {
                put(block_, n);
                n = 0;
            }
            const char16_t unit = units[i];
            if (unit == u'\n' || unit == u'\r') {
                if (unit == u'\r' && i + 1 < total && units[i + 1] == u'\n') ++i;
                block_[n++] = '\n';
                col_ = 0;
                ++lineEnds;
                continue;
            }
            if (unit == u'\t') {
                for (std::int64_t k = PastedText::tabStop - col_ % PastedText::tabStop; k > 0;
                     --k) {
                    block_[n++] = ' ';
                    ++col_;
                }
                continue;
            }
            ++col_;
            if (unit == 0) {
                block_[n++] = ' ';
                continue;
            }
            const bool pair = utf16::isHighSurrogate(unit) && i + 1 < total &&
                              utf16::isLowSurrogate(units[i + 1]);
            if (kind_ == TextBytes::utf8 && unit >= 0x80) {
                // A UTF-8 file kept as its bytes takes the character's UTF-8 bytes, a column
                // each, as typing gives them; a lone surrogate is no character: a space.
                if (!pair && utf16::isSurrogate(unit)) {
                    ++missing;
                    block_[n++] = ' ';
                    continue;
                }
                const char32_t c = pair ? utf16::joined(unit, units[++i]) : char32_t(unit);
                const std::size_t size = utf8::encodeCodePoint(c, block_ + n);
                n += size;
                col_ += std::int64_t(size) - 1;
                continue;
            }
            // A pair of surrogates is one character beyond the code page: one space.
            if (pair) ++i;
            const std::int16_t byte = table[std::size_t(unit)];
            if (byte == noByte) {
                ++missing;
                block_[n++] = ' ';
            } else {
                block_[n++] = char(byte);
            }
        }
        if (n > 0) put(block_, n);
    }

    std::int64_t missing = 0;
    std::size_t lineEnds = 0;

private:
    std::int64_t col_; // the column of the next byte
    TextBytes kind_;
    const UnitBytes& table_;
    char block_[16 * 1024];
};

bool isLineEnd(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

// Converts the piece [from, to) of text, which starts a line: the text's first line (in the
// first piece, from column firstCol) and its last line (in the last piece) as they came, the
// lines between them built as a file's lines are, in an arena of their own. Their bytes hold no
// line end but LFs, no tab and no NUL, so the reader only trims them; the text is never held
// twice.
void convertPiece(std::u16string_view text, std::size_t from, std::size_t to, int firstCol,
                  TextBytes kind, bool firstPiece, bool lastPiece, PastedText::Piece& piece) {
    auto into = [](std::string& bytes) {
        return [&bytes](const char* block, std::size_t n) { bytes.append(block, n); };
    };
    std::size_t middleFrom = from;
    if (firstPiece) {
        std::size_t end = from;
        while (end < to && !isLineEnd(text[end]))
            ++end;
        Converter first(firstCol, kind);
        first.convert(text.substr(from, end - from), into(piece.first));
        piece.missing += first.missing;
        piece.lines = 1;
        if (end == to) { // the text is one line
            piece.last = piece.first;
            return;
        }
        middleFrom = end + (text[end] == u'\r' && end + 1 < to && text[end + 1] == u'\n' ? 2 : 1);
    }
    std::size_t middleTo = to;
    if (lastPiece)
        while (middleTo > middleFrom && !isLineEnd(text[middleTo - 1]))
            --middleTo;
    if (middleTo > middleFrom) {
        piece.middle = std::make_unique<TextList>();
        auto arena = std::make_unique<blockpool::Arena>();
        blockpool::Using own(arena.get());
        piece.middle->keep(std::move(arena));
        LineReader::Limits limits;
        limits.lineBytes = std::min(limits.lineBytes, PastedText::maxLine);
        LineReader reader(*piece.middle, LineReader::CtrlZ::isText, limits);
        Converter middle(0, kind);
        middle.convert(text.substr(middleFrom, middleTo - middleFrom),
                       [&reader](const char* block, std::size_t n) { reader.take(block, n); });
        reader.finish();
        piece.missing += middle.missing;
        piece.lines += middle.lineEnds;
    }
    if (lastPiece) {
        Converter last(0, kind);
        last.convert(text.substr(middleTo, to - middleTo), into(piece.last));
        piece.missing += last.missing;
        piece.lines += 1;
    }
}

// Where the piece that starts at from ends: after the first line end at or past from + units
// (both units of a CR LF), or at the text's end.
std::size_t pieceEnd(std::u16string_view text, std::size_t from, std::size_t units) {
    std::size_t at = std::min(text.size(), from + units);
    while (at < text.size() && text[at] != u'\n' && text[at] != u'\r')
        ++at;
    if (at == text.size()) return at;
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ++at;
    return at + 1;
}

// The pieces of a text converted by threads, told to the calling thread in the text's order.
class ParallelConversion {
public:
    ParallelConversion(std::u16string_view text, int firstCol, TextBytes kind,
                       std::vector<PastedText::Piece>& pieces, std::vector<std::size_t>& starts)
        : text_(text), firstCol_(firstCol), kind_(kind), pieces_(pieces), starts_(starts),
          done_(pieces.size()), failures_(pieces.size()) {}
    ~ParallelConversion() { stop(); }
    ParallelConversion(const ParallelConversion&) = delete;
    ParallelConversion& operator=(const ParallelConversion&) = delete;

    // Starts up to count threads; those the system would not start leave their share to the
    // others, or to the calling thread.
    void start(int count) {
        for (int i = 0; i < count; ++i) {
            try {
                threads_.emplace_back(&ParallelConversion::work, this);
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    // Waits for the piece; without threads converts it here. Raises what its conversion raised.
    void waitFor(std::size_t k) {
        if (threads_.empty())
            while (convertNext()) {
                std::lock_guard lock(mutex_);
                if (done_[k]) break;
            }
        std::unique_lock lock(mutex_);
        pieceDone_.wait(lock, [&] { return done_[k] != 0; });
        if (failures_[k]) std::rethrow_exception(failures_[k]);
    }
    void stop() noexcept {
        stopping_ = true;
        for (auto& thread : threads_)
            if (thread.joinable()) thread.join();
        threads_.clear();
    }

private:
    void work() {
        while (convertNext()) {
        }
    }
    // Converts the first piece no thread took yet; false when none is left or the work stops.
    bool convertNext() {
        const std::size_t k = next_++;
        if (stopping_ || k >= pieces_.size()) return false;
        std::exception_ptr failure;
        try {
            const std::size_t from = starts_[k], to = starts_[k + 1];
            convertPiece(text_, from, to, firstCol_, kind_, k == 0, k + 1 == pieces_.size(),
                         pieces_[k]);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            failures_[k] = failure;
            done_[k] = 1;
        }
        pieceDone_.notify_all();
        return true;
    }

    std::u16string_view text_;
    int firstCol_;
    TextBytes kind_;
    std::vector<PastedText::Piece>& pieces_;
    const std::vector<std::size_t>& starts_; // where each piece starts, and the text's end
    std::atomic<std::size_t> next_ = 0;
    std::atomic<bool> stopping_ = false;
    std::mutex mutex_;
    std::condition_variable pieceDone_;
    std::vector<char> done_; // under mutex_
    std::vector<std::exception_ptr> failures_;
    std::vector<std::thread> threads_;
};

} // namespace

void PastedText::takeMiddleLines(TextList& into) {
    for (Piece& piece : pieces_)
        if (piece.middle) into.appendLinesOf(*piece.middle);
}

bool PastedText::convert(std::u16string_view text, int firstCol,
                         const std::function<bool(std::int64_t, std::int64_t)>& progress,
                         int threads, TextBytes kind) {
    pieces_.clear();
    lineCount_ = 0;
    missing_ = 0;
    // The pieces each start a line: tabs count from their start, and a CR LF never parts.
    std::vector<std::size_t> starts{0};
    do
        starts.push_back(pieceEnd(text, starts.back(), PastedText::pieceUnits));
    while (starts.back() < text.size());
    pieces_.resize(starts.size() - 1);
    if (threads <= 0) threads = text.size() >= parallelFromUnits ? afx::usableCores() : 1;
    threads = std::min({threads, mostThreads, int(pieces_.size())});
    {
        ParallelConversion conversion(text, firstCol, kind, pieces_, starts);
        if (threads > 1) conversion.start(threads);
        for (std::size_t k = 0; k < pieces_.size(); ++k) {
            conversion.waitFor(k);
            if (progress && k + 1 < pieces_.size() &&
                !progress(std::int64_t(starts[k + 1]), std::int64_t(text.size()))) {
                conversion.stop();
                pieces_.clear();
                return false;
            }
        }
    }
    for (const Piece& piece : pieces_) {
        lineCount_ += piece.lines;
        missing_ += piece.missing;
    }
    return true;
}
