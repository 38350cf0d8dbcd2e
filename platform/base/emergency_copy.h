#pragma once
// The emergency copy: when the program is ended from outside (a signal, the display gone)
// with text that was never saved, the text goes into a new file of its own instead of being
// lost. Free of Qt; the platform's signal and display handling decides when, the program
// supplies what to write.

#include <string>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/replace_file.h"

namespace afx {

// Writes a copy of the text whose file is textPath (empty for a text without a name) with
// write, into a file that did not exist before: NAME.save beside the text, or NAME.save.1,
// .2 ... when that name is taken. Where the text has no name, or no new file can be written
// beside it, the copy goes to the state folder (stateFolder(program)) as NAME or "Noname",
// then the date and time, then ".save". The copy is readable by the user only. Never writes
// over any existing file. Returns 0 and sets copyPath, or the errno of the last attempt.
int writeEmergencyCopy(const CString& textPath, const char* program, const ContentWriter& write,
                       CString& copyPath);

// Writes a new file base, base.1, base.2 ... (the first name that is free), readable by the
// user only, with write, and syncs it; it gets its name only once written whole (where the
// system makes and names unnamed files; elsewhere write runs again on a named file, and one
// that could not be written whole goes again).
// 0 and written set, or the errno of what failed.
int writeFirstFree(const std::string& base, const ContentWriter& write, std::string& written);

// The folder of emergency copies of texts without a place of their own:
// $XDG_STATE_HOME/program, or ~/.local/state/program. Made, mode 0700, when missing.
std::string stateFolder(const char* program);
// The same folder's path, whether it exists or not; nothing is made.
std::string stateFolderPath(const char* program);

// The emergency copies beside the text at textPath (NAME.save, NAME.save.1 ..., whatever
// numbers are missing) that are newer than the text itself, the newest first.
std::vector<CString> newerEmergencyCopies(const CString& textPath);
// The safety copies of the old contents of the file at textPath (through its links) that a
// rewrite in place left beside it, ended before it was done (NAME.quill-old, NAME.quill-old.1
// ...), the newest first: the file may hold part of its new contents and part of the old.
std::vector<CString> safetyCopiesBeside(const CString& textPath);

} // namespace afx
