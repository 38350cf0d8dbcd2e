#pragma once
// Reading a text's bytes into lines on as many threads as pay. The input is read in blocks on
// the calling thread and cut after each block's last LF, so that every piece starts a line;
// each piece's lines are built on a thread of its own into storage of its own and linked into
// the text in the input's order. A line longer than a block is read on the calling thread.
// Whatever the threads and blocks, the lines are those one LineReader makes of the whole input.

#include "editor/text/line_reader.h"
#include "editor/text/text_list.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace textread {

// Gives up to count bytes of the input into buffer: how many, 0 at its end. May raise.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t count)>;

// Below this many bytes a text is read on one thread: starting threads would cost more than
// they save.
inline constexpr std::int64_t parallelFromBytes = std::int64_t(4) << 20;

// Appends the input's lines to lines, whose cursor stands at the end. size: the input's size,
// 0 when not known (then one thread reads it). After every block progress is told the bytes
// read and total; a false answer raises LoadCancelled. Failures raise as LineReader's do, and
// the source's own pass through; in every case the threads are done before it returns.
void readText(TextList& lines, LineReader::CtrlZ ctrlZ, const ByteSource& source, std::int64_t size,
              const ByteProgress& progress, std::int64_t total, const ReadPlan& plan);

} // namespace textread
