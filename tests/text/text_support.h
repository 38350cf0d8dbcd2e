#pragma once
// Small builders for the text storage's tests: lists from strings and back, files in memory,
// and scratch files on disk.

#include "editor/text/text_list.h"
#include "platform/base/file.h"
#include "platform/testing/scratch_home.h"

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace textsupport {

using Lines = std::vector<std::string>;

// Every line's stored bytes, first to last; also checks that the ring is whole both ways.
Lines linesOf(const TextList& list);
// Appends the lines, leaving the cursor at the end position.
void append(TextList& list, const Lines& lines);

// Bytes written as decimal values, for inputs with control bytes.
std::string bytes(std::initializer_list<int> values);

// A CFile over bytes in memory. Read hands out at most chunk bytes per request (so a reader is
// seen with every way of cutting its input) and raises once failAfterReads requests are done;
// Write raises once failAfterWrites requests are done.
class MemoryFile : public CFile {
public:
    explicit MemoryFile(std::string content = {}, std::size_t chunk = SIZE_MAX)
        : content_(std::move(content)), chunk_(chunk) {}
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    void SeekToBegin() override { position_ = 0; }

    std::string written;
    int failAfterReads = -1;
    int failAfterWrites = -1;
    int reads = 0;

private:
    std::string content_;
    std::size_t chunk_;
    std::size_t position_ = 0;
    int writes_ = 0;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

// Both routes, from bytes: a real stream over a temporary file, and a real CFile.
Lines loadThroughStream(const std::string& content);
Lines loadThroughFile(const std::string& content, std::size_t chunk = SIZE_MAX);
// The bytes each writer puts on disk.
std::string saveThroughStream(const TextList& list);
std::string saveThroughFile(const TextList& list);

} // namespace textsupport
