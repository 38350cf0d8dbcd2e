#pragma once
// Saving the text over a file without ever damaging the copy on disk.

#include "platform/base/cstring.h"

class TextList;

// Writes lines to the file at path as text (every line followed by CR LF). The text goes into
// a new file beside the target, reaches the disk, and then replaces the old file in one rename
// that keeps its permission bits; through a symbolic link, the new file goes beside the link's
// target, so the link still points at it. Where no file can be made beside it (a folder the
// user may not write in) the file is rewritten in place, once the space for the new text is
// reserved. False on any failure, with the file on disk as it was. Like writing the file
// directly, it needs write permission on an existing file and never writes anything but a
// regular file.
bool saveTextFile(const TextList& lines, const CString& path);
