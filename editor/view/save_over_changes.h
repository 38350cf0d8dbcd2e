#pragma once
// The editor's saves and the file on disk: before writing, a file that another program changed,
// replaced or removed since the text was read or saved is written over only when the user says
// so; after writing, the file as written is remembered, so the next save asks nothing.

#include "platform/base/cstring.h"
#include "platform/base/replace_file.h"

class CQuillDoc;
class CQuillView;

// Before a save of the view's text to path: true to go on (the file is as the text left it, or
// the user chose to replace it); false writes nothing and keeps the text as it is.
bool mayWriteOver(CQuillView& view, const CString& path);

// After a save to path, whatever its result: remembers the file as the save left it, when
// path is the text's own file (after a Save As that succeeded, its new one).
void rememberWrittenFile(CQuillDoc& doc, const afx::ReplaceReport& report, const CString& path);
