#include "editor/view/safe_save.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "editor/text/text_list.h"
#include "platform/base/crt.h"

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, reporting the error a delayed write may only show here.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The text's bytes, made by the list's stream writer before any file is touched.
class Rendered {
public:
    Rendered() = default;
    Rendered(const Rendered&) = delete;
    Rendered& operator=(const Rendered&) = delete;
    ~Rendered() { std::free(data_); }
    bool make(const TextList& lines) {
        std::FILE* stream = ::open_memstream(&data_, &size_);
        if (!stream) return false;
        bool written = false;
        try {
            written = lines.save(stream);
        } catch (...) {
            std::fclose(stream);
            throw;
        }
        return std::fclose(stream) == 0 && written;
    }
    const char* data() const { return data_; }
    off_t size() const { return off_t(size_); }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// A write past the file-size limit must fail with EFBIG, not end the program.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &old_);
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;
    ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &old_, nullptr); }

private:
    struct sigaction old_ {};
};

bool writeAll(int fd, const char* data, off_t size) {
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, std::size_t(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

bool withinFileSizeLimit(off_t size) {
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           rlim_t(size) <= limit.rlim_cur;
}

// The folder part of a path with its trailing slash; empty for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a chain of symbolic links ends at, which need not exist yet. A chain too long to
// follow is left for the later steps to fail on.
std::string followLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || std::size_t(length) >= target.size()) break;
        target.resize(std::size_t(length));
        path = target.starts_with('/') ? target : folderOf(path) + target;
    }
    return path;
}

// A hidden name beside the target, kept short enough for the longest file names and cut at a
// character boundary of the file system's UTF-8.
std::string tempNameBeside(const std::string& target) {
    const std::string folder = folderOf(target);
    std::string name = target.substr(folder.size());
    std::size_t keep = std::min<std::size_t>(name.size(), 64);
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return folder + "." + name.substr(0, keep) + ".quill-XXXXXX";
}

void syncFolder(const std::string& folder) {
    const FileDescriptor dir(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

enum class Outcome { saved, failed, notBeside };

// old: the existing file's status, null when there is none.
Outcome replaceWithNewFile(const std::string& target, const Rendered& text,
                           const struct stat* old) {
    std::string temp = tempNameBeside(target);
    // Worked out before the rename: nothing may fail between the rename and reporting it.
    const std::string folder = folderOf(target);
    FileDescriptor file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.get() < 0)
        return errno == EACCES || errno == EPERM ? Outcome::notBeside : Outcome::failed;
    // The owner first: changing it clears the set-id bits that the mode below restores. Only
    // the owner or root may give a file away, so this may fail and leave the saver's own.
    if (old) static_cast<void>(::fchown(file.get(), old->st_uid, old->st_gid) == 0);
    const mode_t mode = old ? old->st_mode & 07777 : newFileMode();
    const bool written = writeAll(file.get(), text.data(), text.size()) &&
                         ::fchmod(file.get(), mode) == 0 && ::fsync(file.get()) == 0;
    if (file.close() && written && ::rename(temp.c_str(), target.c_str()) == 0) {
        syncFolder(folder);
        return Outcome::saved;
    }
    const int error = errno;
    ::unlink(temp.c_str());
    // A target that cannot be renamed over (a file mounted on its own) is still writable.
    return written && (error == EXDEV || error == EBUSY) ? Outcome::notBeside : Outcome::failed;
}

// Only once the blocks for the new text are reserved does a byte of the old one change, so
// a full disk or the file-size limit fails before the file is touched; only an I/O error in
// the middle of the writes could still leave it damaged.
bool rewriteInPlace(int fd, const Rendered& text, off_t oldSize) {
    if (!withinFileSizeLimit(text.size())) return false;
    if (text.size() > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, text.size()) != 0) {
        // Without reservation only a text that fits in the old file's own blocks is safe.
        if ((errno != EOPNOTSUPP && errno != ENOSYS) || text.size() > oldSize) return false;
    }
    return writeAll(fd, text.data(), text.size()) && ::ftruncate(fd, text.size()) == 0 &&
           ::fsync(fd) == 0;
}

} // namespace

bool saveTextFile(const TextList& lines, const CString& path) {
    try {
        Rendered text;
        if (!text.make(lines)) return false;
        const FileSizeSignalIgnored noSignal;
        const std::string target = followLinks(toFileSystemPath(path));
        struct stat old {};
        const bool exists = ::stat(target.c_str(), &old) == 0;
        if (!exists && errno != ENOENT) return false;
        // A folder, a FIFO or a device is no text file to replace.
        if (exists && !S_ISREG(old.st_mode)) return false;
        // The file's own permission decides, as when writing it directly: a read-only file
        // stays as it is even in a folder that would let it be replaced.
        const FileDescriptor existing(
            exists ? ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1);
        if (exists && existing.get() < 0) return false;
        switch (replaceWithNewFile(target, text, exists ? &old : nullptr)) {
        case Outcome::saved:
            return true;
        case Outcome::failed:
            return false;
        case Outcome::notBeside:
            break;
        }
        return exists && rewriteInPlace(existing.get(), text, old.st_size);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
