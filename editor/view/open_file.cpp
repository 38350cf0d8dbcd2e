#include "editor/view/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "editor/text/text_list.h"
#include "platform/base/crt.h"

namespace {

// Files that report no size (those under /proc, say) are read to their end, up to this much.
constexpr off_t unknownSizeLimit = off_t(16) << 20;
// Line lengths and counts are 32-bit: no larger file can be text here.
constexpr off_t largestFile = INT32_MAX;

// The bytes of an open file, at most as many as it had when it was opened: a file that grows
// while it is read (a log, say) ends where it ended then, instead of never.
struct Snapshot {
    int fd;
    off_t remaining;
    bool failed = false;
};

ssize_t readSnapshot(void* cookie, char* buffer, std::size_t size) {
    auto& source = *static_cast<Snapshot*>(cookie);
    if (source.remaining <= 0) return 0;
    if (off_t(size) > source.remaining) size = std::size_t(source.remaining);
    for (;;) {
        const ssize_t got = ::read(source.fd, buffer, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            source.failed = true;
            return -1;
        }
        source.remaining -= got;
        return got;
    }
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool readTextFile(const CString& path, TextList& lines) {
    const std::string name = toFileSystemPath(path);
    // A FIFO or a device is never opened: opening one may block or act on its own.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return false;
    // The name may have been given to something else since the check above.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (status.st_size > largestFile) return false;
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);

    const bool sizeKnown = status.st_size > 0;
    Snapshot source{file.get(), sizeKnown ? status.st_size : unknownSizeLimit + 1};
    const cookie_io_functions_t io{readSnapshot, nullptr, nullptr, nullptr};
    std::FILE* stream = ::fopencookie(&source, "r", io);
    if (!stream) return false;
    // Read beside the current text, so that a failure part-way leaves it whole.
    TextList text;
    text.tabSize = lines.tabSize;
    bool loaded = true;
    try {
        text.load(stream);
    } catch (const std::bad_alloc&) {
        loaded = false;
    } catch (const std::length_error&) {
        loaded = false;
    }
    std::fclose(stream);
    if (!loaded || source.failed || (!sizeKnown && source.remaining <= 0)) return false;
    lines.swap(text);
    return true;
}
