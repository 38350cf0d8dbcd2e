#pragma once
// What a program last knew of a file it read or wrote, so that a later save can tell whether
// another program changed, replaced or removed it meanwhile. Free of Qt: both save routes use it.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

#include "platform/base/cstring.h"

namespace afx {

// A FileStamp is a file as it stood at one moment: which file its path named (device and
// inode) and the size and modification time it had. An empty stamp knows no file.
struct FileStamp {
    bool known = false;
    std::string path; // absolute, in the file system's bytes; empty until named
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::timespec modified{};
};

// The stamp of the file open on fd, without a path yet (nothing is allocated, so a save can
// take it at the last moment); empty when fd is not open.
FileStamp stampOf(int fd) noexcept;
// stamp, recorded as the file that path names.
FileStamp stampNamed(FileStamp stamp, const CString& path);
// The file that path (the file system's bytes) names now, without a path; empty when none.
FileStamp stampAt(const std::string& path) noexcept;
// Whether two stamps know the same file in the same state (or both know none).
bool sameState(const FileStamp& a, const FileStamp& b) noexcept;

// What became of the stamped file, as a save to path finds it.
enum class DiskChange {
    none,     // unchanged, or path names some other file than the stamp's
    changed,  // the same file with another size or modification time
    replaced, // path now names another file (one renamed over it, say)
    removed,  // path names no file any more, in a folder that is still there
};
DiskChange changeSince(const FileStamp& stamp, const CString& path);

} // namespace afx
