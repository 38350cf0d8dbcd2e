#pragma once
// The framework's file seen through UTF-8: reading a file whose bytes a Utf8Filter decodes on
// the way, and writing code page 1251 bytes into a file as UTF-8. Both forward to a file they
// do not own and hold one block of their own, never the whole text. Free of Qt.

#include <memory>

#include "platform/base/file.h"
#include "platform/base/utf8_filter.h"

namespace utf8 {

// Reads file through filter: what the reader gets is what the filter makes of the bytes, in
// requests of any size (a parallel reader asks for the few bytes left in its block).
class FilteredFile : public CFile {
public:
    FilteredFile(CFile& file, Utf8Filter& filter) : file_(file), filter_(filter) {}
    UINT Read(void* buffer, UINT count) override;
    // The file's size, not what the filter makes of it: a reader takes it as a guide only (to
    // pick its threads), and without it would read a large file on one thread.
    std::uint64_t GetLength() const override { return file_.GetLength(); }

private:
    // The filter's next bytes into buffer, which has room for count (at least minimumRead).
    UINT filterInto(char* buffer, UINT count);

    // A request smaller than the filter takes is filled from a block of this size, whose
    // bytes left over go out first on the next requests.
    static constexpr UINT minimumRead = 64;
    CFile& file_;
    Utf8Filter& filter_;
    char spare_[minimumRead];
    UINT spareAt_ = 0;
    UINT spareEnd_ = 0;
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
