#pragma once
// Loading by threads: each input loaded at 1, 2, 4 and all threads, from its file and from
// memory (the line-building stage alone), beside a parallel count of its line ends over the
// same bytes (the machine's memory-speed floor) and beside nvim's load of the same file, with
// the ratios and their bars; and the release of each loaded text.

// Prints the table; rounds: runs of each figure, of which the median is shown.
void printLoadByThreads(int rounds);
