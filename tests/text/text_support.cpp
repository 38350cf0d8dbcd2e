/*
 * Carries text between strings, line lists, streams and files so that tests can compare plain
 * values. The load helpers write the bytes out, load them into a fresh list, require success with
 * the cursor at the end, and return the lines through linesOf. The save helpers run the opposite
 * way and return the bytes read back. Problems on the way are reported as test failures of the
 * calling test, and the helper still returns a value.
 */
#include "tests/text/text_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

namespace textsupport {

Lines linesOf(const TextList& list) {
    Lines lines;
    const L2ListHeader* node = list.header.next;
    for (; node != &list.header; node = node->next) {
        const auto* line = static_cast<const TextLine*>(node);
        // Checks each back link on the way. For the last line, next is the header, so this covers
        // the header's prev too.
        EXPECT_EQ(line->next->prev, node);
        // The stored length is used instead of a terminator, so zero bytes inside a line survive.
        // A line without text gives an empty string.
        lines.emplace_back(line->text ? std::string(line->text, std::size_t(line->length)) : "");
        // A damaged ring might not lead back to the header. With a count of 3 the walk gives up at
        // the fourth line, and the size check below then fails.
        if (lines.size() > std::size_t(list.count)) break;
    }
    EXPECT_EQ(lines.size(), std::size_t(list.count));
    std::size_t backwards = 0;
    // The bound ends this walk as well if the back links form a loop.
    for (node = list.header.prev; node != &list.header && backwards <= lines.size();
         node = node->prev)
        ++backwards;
    EXPECT_EQ(backwards, lines.size());
    return lines;
}

void append(TextList& list, const Lines& lines) {
    for (const auto& text : lines) {
        auto* line = new TextLine;
        // Passing the length keeps zero bytes that a C string would cut off.
        line->setText(text.data(), int(text.size()));
        list.insertBefore(line);
    }
}

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += char(v);
    return out;
}

UINT MemoryFile::Read(void* buffer, UINT count) {
    // The check comes before the count, so a value of 2 lets two reads succeed and makes the third
    // raise. The default of -1 turns failures off.
    if (failAfterReads >= 0 && reads >= failAfterReads)
        throw CFileException(CFileException::hardIO, 5, L"memory");
    ++reads;
    // Ten bytes with a chunk of 4 come out as 4, 4, 2 and then 0, which marks the end.
    std::size_t n = std::min({std::size_t(count), chunk_, content_.size() - position_});
    std::memcpy(buffer, content_.data() + position_, n);
    position_ += n;
    return UINT(n);
}

void MemoryFile::Write(const void* buffer, UINT count) {
    // A refused write raises before anything is appended, so written holds just the bytes of the
    // successful writes.
    if (failAfterWrites >= 0 && writes_ >= failAfterWrites)
        throw CFileException(CFileException::diskFull, 28, L"memory");
    ++writes_;
    written.append(static_cast<const char*>(buffer), count);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the content is in the file when
    // the function returns.
    std::ofstream(path, std::ios::binary).write(content.data(), std::streamsize(content.size()));
}

Lines loadThroughStream(const std::string& content) {
    std::FILE* stream = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), stream);
    // Besides going back to the start, this is the repositioning C requires between writing and
    // reading one stream.
    std::rewind(stream);
    TextList list;
    EXPECT_TRUE(list.load(stream));
    std::fclose(stream);
    EXPECT_EQ(list.currentIndex, list.count);
    return linesOf(list);
}

Lines loadThroughFile(const std::string& content, std::size_t chunk) {
    TextList list;
    // The default chunk selects a real file on disk; another value selects the memory file, which
    // can cut its reads.
    if (chunk == SIZE_MAX) {
        // Declared before the file, so the file is closed before the folder goes away.
        ScratchFolder folder;
        writeFile((folder / "in.txt"), content);
        CFile file((folder / "in.txt").wstring().c_str(), CFile::modeRead);
        EXPECT_TRUE(list.load(&file));
    } else {
        MemoryFile file(content, chunk);
        EXPECT_TRUE(list.load(&file));
    }
    EXPECT_EQ(list.currentIndex, list.count);
    return linesOf(list);
}

std::string saveThroughStream(const TextList& list) {
    std::FILE* stream = std::tmpfile();
    EXPECT_TRUE(list.save(stream));
    std::string out;
    std::rewind(stream);
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, stream))
        out.append(buffer, n);
    std::fclose(stream);
    return out;
}

std::string saveThroughFile(const TextList& list) {
    ScratchFolder folder;
    {
        CFile file((folder / "out.txt").wstring().c_str(), CFile::modeCreate | CFile::modeWrite);
        EXPECT_TRUE(list.save(&file));
        file.Close();
    }
    // Runs while the folder still exists, after the inner block has closed the file.
    return readFile((folder / "out.txt"));
}

} // namespace textsupport
