#pragma once
// What writing a list as a text file takes, known before a byte is written.

#include <cstdint>

#include "editor/text/text_list.h"

// The number of bytes save writes for lines: every line's bytes and two for its CR LF (one for
// an LF alone).
std::int64_t savedSize(const TextList& lines, LineEnds ends = LineEnds::crlf);
