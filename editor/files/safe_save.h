#pragma once
// Saving the text over a file without ever damaging the copy on disk.

#include "editor/text/text_encoding.h"
#include "platform/base/cstring.h"
#include "platform/base/replace_file.h"

class TextList;

// Writes lines to the file at path as text (every line followed by CR LF, or by LF alone), streamed
// in large blocks without a second copy of the text in memory, through the platform's replaceFile:
// a new file beside the target (the link's target, through a symbolic link) reaches the disk and
// replaces the old file in one rename that keeps its permission bits; where no file can be made
// beside it (a folder the user may not write in) the file is rewritten in place, once the space for
// the new text is reserved. False on any failure, with the file on disk as it was. Like writing the
// file directly, it needs write permission on an existing file and never writes anything but a
// regular file. A long save shows its progress and may be stopped by the user (errno ECANCELED
// then). The bytes are written in the encoding given. report, when given, tells what the
// replacement left (the file written, the fate of a linked file's old bytes); safety copies go to
// Quill's state folder.
bool saveTextFile(const TextList& lines, const CString& path,
                  TextEncoding encoding = TextEncoding::cp1251,
                  afx::ReplaceReport* report = nullptr);
// The same with the lines ended as given.
bool saveTextFile(const TextList& lines, const CString& path, TextEncoding encoding, LineEnds ends,
                  afx::ReplaceReport* report = nullptr);
