#include "platform/base/read_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/crt.h"

namespace afx {
namespace {

ReadSnapshot::Status refusal(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? ReadSnapshot::Status::Folder
                                   : ReadSnapshot::Status::NotRegular;
}

} // namespace

ReadSnapshot::ReadSnapshot(const CString& path, std::int64_t largestSize,
                           std::int64_t unknownSizeLimit) {
    const std::string name = toFileSystemPath(path);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        error_ = errno;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        status_ = refusal(status);
        return;
    }
    fd_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    // The name may have been given to something else since the check above.
    if (::fstat(fd_, &status) != 0) {
        error_ = errno;
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        status_ = refusal(status);
        return;
    }
    if (status.st_size > largestSize) {
        status_ = Status::TooLarge;
        return;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    stamp_ = stampOf(fd_);

    sizeKnown_ = status.st_size > 0;
    size_ = sizeKnown_ ? std::int64_t(status.st_size) : 0;
    remaining_ = sizeKnown_ ? std::int64_t(status.st_size) : unknownSizeLimit + 1;
    const cookie_io_functions_t io{readSome, nullptr, nullptr, nullptr};
    stream_ = ::fopencookie(this, "r", io);
    status_ = stream_ ? Status::Open : Status::NoMemory;
}

ReadSnapshot::~ReadSnapshot() {
    if (stream_) std::fclose(stream_);
    if (fd_ >= 0) ::close(fd_);
}

ssize_t ReadSnapshot::readSome(void* cookie, char* buffer, std::size_t size) {
    auto& source = *static_cast<ReadSnapshot*>(cookie);
    if (source.remaining_ <= 0) return 0;
    if (std::int64_t(size) > source.remaining_) size = std::size_t(source.remaining_);
    for (;;) {
        const ssize_t got = ::read(source.fd_, buffer, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            source.error_ = errno;
            return -1;
        }
        source.remaining_ -= got;
        return got;
    }
}

} // namespace afx
