#pragma once
// Writing code page 1251 bytes into the framework's file in another Cyrillic encoding (a
// single-byte code page, UTF-16), a block at a time. Free of Qt.

#include <memory>

#include "platform/base/cyrillic_codec.h"
#include "platform/base/file.h"

namespace cyrillic {

// Writes into file the coding's form of the code page 1251 bytes it is given (UTF-16 without
// its mark, which the caller writes). A byte the coding cannot hold raises CFileException with
// EILSEQ, and nothing of its block is written.
class EncodingFile : public CFile {
public:
    EncodingFile(CFile& file, FileCoding coding, bool bigEndian);
    void Write(const void* buffer, UINT count) override;
    void Flush() override { file_.Flush(); }

private:
    static constexpr UINT blockSize = 64 * 1024;
    CFile& file_;
    FileCoding coding_;
    bool bigEndian_;
    std::unique_ptr<char[]> encoded_;
};

} // namespace cyrillic
