#pragma once
// Faults injected under the code being tested. The test binary is linked with the allocators
// (the text's block pool, malloc, realloc, operator new and new[]) and read, write and pwrite
// wrapped, and open: the calls that the program's own code makes pass through fault_injection.cpp,
// which lets them fail on request. Calls made from inside Qt or the shared C and C++ run-time
// libraries do not pass through it, so a fault never strikes inside the toolkit.
//
//   faults::FailAllocation fault(3);       // the third allocation from now fails, only that one
//   faults::FailReads reads(path, 70000);  // reading that file fails at its byte 70000

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>

namespace faults {

// What a failing allocation raises: the allocators' std::bad_alloc (a null pointer from the
// malloc family), or the std::length_error that the text raises for a size past 32 bits (only
// the allocators that raise are counted then).
enum class Raise { outOfMemory, tooLarge };
// Whether only the chosen allocation fails, or every one from it on.
enum class Then { recover, stayExhausted };

// While this lives, the nth allocation counted from now on (1: the next one) fails.
class FailAllocation {
public:
    explicit FailAllocation(long nth, Raise raise = Raise::outOfMemory, Then then = Then::recover);
    ~FailAllocation();
    FailAllocation(const FailAllocation&) = delete;
    FailAllocation& operator=(const FailAllocation&) = delete;
    // Whether the chosen allocation was reached.
    bool fired() const;
};

// While this lives, every single allocation larger than bytes fails, as on a machine without
// that much memory to spare.
class AllocationCeiling {
public:
    explicit AllocationCeiling(std::size_t bytes);
    ~AllocationCeiling();
    AllocationCeiling(const AllocationCeiling&) = delete;
    AllocationCeiling& operator=(const AllocationCeiling&) = delete;
};

// While this lives, reading the file (whatever name it is opened by) stops short at byte `at`
// of it, and a read from there on fails with error.
class FailReads {
public:
    FailReads(const std::filesystem::path& file, off_t at, int error = EIO);
    ~FailReads();
    FailReads(const FailReads&) = delete;
    FailReads& operator=(const FailReads&) = delete;
};

// While this lives, writing a file in folder stops short at byte `at` of the file, and a
// write from there on fails with error.
class FailWrites {
public:
    FailWrites(const std::filesystem::path& folder, off_t at, int error = EIO);
    ~FailWrites();
    FailWrites(const FailWrites&) = delete;
    FailWrites& operator=(const FailWrites&) = delete;
};

// While this lives, the file system makes no unnamed files (open with O_TMPFILE fails with
// EOPNOTSUPP), as on file systems without them.
class NoUnnamedFiles {
public:
    NoUnnamedFiles();
    ~NoUnnamedFiles();
    NoUnnamedFiles(const NoUnnamedFiles&) = delete;
    NoUnnamedFiles& operator=(const NoUnnamedFiles&) = delete;
};

} // namespace faults
