/*
 * Maps pages with mmap and turns its MAP_FAILED, which is not a null pointer, into nullptr, so
 * callers test one value.
 */
#include "platform/base/pages.h"

#include <sys/mman.h>

void* mapPages(std::size_t bytes) noexcept {
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

void unmapPages(void* start, std::size_t bytes) noexcept {
    munmap(start, bytes);
}

void discardPages(void* start, std::size_t bytes) noexcept {
    madvise(start, bytes, MADV_DONTNEED);
}
