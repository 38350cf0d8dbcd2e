#pragma once
// Emergency copies in the state folder are the one trace of a text that had no name (or no
// folder it could be written in) when its program was ended from outside; a safety copy there
// holds the old contents of a file whose rewrite in place was ended midway. The next start tells
// of them, and of each one only once: a record beside them keeps the names already told.

#include <string>
#include <vector>

#include "platform/base/cstring.h"

namespace afx {

// The emergency copies in folder (regular files named NAME.save or NAME.save.N), and the
// safety copies a rewrite in place ended midway left there (NAME.quill-old, NAME.quill-old.N),
// by name, the newest first; none when the folder cannot be read.
std::vector<std::string> emergencyCopiesIn(const std::string& folder);

// The copies in the program's state folder (stateFolderPath) that no earlier call returned, as
// full paths, the newest first; from now on they count as told. The record (the folder's file
// "mentioned") keeps only the copies still there, so one the user removed is forgotten with it.
// Makes no folder. When the record cannot be written, the same copies are told again next time.
std::vector<CString> takeUnmentionedCopies(const char* program);
// Whether a copy's path is one of the safety copies above.
bool isSafetyCopy(const CString& path);

} // namespace afx
