/*
 * Opens a regular file and serves it through a stdio stream whose refills call back into the
 * object. The constructor fixes a byte budget in readable_. Each refill enters at readSome, passes
 * through the filter if one is set, and ends in readRaw, which counts remaining_ down. restart
 * rewinds the descriptor and renews the budget, while bytesFromFirst scans by explicit offset and
 * disturbs neither.
 */
#include "platform/base/read_snapshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/crt.h"
#include "platform/base/utf8_filter.h"

namespace afx {
namespace {

ReadSnapshot::Status refusal(const struct stat& status) {
    return S_ISDIR(status.st_mode) ? ReadSnapshot::Status::Folder
                                   : ReadSnapshot::Status::NotRegular;
}

} // namespace

ReadSnapshot::ReadSnapshot(const CString& path, std::int64_t unknownSizeLimit) {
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
    // O_NONBLOCK keeps this open from hanging should the name have become a FIFO; it is cleared
    // again once fstat has confirmed a regular file.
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
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    stamp_ = stampOf(fd_);

    sizeKnown_ = status.st_size > 0;
    size_ = sizeKnown_ ? std::int64_t(status.st_size) : 0;
    // The extra byte tells a full file from an overlong one: with a limit of 100, a file of 100
    // bytes leaves remaining_ at 1, one of 101 brings it to 0.
    readable_ = sizeKnown_ ? std::int64_t(status.st_size) : unknownSizeLimit + 1;
    remaining_ = readable_;
    status_ = openStream() ? Status::Open : Status::NoMemory;
}

bool ReadSnapshot::openStream() {
    const cookie_io_functions_t io{readSome, nullptr, nullptr, nullptr};
    // The cookie has no close function, so fclose leaves fd_ open, which restart depends on.
    stream_ = ::fopencookie(this, "r", io);
    return stream_ != nullptr;
}

bool ReadSnapshot::restart() {
    if (status_ != Status::Open) return false;
    if (stream_) std::fclose(stream_);
    stream_ = nullptr;
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        error_ = errno;
        return false;
    }
    remaining_ = readable_;
    error_ = 0;
    if (openStream()) return true;
    error_ = ENOMEM;
    return false;
}

std::int64_t ReadSnapshot::bytesFromFirst(unsigned char byte) const {
    if (status_ != Status::Open) return 0;
    std::vector<char> buffer(std::size_t(1) << 16);
    std::int64_t at = 0;
    std::int64_t found = -1;
    while (at < readable_) {
        const std::size_t want =
            std::size_t(std::min<std::int64_t>(std::int64_t(buffer.size()), readable_ - at));
        const ssize_t got = ::pread(fd_, buffer.data(), want, off_t(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return 0;
        if (got == 0) break;
        if (found < 0)
            if (const void* hit = std::memchr(buffer.data(), byte, std::size_t(got)))
                found = at + (static_cast<const char*>(hit) - buffer.data());
        at += got;
        // A file of known size ends where it ended when opened; only one that told no size is
        // read on to its end.
        if (found >= 0 && sizeKnown_) break;
    }
    if (found < 0) return 0;
    // With a known size of 100 and the first hit at offset 30, this gives 70.
    return (sizeKnown_ ? size_ : at) - found;
}

ReadSnapshot::~ReadSnapshot() {
    if (stream_) std::fclose(stream_);
    if (fd_ >= 0) ::close(fd_);
}

ssize_t ReadSnapshot::readSome(void* cookie, char* buffer, std::size_t size) {
    auto& source = *static_cast<ReadSnapshot*>(cookie);
    // Looked up on every refill, so a new filter does not affect bytes stdio has already buffered.
    if (!source.filter_) return source.readRaw(buffer, size);
    return source.filter_->read(
        buffer, size, [&source](char* to, std::size_t n) { return source.readRaw(to, n); });
}

ssize_t ReadSnapshot::readRaw(char* buffer, std::size_t size) {
    if (remaining_ <= 0) return 0;
    // The budget counts raw bytes, before filtering: with 10 left, a request for 4096 asks for 10.
    if (std::int64_t(size) > remaining_) size = std::size_t(remaining_);
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error_ = errno;
            return -1;
        }
        remaining_ -= got;
        return got;
    }
}

} // namespace afx
