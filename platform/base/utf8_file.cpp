/*
 * Passes file reads through the filter and writes through the encoder, one block at a time. Small
 * reads are served from a spare block, large ones filled directly once that block is empty.
 */
#include "platform/base/utf8_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace utf8 {

UINT FilteredFile::filterInto(char* buffer, UINT count) {
    // A read error raises CFileException, which passes to the caller as from the file itself.
    const std::ptrdiff_t got = filter_.read(buffer, count, [this](char* to, std::size_t n) {
        return std::ptrdiff_t(file_.Read(to, UINT(std::min<std::size_t>(n, UINT_MAX))));
    });
    return UINT(std::max<std::ptrdiff_t>(got, 0));
}

UINT FilteredFile::Read(void* buffer, UINT count) {
    if (count == 0) return 0;
    if (spareAt_ == spareEnd_) {
        if (count >= minimumRead) return filterInto(static_cast<char*>(buffer), count);
        spareAt_ = spareEnd_ = 0; // nothing stale is given should the reading raise
        spareEnd_ = filterInto(spare_, minimumRead);
    }
    // With 64 bytes spare, a request for 10 leaves 54; a following request for 1000 gets just
    // those 54.
    const UINT given = std::min(count, spareEnd_ - spareAt_);
    std::memcpy(buffer, spare_ + spareAt_, given);
    spareAt_ += given;
    return given;
}

EncodingFile::EncodingFile(CFile& file)
    : file_(file), encoded_(std::make_unique_for_overwrite<char[]>(encodedCapacity(blockSize))) {}

void EncodingFile::Write(const void* buffer, UINT count) {
    const auto* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        const UINT block = std::min(count, blockSize);
        // Each byte encodes on its own, so the text may be cut anywhere; a full block needs at
        // most 196608 bytes.
        file_.Write(encoded_.get(), UINT(encode(bytes, block, encoded_.get())));
        bytes += block;
        count -= block;
    }
}

} // namespace utf8
