#pragma once
// The framework's file seen through UTF-8: reading a file whose bytes a Utf8Filter decodes on
// the way, and writing code page 1251 bytes into a file as UTF-8. Both forward to a file they
// do not own and hold one block of their own, never the whole text. Free of Qt.

#include <memory>

#include "platform/base/file.h"
#include "platform/base/utf8_filter.h"

namespace utf8 {

// Reads file through filter: what the reader gets is what the filter makes of the bytes.
class FilteredFile : public CFile {
public:
    FilteredFile(CFile& file, Utf8Filter& filter) : file_(file), filter_(filter) {}
    UINT Read(void* buffer, UINT count) override;

private:
    CFile& file_;
    Utf8Filter& filter_;
};

// Writes into file the UTF-8 form of the code page 1251 bytes it is given.
class EncodingFile : public CFile {
public:
    explicit EncodingFile(CFile& file);
    void Write(const void* buffer, UINT count) override;
    void Flush() override { file_.Flush(); }

private:
    static constexpr UINT blockSize = 64 * 1024;
    CFile& file_;
    std::unique_ptr<char[]> encoded_;
};

} // namespace utf8
