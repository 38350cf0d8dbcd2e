/*
 * Passes code page 1251 text on to another file in the chosen coding, converting each block in a
 * buffer it owns; the target file is only referenced and must outlive the object.
 */
#include "platform/base/cyrillic_file.h"

#include <algorithm>
#include <cerrno>

namespace cyrillic {

EncodingFile::EncodingFile(CFile& file, FileCoding coding, bool bigEndian)
    : file_(file), coding_(coding), bigEndian_(bigEndian),
      encoded_(std::make_unique_for_overwrite<char[]>(2 * blockSize)) {}

void EncodingFile::Write(const void* buffer, UINT count) {
    const auto* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        const UINT block = std::min(count, blockSize);
        if (coding_ == FileCoding::utf16) {
            utf16::encode(bytes, block, encoded_.get(), bigEndian_);
            file_.Write(encoded_.get(), 2 * block);
        } else {
            // Blocks before this one are already written: with 100,000 bytes and an unfit one at
            // 70,000, the first 65,536 have gone out.
            if (!encode(singleByteCodec(coding_), bytes, block, encoded_.get()))
                throw CFileException(CFileException::genericException, EILSEQ);
            file_.Write(encoded_.get(), block);
        }
        bytes += block;
        count -= block;
    }
}

} // namespace cyrillic
