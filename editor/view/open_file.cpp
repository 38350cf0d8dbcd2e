#include "editor/view/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "editor/text/text_list.h"
#include "platform/afx/long_work.h"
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
    int error = 0; // of the read that failed
};

ssize_t readSnapshot(void* cookie, char* buffer, std::size_t size) {
    auto& source = *static_cast<Snapshot*>(cookie);
    if (source.remaining <= 0) return 0;
    if (off_t(size) > source.remaining) size = std::size_t(source.remaining);
    for (;;) {
        const ssize_t got = ::read(source.fd, buffer, size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            source.error = errno;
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

bool fail(CString* reason, CString why) {
    if (reason) *reason = std::move(why);
    return false;
}

bool refuseNonText(CString* reason, const struct stat& status) {
    return fail(reason, S_ISDIR(status.st_mode) ? L"it is a folder" : L"it is not a regular file");
}

constexpr const wchar_t* noMemory = L"there is not enough memory for its text";

bool readInto(const CString& path, TextList& lines, CString* reason) {
    const std::string name = toFileSystemPath(path);
    // A FIFO or a device is never opened: opening one may block or act on its own.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) return fail(reason, systemReason(errno));
    if (!S_ISREG(status.st_mode)) return refuseNonText(reason, status);
    FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return fail(reason, systemReason(errno));
    // The name may have been given to something else since the check above.
    if (::fstat(file.get(), &status) != 0) return fail(reason, systemReason(errno));
    if (!S_ISREG(status.st_mode)) return refuseNonText(reason, status);
    if (status.st_size > largestFile)
        return fail(reason, L"it is larger than 2 GB, the most a text can hold");
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);

    const bool sizeKnown = status.st_size > 0;
    Snapshot source{file.get(), sizeKnown ? status.st_size : unknownSizeLimit + 1};
    const cookie_io_functions_t io{readSnapshot, nullptr, nullptr, nullptr};
    std::FILE* stream = ::fopencookie(&source, "r", io);
    if (!stream) return fail(reason, noMemory);
    // Read beside the current text, so that a failure part-way leaves it whole.
    struct Closer {
        std::FILE* stream;
        ~Closer() { std::fclose(stream); }
    } closer{stream};
    TextList text;
    text.tabSize = lines.tabSize;
    afx::LongWork reading(L"Reading", path);
    text.load(stream, reading.progress(), sizeKnown ? std::int64_t(status.st_size) : 0);
    if (source.error) return fail(reason, systemReason(source.error));
    if (!sizeKnown && source.remaining <= 0)
        return fail(reason, L"it reports no size and holds more than 16 MB");
    lines.swap(text);
    return true;
}

} // namespace

CString systemReason(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0])))
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return fromFileSystemPath(text);
}

bool readTextFile(const CString& path, TextList& lines, CString* reason) {
    try {
        return readInto(path, lines, reason);
    } catch (const std::bad_alloc&) {
        return fail(reason, noMemory);
    } catch (const std::length_error&) {
        return fail(reason, L"it has a line longer than the 2 GB a line can hold");
    } catch (const LoadCancelled&) {
        return fail(reason, CString());
    }
}
