#pragma once
// Replacing a file's contents so that neither a failure nor the program's end at any moment
// damages the file on disk or leaves a half-written file beside it. Free of Qt: the editor's
// own Save and the framework's document save both go through it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/base/file_stamp.h"

namespace afx {

// Writes the new contents into file from its start. Returns 0, or the errno of what failed,
// or -1 for a failure that is no file error (the writer's own); ECANCELED when the user
// stopped it (afx::LongWork), which leaves the old file as a failure does. A write the file refused
// fails the replacement even when the writer caught its CFileException and went on.
using ContentWriter = std::function<int(CFile& file)>;

// What a replacement tells besides its result.
struct ReplaceReport {
    // In: the program whose state folder ($XDG_STATE_HOME/program) keeps a safety copy that
    // cannot be made beside the file; null: none is made there.
    const char* program = nullptr;
    // In: the permission bits of a file that does not exist yet; 0: 0666 less the umask.
    unsigned newFileMode = 0;
    // Out: the file as the replacement left it with the new contents, or with the old ones
    // put back (unnamed, for the caller to name); empty when it is neither.
    FileStamp written;
    // Out, after a failure: what became of the old contents of a file rewritten in place.
    enum class OldBytes { untouched, putBack, keptInCopy } oldBytes = OldBytes::untouched;
    CString safetyCopy; // keptInCopy: the file that holds them
};

// The words for what became of the old contents after a failed replacement, a sentence to
// follow its reason; empty when they were never touched.
CString oldBytesNote(const ReplaceReport& report);

// Writes path's new contents with write and puts them in place of the old ones. The new
// contents go into an unnamed file in the target's folder, reach the disk, get a hidden name
// beside the target only then and are renamed over it at once, keeping its owner and its
// permission bits; where the file system makes no unnamed files, a hidden named file takes
// their place from the start. Where no file was there when the replacement began, one that
// another program made there meanwhile stays, and the replacement fails with EEXIST. A symbolic
// link is followed, so it still points at the text. An existing file must be writable to the user,
// and must be a regular file.
//
// A file with more than one name (hard links) stays one file: it is rewritten in place, after
// its old contents are kept in a safety copy (NAME.quill-old beside it, .1, .2 ... when that
// name is taken, or in the state folder of report's program when no copy can be made there).
// The copy gets its name only once it is whole, and goes once the new contents are on the
// disk; when writing them fails or the user stops it, the old ones are put back from it and it
// goes too; when that fails as well, it stays. Owner, mode, links and inode stay. A copy left
// beside the file (NAME.quill-old ...) is the sign that a rewrite was ended midway.
//
// Where no file can be made beside the target (a folder the user may not write in, a file
// mounted on its own), the old file is rewritten in place, but only when knownSize gives the
// exact size of the new contents: the space is reserved first, so a full disk or the
// file-size limit fails before a byte changes. knownSize -1: such a replacement fails.
//
// Hidden files of the program's own that an earlier run left in that folder (a crash in the
// instant between naming and renaming) are removed on the way: those of the name pattern,
// regular files of the user, older than this process.
//
// Returns 0, or an errno (-1 for the writer's own failure); the file on disk is then as it
// was. Raises nothing; exhausted memory is ENOMEM.
int replaceFile(const CString& path, const ContentWriter& write, std::int64_t knownSize = -1,
                ReplaceReport* report = nullptr);

// Runs write on a new file open on fd, which it takes over, then syncs and closes it: 0, or
// the errno of what failed (-1 for the writer's own failure).
int writeNewFile(int fd, const CString& path, const ContentWriter& write);

// What the names of the safety copies of a file rewritten in place end with, before a number.
inline constexpr std::string_view safetyCopySuffix = ".quill-old";
// The name of the first safety copy a rewrite in place of the file at path makes beside it
// (links followed), in the file system's bytes; empty when path is empty.
std::string safetyCopyBase(const CString& path);

// Whether an errno from opening an unnamed file (O_TMPFILE) says the kernel or the file system
// makes none.
bool noUnnamedFiles(int error);
// Gives the unnamed file open on fd the name, which must be free: 0, or -1 with errno set
// (EEXIST when the name is taken). Allocates nothing.
int linkUnnamedFile(int fd, const char* name);

// The hidden name a replacement of the file named name uses (".name.quill-XXXXXX"), and
// whether a name is one of them.
bool isReplacementTemporary(const std::string& name);

} // namespace afx
