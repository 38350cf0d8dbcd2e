#pragma once
// The framework's file object: a file opened by path that raises CFileException when a read or
// a write fails. Raw bytes, no text-mode translation. Free of Qt: the text storage links it.

#include <cstdint>

#include "platform/base/cstring.h"
#include "platform/base/types.h"

// Raised (by value) when a CFile operation fails.
class CFileException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    CFileException() = default;
    CFileException(int cause, LONG osError, CString fileName = {})
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
    // The framework's exceptions are deleted by whoever catches them; ours are values.
    void Delete() {}

    int m_cause = none;
    LONG m_lOsError = 0; // errno of the failed call
    CString m_strFileName;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeNoTruncate = 0x0100,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };

    CFile() = default;
    // Opens the file; raises CFileException when it cannot be opened.
    CFile(const wchar_t* path, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens the file; on failure returns FALSE and fills error when given.
    virtual BOOL Open(const wchar_t* path, UINT openFlags, CFileException* error = nullptr);
    // Reads up to count bytes; returns how many were read, 0 at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    // Writes all count bytes or raises CFileException.
    virtual void Write(const void* buffer, UINT count);
    virtual void Flush();
    // Goes back to the file's first byte; raises CFileException when the file cannot seek.
    virtual void SeekToBegin();
    virtual void Close();
    // Closes without raising.
    virtual void Abort();

    // The file's size in bytes; raises CFileException when it cannot be known.
    virtual std::uint64_t GetLength() const;
    const CString& GetFilePath() const { return path_; }
    int handle() const { return fd_; }

protected:
    int fd_ = -1;
    CString path_;
};
