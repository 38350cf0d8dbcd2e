#pragma once
// What a document's Serialize sees of the framework's archive: its direction, its file and the
// file's path. Nothing is read from or written to the archive's own buffer.

#include "platform/base/cstring.h"
#include "platform/base/file.h"

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* file, UINT mode) : file_(file), mode_(mode) {
        if (file) m_strFileName = file->GetFilePath();
    }
    BOOL IsStoring() const { return (mode_ & load) == 0; }
    BOOL IsLoading() const { return (mode_ & load) != 0; }
    CFile* GetFile() const { return file_; }

    CString m_strFileName;

private:
    CFile* file_;
    UINT mode_;
};
