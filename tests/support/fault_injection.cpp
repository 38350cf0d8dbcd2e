/*
 * Each wrapper consults file-wide state before it forwards to the real function, and the guard
 * objects at the end do nothing but set that state on construction and reset it on destruction.
 * Allocation wrappers share one counter and one size limit. Reads and writes are matched by
 * descriptor, then shortened or refused by file offset. Because the state is global, two guards of
 * the same kind overwrite each other, and the end of either one switches the fault off for both.
 */
#include "tests/support/fault_injection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

// The real functions behind the wrapped names (the linker's --wrap).
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void* __real__Znwm(std::size_t size); // operator new
void* __real__Znam(std::size_t size); // operator new[]
// blockpool::allocate; weak, for the binaries that link no text storage and never wrap it
__attribute__((weak)) void* __real__ZN9blockpool8allocateEm(std::size_t size);
int __real_open(const char* path, int flags, ...);
ssize_t __real_read(int fd, void* buffer, std::size_t count);
ssize_t __real_write(int fd, const void* buffer, std::size_t count);
ssize_t __real_pwrite(int fd, const void* buffer, std::size_t count, off_t offset);
}

namespace {

// Counted atomically: a text may be read on several threads, which allocate at once.
struct AllocationFault {
    std::atomic<bool> armed = false;
    long nth = 0;
    std::atomic<long> counted = 0;
    std::atomic<bool> fired = false;
    faults::Raise raise = faults::Raise::outOfMemory;
    faults::Then then = faults::Then::recover;
};
AllocationFault allocation;
std::size_t ceiling = 0; // 0: none

// Whether the allocation being made fails; raises: whether the allocator raises its failure
// (the malloc family gives a null pointer, which cannot tell a size error).
bool allocationFails(std::size_t size, bool raises) {
    // The size limit is tested first: it works with no armed fault, and a request it refuses is
    // not counted towards nth.
    if (ceiling != 0 && size > ceiling) return true;
    if (!allocation.armed) return false;
    // Returning before the increment keeps malloc and realloc out of the count, so nth refers to
    // raising allocators alone.
    if (!raises && allocation.raise == faults::Raise::tooLarge) return false;
    // Each thread gets its own number from the increment, so exactly one call can equal nth. With
    // nth = 3, calls 1 and 2 pass and call 3 fails; call 4 passes under recover and fails under
    // stayExhausted.
    const long counted = ++allocation.counted;
    if (counted < allocation.nth) return false;
    if (counted == allocation.nth) {
        allocation.fired = true;
        return true;
    }
    return allocation.then == faults::Then::stayExhausted;
}

[[noreturn]] void raiseFailure() {
    // A refusal by the size limit before the chosen allocation is reached leaves fired false, and
    // so raises bad_alloc even when tooLarge was asked for.
    if (allocation.fired && allocation.raise == faults::Raise::tooLarge)
        throw std::length_error("injected");
    throw std::bad_alloc();
}

struct ReadFault {
    bool armed = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t at = 0;
    int error = 0;
};
ReadFault reads;

struct WriteFault {
    bool armed = false;
    std::string folder; // with its trailing slash
    off_t at = 0;
    int error = 0;
};
WriteFault writes;
bool noUnnamedFiles = false;

// Device and inode identify the file itself, so a hard link or another spelling of the path still
// matches.
bool isReadTarget(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_dev == reads.device &&
           status.st_ino == reads.inode;
}

// The descriptor's path is compared by prefix, so files created after the guard and files in
// subfolders match as well.
bool isWriteTarget(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0) return false;
    // readlink adds no terminating NUL, hence the view bounded by length.
    return std::string_view(target, std::size_t(length)).starts_with(writes.folder);
}

// How much of count bytes at offset may pass before the fault; -1: none, the call fails.
ssize_t allowed(off_t offset, std::size_t count, off_t at, int error) {
    // With at = 70000, a call for 65536 bytes at offset 0 passes whole, the next at 65536 is cut
    // to 4464, and one at 70000 fails.
    if (offset >= at) {
        errno = error;
        return -1;
    }
    return ssize_t(std::min<off_t>(off_t(count), at - offset));
}

} // namespace

extern "C" {

void* __wrap_malloc(std::size_t size) {
    if (allocationFails(size, false)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __real_malloc(size);
}

// A refused call never reaches the real realloc, so the old block stays valid and still belongs to
// the caller.
void* __wrap_realloc(void* block, std::size_t size) {
    if (allocationFails(size, false)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __real_realloc(block, size);
}

void* __wrap__Znwm(std::size_t size) {
    if (allocationFails(size, true)) raiseFailure();
    return __real__Znwm(size);
}

void* __wrap__Znam(std::size_t size) {
    if (allocationFails(size, true)) raiseFailure();
    return __real__Znam(size);
}

void* __wrap__ZN9blockpool8allocateEm(std::size_t size) {
    if (allocationFails(size, true)) raiseFailure();
    return __real__ZN9blockpool8allocateEm(size);
}

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // The mode argument exists only with these flags, and va_arg may not be used without it.
    // O_TMPFILE shares a bit with O_DIRECTORY, so the whole mask is compared; a plain directory
    // open would otherwise match.
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        std::va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_open(path, flags, mode);
}

ssize_t __wrap_read(int fd, void* buffer, std::size_t count) {
    if (reads.armed && isReadTarget(fd)) {
        // This asks for the position without moving it. A descriptor that cannot seek gives -1 and
        // is read unrestricted.
        const off_t offset = ::lseek(fd, 0, SEEK_CUR);
        if (offset >= 0) {
            const ssize_t n = allowed(offset, count, reads.at, reads.error);
            if (n < 0) return -1;
            count = std::size_t(n);
        }
    }
    return __real_read(fd, buffer, count);
}

ssize_t __wrap_write(int fd, const void* buffer, std::size_t count) {
    if (writes.armed && isWriteTarget(fd)) {
        const off_t offset = ::lseek(fd, 0, SEEK_CUR);
        if (offset >= 0) {
            const ssize_t n = allowed(offset, count, writes.at, writes.error);
            if (n < 0) return -1;
            count = std::size_t(n);
        }
    }
    return __real_write(fd, buffer, count);
}

// The offset comes from the argument, as pwrite ignores the descriptor's own position.
ssize_t __wrap_pwrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    if (writes.armed && isWriteTarget(fd)) {
        const ssize_t n = allowed(offset, count, writes.at, writes.error);
        if (n < 0) return -1;
        count = std::size_t(n);
    }
    return __real_pwrite(fd, buffer, count, offset);
}

} // extern "C"

namespace faults {

FailAllocation::FailAllocation(long nth, Raise raise, Then then) {
    allocation.nth = nth;
    allocation.counted = 0;
    allocation.fired = false;
    allocation.raise = raise;
    allocation.then = then;
    // Armed last: a thread that sees it true also sees the nth, raise and then stored above.
    allocation.armed = true;
}
FailAllocation::~FailAllocation() {
    allocation.armed = false;
    allocation.nth = 0;
    allocation.counted = 0;
    allocation.fired = false;
    allocation.raise = faults::Raise::outOfMemory;
    allocation.then = faults::Then::recover;
}
// Set by the nth allocation alone, not by a refusal for size.
bool FailAllocation::fired() const {
    return allocation.fired;
}

// A request of exactly this many bytes still passes, and 0 sets no limit.
AllocationCeiling::AllocationCeiling(std::size_t bytes) {
    ceiling = bytes;
}
AllocationCeiling::~AllocationCeiling() {
    ceiling = 0;
}

// The file must already exist, since its identity is taken here; a new file later put under the
// same name is not affected.
FailReads::FailReads(const std::filesystem::path& file, off_t at, int error) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) throw std::runtime_error("no file to fail reading");
    reads = {true, status.st_dev, status.st_ino, at, error};
}
FailReads::~FailReads() {
    reads = {};
}

FailWrites::FailWrites(const std::filesystem::path& folder, off_t at, int error) {
    // The path is resolved because the descriptor's link shows a resolved one. The slash keeps
    // "/tmp/a" from matching "/tmp/ab/x".
    writes.folder = std::filesystem::weakly_canonical(folder).string() + "/";
    writes.at = at;
    writes.error = error;
    writes.armed = true;
}
FailWrites::~FailWrites() {
    writes.armed = false;
    writes.folder.clear();
}

NoUnnamedFiles::NoUnnamedFiles() {
    noUnnamedFiles = true;
}
NoUnnamedFiles::~NoUnnamedFiles() {
    noUnnamedFiles = false;
}

} // namespace faults
