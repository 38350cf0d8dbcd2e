// Reading a text file into the list, from a stream or from the framework's file.

#include "editor/text/parallel_reader.h"
#include "editor/text/text_list.h"
#include "platform/base/file.h"
#include "platform/base/stream_size.h"

#include <algorithm>

bool TextList::load(std::FILE* stream, const ByteProgress& progress, std::int64_t total,
                    const ReadPlan& plan) {
    if (!stream) return false;
    clear();
    // Streams have no text mode here: their input still ends at the first byte 26. A read
    // error ends the input like the end of the file.
    const auto read = [stream](char* buffer, std::size_t count) {
        return std::fread(buffer, 1, count, stream);
    };
    textread::readText(*this, LineReader::CtrlZ::endsInput, read,
                       total > 0 ? total : bytesLeftIn(stream), progress, total, plan);
    return true;
}

bool TextList::load(CFile* file, const ByteProgress& progress, const ReadPlan& plan) {
    if (!file) return false;
    clear();
    // The size scales the progress and picks the threads: a file that cannot tell it still
    // reads.
    std::int64_t size = 0;
    try {
        size = std::int64_t(file->GetLength());
    } catch (const CFileException&) {
    }
    // A read error raises CFileException, which passes to the caller.
    const auto read = [file](char* buffer, std::size_t count) {
        const UINT asked = UINT(std::min<std::size_t>(count, UINT32_MAX));
        return std::min<std::size_t>(file->Read(buffer, asked), asked);
    };
    textread::readText(*this, LineReader::CtrlZ::isText, read, size, progress, progress ? size : 0,
                       plan);
    return true;
}
