#pragma once
// How much a stream still has to give, when the system can tell it.

#include <cstdint>
#include <cstdio>

// The bytes left in a stream over a regular file, from its position on; 0 when it cannot tell
// (a pipe, a terminal, a device).
std::int64_t bytesLeftIn(std::FILE* stream);
