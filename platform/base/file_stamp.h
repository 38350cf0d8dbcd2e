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
// inode) and the size and modification time it had, or that its path named no file at all.
// An empty stamp knows nothing.
struct FileStamp {
    bool known = false;
    bool absent = false; // known: the path named no file then; the fields below say nothing
    std::string path;    // absolute, in the file system's bytes; empty until named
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
// The stamp of a path that names no file yet (a new text's name), to be named as above.
FileStamp absentFile() noexcept;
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
    created,  // path names a file, where it named none when stamped
};
DiskChange changeSince(const FileStamp& stamp, const CString& path);

// Whether path names a file that this process may not write (by its mode, or on a file system
// mounted read-only): a save to it would fail. False for a path that names nothing.
bool isReadOnlyFile(const CString& path);

} // namespace afx
