// Fuzzes the text file reader: any bytes, through the stream route and through the framework's
// file with random chunk sizes, must give exactly the lines of a plain byte-by-byte model of the
// accepted form, keep the list's invariants, and survive a save and load unchanged.

#include "editor/text/text_line.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum class Route { stream, file };

// The accepted form, one byte at a time, as obviously as it can be written.
std::vector<std::string> modelLines(const std::string& bytes, Route route) {
    std::vector<std::string> lines;
    std::string work;
    auto isBlank = [](unsigned char b) { return b == 32 || (b >= 9 && b <= 13); };
    auto finish = [&] {
        while (!work.empty() && isBlank(static_cast<unsigned char>(work.back())))
            work.pop_back();
        lines.push_back(work.substr(0, work.find('\0')));
        work.clear();
    };
    unsigned char previous = 0;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (route == Route::stream && b == 26) break;
        if (b == 10) {
            finish();
        } else {
            if (previous == 13) work += '\r';
            if (b == 9)
                work.append(8 - work.size() % 8, ' ');
            else if (b != 13)
                work += c;
        }
        previous = b;
    }
    if (!work.empty()) finish();
    return lines;
}

// A file served from memory in chunks of sizes taken from the fuzzer's input.
class ChunkedFile : public CFile {
public:
    ChunkedFile(std::string bytes, std::vector<unsigned> chunks)
        : bytes_(std::move(bytes)), chunks_(std::move(chunks)) {}
    UINT Read(void* buffer, UINT count) override {
        unsigned want = chunks_.empty() ? count : chunks_[next_++ % chunks_.size()];
        if (want == 0 || want > count) want = count;
        std::size_t n = std::min<std::size_t>(want, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return UINT(n);
    }
    void Write(const void* buffer, UINT count) override {
        written.append(static_cast<const char*>(buffer), count);
    }
    std::string written;

private:
    std::string bytes_;
    std::vector<unsigned> chunks_;
    std::size_t next_ = 0;
    std::size_t at_ = 0;
};

std::vector<std::string> listLines(const TextList& list) {
    std::vector<std::string> lines;
    int n = 0;
    for (auto* node = list.header.next; node != &list.header; node = node->next, ++n) {
        auto* line = static_cast<const TextLine*>(node);
        if (line->length < 0 || line->capacity < line->length + 1 || line->text[line->length] != 0)
            std::abort();
        lines.emplace_back(line->text, line->length);
        if (node->next->prev != node) std::abort();
    }
    if (n != list.count || list.currentIndex != list.count || list.current != &list.header)
        std::abort();
    return lines;
}

TextList* reload(const TextList& list, Route route, std::string& written) {
    ChunkedFile out({}, {});
    if (!list.save(&out)) std::abort();
    written = out.written;
    auto* again = new TextList;
    if (route == Route::file) {
        ChunkedFile in(written, {});
        if (!again->load(&in)) std::abort();
    } else {
        std::FILE* f = std::tmpfile();
        std::fwrite(written.data(), 1, written.size(), f);
        std::rewind(f);
        if (!again->load(f)) std::abort();
        std::fclose(f);
    }
    (void)listLines(*again);
    return again;
}

// A save and a load normalise once (a line kept with a trailing blank before a NUL loses it);
// after that, saving and loading through the same route change nothing, line or byte, and the
// stream writer writes what the file writer writes.
void checkRoundTrip(const TextList& list, Route route) {
    std::string first, second, third;
    std::unique_ptr<TextList> once(reload(list, route, first));
    std::unique_ptr<TextList> twice(reload(*once, route, second));
    if (listLines(*twice) != listLines(*once)) std::abort();
    std::unique_ptr<TextList> thrice(reload(*twice, route, third));
    if (third != second) std::abort();
    std::FILE* out = std::tmpfile();
    if (!once->save(out)) std::abort();
    std::string streamed(std::size_t(std::ftell(out)), '\0');
    std::rewind(out);
    if (std::fread(streamed.data(), 1, streamed.size(), out) != streamed.size()) std::abort();
    std::fclose(out);
    if (streamed != second) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first bytes choose the chunk sizes of the file route; the rest is the file.
    std::size_t chunkCount = data[0] % 8;
    if (size < 1 + 2 * chunkCount) return 0;
    std::vector<unsigned> chunks;
    for (std::size_t i = 0; i < chunkCount; ++i)
        chunks.push_back(1 + (data[1 + 2 * i] | (data[2 + 2 * i] << 8)) % 700);
    std::string bytes(reinterpret_cast<const char*>(data) + 1 + 2 * chunkCount,
                      size - 1 - 2 * chunkCount);

    ChunkedFile file(bytes, chunks);
    TextList fromFile;
    if (!fromFile.load(&file)) std::abort();
    auto lines = listLines(fromFile);
    if (lines != modelLines(bytes, Route::file)) std::abort();

    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    TextList fromStream;
    if (!fromStream.load(f)) std::abort();
    std::fclose(f);
    if (listLines(fromStream) != modelLines(bytes, Route::stream)) std::abort();

    // On several threads, in blocks down to a byte, both routes give the same lines.
    const ReadPlan plan{2 + int(size % 6), 1 + size % 97};
    ChunkedFile again(bytes, chunks);
    TextList fileOnThreads;
    if (!fileOnThreads.load(&again, {}, plan)) std::abort();
    if (listLines(fileOnThreads) != lines) std::abort();
    std::FILE* g = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), g);
    std::rewind(g);
    TextList streamOnThreads;
    if (!streamOnThreads.load(g, {}, 0, plan)) std::abort();
    std::fclose(g);
    if (listLines(streamOnThreads) != listLines(fromStream)) std::abort();

    // Both writers give the same bytes, and what they write loads back as the same lines.
    checkRoundTrip(fromFile, Route::file);
    checkRoundTrip(fromStream, Route::stream);
    return 0;
}
