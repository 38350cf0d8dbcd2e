#include "platform/base/file.h"

#include "platform/base/crt.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int causeOf(int error) {
    switch (error) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
    case ENXIO:
    case ENODEV:
        return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return CFileException::accessDenied;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return CFileException::diskFull;
    case EBADF:
        return CFileException::invalidFile;
    case EIO:
        return CFileException::hardIO;
    default:
        return CFileException::genericException;
    }
}

// The full path, as the framework records it: the current folder before a relative path.
CString fullPath(const wchar_t* path) {
    std::error_code ignored;
    std::filesystem::path bytes(toFileSystemPath(path));
    auto absolute = std::filesystem::absolute(bytes, ignored);
    if (absolute.empty()) return path;
    return fromFileSystemPath(absolute.lexically_normal().native());
}

} // namespace

CFile::CFile(const wchar_t* path, UINT openFlags) {
    CFileException error;
    if (!Open(path, openFlags, &error)) throw error;
}

CFile::~CFile() {
    Abort();
}

BOOL CFile::Open(const wchar_t* path, UINT openFlags, CFileException* error) {
    Abort();
    auto fail = [&](int osError) {
        if (error) *error = CFileException(causeOf(osError), osError, path ? path : L"");
        return FALSE;
    };
    if (!path) return fail(EINVAL);

    int flags = O_CLOEXEC | O_NONBLOCK; // not blocking while opening: a pipe would hang here
    switch (openFlags & 3) {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    default:
        flags |= O_RDWR;
        break;
    }
    if (openFlags & modeCreate) flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);

    int fd;
    do
        fd = ::open(toFileSystemPath(path).c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(errno);

    struct stat status;
    int osError = 0;
    if (::fstat(fd, &status) != 0) osError = errno;
    // A file to read is a regular file: a folder does not open, nor does a device or a pipe,
    // which could keep a reader waiting.
    else if ((openFlags & 3) != modeWrite && !S_ISREG(status.st_mode))
        osError = S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        osError = errno;
    if (osError) {
        ::close(fd);
        return fail(osError);
    }
    fd_ = fd;
    path_ = fullPath(path);
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (fd_ < 0) throw CFileException(CFileException::invalidFile, EBADF, path_);
    ssize_t got;
    do
        got = ::read(fd_, buffer, count);
    while (got < 0 && errno == EINTR);
    if (got < 0) throw CFileException(causeOf(errno), errno, path_);
    return UINT(got);
}

void CFile::Write(const void* buffer, UINT count) {
    if (fd_ < 0) throw CFileException(CFileException::invalidFile, EBADF, path_);
    auto* bytes = static_cast<const char*>(buffer);
    while (count > 0) {
        ssize_t put = ::write(fd_, bytes, count);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) throw CFileException(causeOf(errno), errno, path_);
        if (put == 0) throw CFileException(CFileException::diskFull, ENOSPC, path_);
        bytes += put;
        count -= UINT(put);
    }
}

void CFile::SeekToBegin() {
    if (fd_ < 0) throw CFileException(CFileException::invalidFile, EBADF, path_);
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw CFileException(CFileException::badSeek, errno, path_);
}

std::uint64_t CFile::GetLength() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0)
        throw CFileException(CFileException::genericException, errno, path_);
    return std::uint64_t(status.st_size);
}

// Writes reach the system at once; Flush also makes them durable, as the framework's does.
void CFile::Flush() {
    if (fd_ < 0) return;
    // Devices and pipes cannot be synced, and need not be.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
        throw CFileException(causeOf(errno), errno, path_);
}

void CFile::Close() {
    if (fd_ < 0) return;
    int fd = fd_;
    fd_ = -1;
    CString path = std::move(path_);
    path_.clear();
    // The descriptor is gone even when close fails, so it is never retried; a failure here
    // can be a write error reported late.
    if (::close(fd) != 0 && errno != EINTR) throw CFileException(causeOf(errno), errno, path);
}

void CFile::Abort() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}
