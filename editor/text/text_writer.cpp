// Writing the list as a text file, to a stream or to the framework's file: every line, then
// CR LF (or LF alone, for a text that had LF line ends). Streams have no text mode here, so the
// CR is written as a byte of its own.

#include "editor/text/text_writer.h"

#include "editor/text/text_list.h"
#include "platform/base/file.h"

#include <cstring>
#include <memory>

namespace {

// Lines and their ends are gathered into large writes: a text of millions of short lines must
// not cost two calls into the stream or the file per line. write(bytes, count) sends all count
// bytes or returns false.
template <class Write> bool writeLines(const TextList& lines, LineEnds ends, Write write) {
    const std::size_t endBytes = ends == LineEnds::lf ? 1 : 2;
    constexpr std::size_t bufferSize = 64 * 1024;
    auto buffer = std::make_unique_for_overwrite<char[]>(bufferSize);
    std::size_t used = 0;
    const L2ListHeader* node = lines.header.next;
    for (int i = 0; i < lines.count && node != &lines.header; ++i, node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        std::size_t length = line->length > 0 ? std::size_t(line->length) : 0;
        if (used + length + endBytes > bufferSize) {
            if (used > 0 && !write(buffer.get(), used)) return false;
            used = 0;
            if (length + endBytes > bufferSize) { // a long line goes out directly
                if (!write(line->text, length)) return false;
                length = 0;
            }
        }
        if (length > 0) std::memcpy(buffer.get() + used, line->text, length);
        used += length;
        if (endBytes == 2) buffer[used++] = '\r';
        buffer[used++] = '\n';
    }
    return used == 0 || write(buffer.get(), used);
}

} // namespace

std::int64_t savedSize(const TextList& lines, LineEnds ends) {
    const int endBytes = ends == LineEnds::lf ? 1 : 2;
    std::int64_t size = 0;
    const L2ListHeader* node = lines.header.next;
    for (int i = 0; i < lines.count && node != &lines.header; ++i, node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        size += (line->length > 0 ? line->length : 0) + endBytes;
    }
    return size;
}

bool TextList::save(std::FILE* stream) const {
    if (!stream) return false;
    // Any short write is a failure, and so is a failed flush: the stream's buffer would
    // otherwise report a full disk only when the caller closes it.
    bool written =
        writeLines(*this, LineEnds::crlf, [stream](const char* bytes, std::size_t count) {
            return std::fwrite(bytes, 1, count, stream) == count;
        });
    return written && std::fflush(stream) == 0;
}

bool TextList::save(CFile* file, const ByteProgress& progress) const {
    return save(file, LineEnds::crlf, progress);
}

bool TextList::save(CFile* file, LineEnds ends, const ByteProgress& progress) const {
    if (!file) return false;
    const std::int64_t total = progress ? savedSize(*this, ends) : 0;
    std::int64_t done = 0;
    try {
        return writeLines(*this, ends, [&](const char* bytes, std::size_t count) {
            file->Write(bytes, UINT(count));
            done += std::int64_t(count);
            return !progress || progress(done, total);
        });
    } catch (CFileException& error) {
        error.Delete();
        return false;
    }
}
