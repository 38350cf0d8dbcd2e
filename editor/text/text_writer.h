#pragma once
// What writing a list as a text file takes, known before a byte is written.

#include <cstdint>

class TextList;

// The number of bytes save writes for lines: every line's bytes and two for its CR LF.
std::int64_t savedSize(const TextList& lines);
