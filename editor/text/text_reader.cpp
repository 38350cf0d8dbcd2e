// Reading a text file into the list, from a stream or from the framework's file.

#include "editor/text/line_reader.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"

#include <algorithm>
#include <memory>

namespace {
// Large requests: the result does not depend on how the input is cut into pieces.
constexpr std::size_t chunkSize = 64 * 1024;
} // namespace

bool TextList::load(std::FILE* stream, const ByteProgress& progress, std::int64_t total) {
    if (!stream) return false;
    clear();
    // Streams have no text mode here: their input still ends at the first byte 26.
    LineReader reader(*this, LineReader::CtrlZ::endsInput);
    auto chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
    std::int64_t done = 0;
    // A read error ends the input like the end of the file.
    while (std::size_t got = std::fread(chunk.get(), 1, chunkSize, stream)) {
        if (!reader.take(chunk.get(), got)) break;
        done += std::int64_t(got);
        if (progress && !progress(done, total)) throw LoadCancelled{};
    }
    reader.finish();
    return true;
}

bool TextList::load(CFile* file, const ByteProgress& progress) {
    if (!file) return false;
    clear();
    LineReader reader(*this, LineReader::CtrlZ::isText);
    auto chunk = std::make_unique_for_overwrite<char[]>(chunkSize);
    std::int64_t total = 0;
    // The size only scales the progress: a file that cannot tell it still reads.
    if (progress) {
        try {
            total = std::int64_t(file->GetLength());
        } catch (const CFileException&) {
        }
    }
    std::int64_t done = 0;
    // A read error raises CFileException, which passes to the caller.
    while (UINT got = file->Read(chunk.get(), UINT(chunkSize))) {
        reader.take(chunk.get(), std::min<std::size_t>(got, chunkSize));
        done += got;
        if (progress && !progress(done, total)) throw LoadCancelled{};
    }
    reader.finish();
    return true;
}
