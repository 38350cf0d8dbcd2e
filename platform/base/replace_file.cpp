#include "platform/base/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/crt.h"
#include "platform/base/emergency_copy.h"
#include "platform/base/long_work.h"

namespace {

constexpr std::string_view temporaryTag = ".quill-";
constexpr std::size_t randomLength = 6;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Hands the descriptor over.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// The new contents' file as the writer sees it: the framework's file on a descriptor of ours,
// which remembers the first write that failed and how far the writes reached.
class TargetFile : public CFile {
public:
    // Takes fd over at once: a copy of the path that runs out of memory closes it.
    TargetFile(int fd, const CString& path) {
        fd_ = fd;
        path_ = path;
    }
    void Write(const void* buffer, UINT count) override {
        try {
            CFile::Write(buffer, count);
            written += count;
        } catch (const CFileException& e) {
            if (!error) error = e.m_lOsError ? int(e.m_lOsError) : EIO;
            throw;
        }
    }
    int descriptor() const { return fd_; }
    // Closes now, reporting the error a delayed write may only show here.
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }
    int error = 0;
    std::int64_t written = 0;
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

// The writer's result, or the file's own error that the writer may have caught.
int runWriter(const afx::ContentWriter& write, TargetFile& file) {
    int result = -1;
    try {
        result = write(file);
    } catch (const CFileException& e) {
        result = e.m_lOsError ? int(e.m_lOsError) : EIO;
    } catch (const std::bad_alloc&) {
        result = ENOMEM;
    } catch (...) {
        result = -1;
    }
    return file.error ? file.error : result;
}

bool withinFileSizeLimit(std::int64_t size) {
    struct rlimit limit {};
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
           rlim_t(size) <= limit.rlim_cur;
}

// The folder part of a path with its trailing slash; empty for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string openableFolder(const std::string& folder) {
    return folder.empty() ? std::string(".") : folder;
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

// The start of the target's file name, at most limit bytes, cut at a character boundary of the
// file system's UTF-8, so that a name made from it stays short enough for the longest names.
std::string nameStart(const std::string& target, std::size_t limit) {
    const std::string name = target.substr(folderOf(target).size());
    std::size_t keep = std::min<std::size_t>(name.size(), limit);
    while (keep > 0 && keep < name.size() &&
           (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return name.substr(0, keep);
}

// The hidden name's start beside the target.
std::string temporaryPrefix(const std::string& target) {
    return folderOf(target) + "." + nameStart(target, 64) + std::string(temporaryTag);
}

std::string randomSuffix() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 generator{std::random_device{}() ^ std::uint64_t(::getpid())};
    std::string suffix(randomLength, 'x');
    for (char& c : suffix)
        c = letters[generator() % (sizeof letters - 1)];
    return suffix;
}

// When this process started, in seconds since the epoch: the boot time plus the process's
// start in clock ticks after it. Where /proc cannot tell, the moment this library was loaded.
const std::time_t loadedAt = std::time(nullptr);

std::time_t processStart() {
    static const std::time_t start = [] {
        std::ifstream stat("/proc/self/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        std::ifstream system("/proc/stat");
        std::string key;
        long long boot = -1;
        while (system >> key)
            if (key == "btime") {
                system >> boot;
                break;
            }
        const long ticks = ::sysconf(_SC_CLK_TCK);
        if (close == std::string::npos || boot < 0 || ticks <= 0) return loadedAt;
        // The start time is the 20th field after the closing parenthesis.
        std::istringstream fields(line.substr(close + 1));
        std::string field;
        for (int i = 0; i < 20 && fields >> field; ++i) {
        }
        if (!fields) return loadedAt;
        const unsigned long long started = std::strtoull(field.c_str(), nullptr, 10);
        return std::time_t(boot + (long long)(started / (unsigned long long)ticks));
    }();
    return start;
}

// Removes what a replacement killed between naming its file and the rename left in folder.
// Only our own are taken: the name pattern, a regular file (no link) of the user, and last
// changed before this process started, so no other running save loses its file.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(openableFolder(folder).c_str());
    if (!dir) return;
    const std::time_t start = processStart();
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!afx::isReplacementTemporary(entry->d_name)) continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) || status.st_uid != user || status.st_mtime >= start) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void syncFolder(const std::string& folder) {
    const FileDescriptor dir(
        ::open(openableFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the unnamed file a hidden name beside the target, into name; false with errno set.
// The name is taken over only once linked, without allocating, so that nothing can fail
// between the link and the guard that removes it again.
bool nameUnnamedFile(int fd, const std::string& prefix, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + randomSuffix();
        if (afx::linkUnnamedFile(fd, candidate.c_str()) == 0) {
            name.swap(candidate);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// A new hidden file of prefix's pattern; the name is set on success.
int createNamedFile(const std::string& prefix, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = prefix + randomSuffix();
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) name.swap(candidate);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Renames from over to; where to named no file when the save began (fresh), a file another
// program made there meanwhile is not written over: EEXIST. A file system that cannot tell
// renames as usual.
int renameInto(const std::string& from, const std::string& to, bool fresh) {
    if (fresh) {
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL && errno != ENOSYS) return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

struct Outcome {
    enum Kind { saved, failed, notBeside } kind;
    int error = 0;
};

// old: the existing file's status, null when there is none.
Outcome replaceWithNewFile(const std::string& target, const CString& path,
                           const afx::ContentWriter& write, const struct stat* old,
                           afx::ReplaceReport& report) {
    // Worked out before the file exists: nothing may fail between the rename and reporting it.
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    const mode_t mode = old                  ? old->st_mode & 07777
                        : report.newFileMode ? mode_t(report.newFileMode)
                                             : newFileMode();
    std::string named;
    int fd = ::open(openableFolder(folder).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && afx::noUnnamedFiles(errno)) fd = createNamedFile(prefix, 0600, named);
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS
                   ? Outcome{Outcome::notBeside, errno}
                   : Outcome{Outcome::failed, errno};
    // A named file goes again on every way out but the rename.
    struct RemovedUnlessKept {
        std::string* name;
        ~RemovedUnlessKept() {
            if (!name->empty()) ::unlink(name->c_str());
        }
    } removed{&named};

    TargetFile file(fd, path);
    // The owner first: changing it clears the set-id bits that the mode below restores. Only
    // the owner or root may give a file away, so this may fail and leave the saver's own.
    if (old) static_cast<void>(::fchown(fd, old->st_uid, old->st_gid) == 0);
    int error = runWriter(write, file);
    if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The rename changes neither the inode nor the modification time.
    if (error == 0) report.written = afx::stampOf(fd);
    if (named.empty() && error == 0 && !nameUnnamedFile(fd, prefix, named)) error = errno;
    const int closeError = file.close();
    if (error == 0) error = closeError;
    if (error == 0 && renameInto(named, target, old == nullptr) != 0) {
        error = errno;
        // A target that cannot be renamed over (a file mounted on its own) is still writable.
        if (error == EXDEV || error == EBUSY) {
            report.written = {};
            return {Outcome::notBeside, error};
        }
    }
    if (error != 0) {
        report.written = {};
        return {Outcome::failed, error};
    }
    named.clear();
    syncFolder(folder);
    return {Outcome::saved};
}

// Only once the blocks for the new contents are reserved does a byte of the old ones change,
// so a full disk or the file-size limit fails before the file is touched; only an I/O error
// in the middle of the writes could still leave it damaged.
int rewriteInPlace(FileDescriptor& existing, const CString& path, const afx::ContentWriter& write,
                   std::int64_t size, off_t oldSize, afx::ReplaceReport& report) {
    if (!withinFileSizeLimit(size)) return EFBIG;
    if (size > 0 && ::fallocate(existing.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(size)) != 0) {
        // Without reservation only contents that fit in the old file's own blocks are safe.
        if ((errno != EOPNOTSUPP && errno != ENOSYS) || size > oldSize) return errno;
    }
    TargetFile file(existing.release(), path);
    // Once the old bytes start to change, stopping halfway would leave neither text.
    const afx::NoCancel finishOnceStarted;
    int error = runWriter(write, file);
    if (error == 0 && ::ftruncate(file.descriptor(), off_t(file.written)) != 0) error = errno;
    if (error == 0 && ::fsync(file.descriptor()) != 0) error = errno;
    if (error == 0) report.written = afx::stampOf(file.descriptor());
    const int closeError = file.close();
    if (error == 0) error = closeError;
    if (error != 0) report.written = {};
    return error;
}

// Copies what is left of the file open on source into file; 0 or the errno of a failed read.
int copyRest(int source, CFile& file) {
    std::vector<char> buffer(std::size_t(1) << 16);
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        file.Write(buffer.data(), UINT(got));
    }
}

// NAME.quill-old, with room for the numbers of taken names under the longest names.
std::string safetyCopyName(const std::string& target) {
    return nameStart(target, 230) + std::string(afx::safetyCopySuffix);
}

// Keeps the old contents of target in a new file of their own, synced: beside it, or in the
// program's state folder where no copy can be made there (a closed folder, a full disk).
int keepOldBytes(const std::string& target, const char* program, std::string& copy) {
    const FileDescriptor source(::open(target.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
    if (source.get() < 0) return errno;
    const auto copyAll = [&source](CFile& file) {
        if (::lseek(source.get(), 0, SEEK_SET) != 0) return errno;
        return copyRest(source.get(), file);
    };
    const std::string name = safetyCopyName(target);
    const int error = afx::writeFirstFree(folderOf(target) + name, copyAll, copy);
    if (error == 0 || !program) return error;
    const std::string folder = afx::stateFolder(program);
    if (folder.empty()) return error;
    return afx::writeFirstFree(folder + "/" + name, copyAll, copy);
}

// Writes the safety copy's bytes back over the file open on fd, which held size bytes. Nothing
// here allocates: exhausted memory cannot stop the old bytes from going back.
bool putBack(int fd, const std::string& copy, off_t size) {
    const FileDescriptor source(::open(copy.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0) return false;
    char buffer[16384];
    for (off_t at = 0;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(fd, buffer + done, std::size_t(got - done), at);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
            at += put;
        }
    }
    return ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
}

// A file of several names is rewritten in place, so that every name sees the new contents,
// after a safety copy of the old ones that puts them back when the writing fails.
int rewriteKeepingLinks(FileDescriptor& existing, const std::string& target, const CString& path,
                        const afx::ContentWriter& write, std::int64_t knownSize,
                        const struct stat& old, afx::ReplaceReport& report) {
    // A full disk or the file-size limit, where they can be seen before, fail before anything.
    if (knownSize >= 0 && !withinFileSizeLimit(knownSize)) return EFBIG;
    if (knownSize > 0 &&
        ::fallocate(existing.get(), FALLOC_FL_KEEP_SIZE, 0, off_t(knownSize)) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    std::string copy;
    if (const int error = keepOldBytes(target, report.program, copy); error != 0) return error;
    // What may still fail for want of memory is done before a byte changes, and a failure
    // there takes the copy away again.
    struct RemovedOnFailure {
        const std::string* copy;
        bool keep = false;
        ~RemovedOnFailure() {
            if (!keep) ::unlink(copy->c_str());
        }
    } removeCopy{&copy};
    // Until the old bytes are back, the copy must survive a crash, its name too.
    syncFolder(folderOf(copy));
    CString copyName = fromFileSystemPath(copy);
    TargetFile file(existing.release(), path);
    removeCopy.keep = true;
    // The user may stop the writing at any point: the copy puts the old bytes back.
    int error = runWriter(write, file);
    if (error == 0 && ::ftruncate(file.descriptor(), off_t(file.written)) != 0) error = errno;
    if (error == 0 && ::fsync(file.descriptor()) != 0) error = errno;
    if (error == 0 || putBack(file.descriptor(), copy, old.st_size)) {
        report.written = afx::stampOf(file.descriptor());
        ::unlink(copy.c_str());
        if (error != 0) report.oldBytes = afx::ReplaceReport::OldBytes::putBack;
    } else {
        report.oldBytes = afx::ReplaceReport::OldBytes::keptInCopy;
        report.safetyCopy.swap(copyName);
    }
    const int closeError = file.close();
    return error != 0 ? error : closeError;
}

int replace(const CString& path, const afx::ContentWriter& write, std::int64_t knownSize,
            afx::ReplaceReport& report) {
    const FileSizeSignalIgnored noSignal;
    const std::string target = followLinks(toFileSystemPath(path));
    if (target.empty()) return ENOENT;
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return errno;
    // A folder, a FIFO or a device is no file to replace.
    if (exists && !S_ISREG(old.st_mode)) return S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
    // The file's own permission decides, as when writing it directly: a read-only file stays
    // as it is even in a folder that would let it be replaced.
    FileDescriptor existing(
        exists ? ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1);
    if (exists && existing.get() < 0) return errno;
    if (exists && old.st_nlink > 1)
        return rewriteKeepingLinks(existing, target, path, write, knownSize, old, report);
    removeStaleTemporaries(folderOf(target));
    const Outcome outcome =
        replaceWithNewFile(target, path, write, exists ? &old : nullptr, report);
    if (outcome.kind != Outcome::notBeside) return outcome.error;
    if (!exists || knownSize < 0) return outcome.error;
    return rewriteInPlace(existing, path, write, knownSize, old.st_size, report);
}

} // namespace

namespace afx {

CString oldBytesNote(const ReplaceReport& report) {
    switch (report.oldBytes) {
    case ReplaceReport::OldBytes::untouched:
        break;
    case ReplaceReport::OldBytes::putBack:
        return L"Its old contents were put back.";
    case ReplaceReport::OldBytes::keptInCopy:
        // not shown: the programs show afxtext::oldBytesNote, in the user's language
        return L"Its old contents could not be put back; they are kept in " + report.safetyCopy +
               L".";
    }
    return {};
}

bool isReplacementTemporary(const std::string& name) {
    const std::size_t tail = temporaryTag.size() + randomLength;
    if (name.size() < 1 + tail + 1 || name[0] != '.') return false;
    const std::string_view end = std::string_view(name).substr(name.size() - tail);
    if (!end.starts_with(temporaryTag)) return false;
    return std::all_of(end.begin() + temporaryTag.size(), end.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

std::string safetyCopyBase(const CString& path) {
    const std::string target = followLinks(toFileSystemPath(path));
    return target.empty() ? target : folderOf(target) + safetyCopyName(target);
}

bool noUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

int linkUnnamedFile(int fd, const char* name) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // Linking a descriptor directly takes a capability; through /proc it takes none.
    if (::linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return -1;
    return ::linkat(AT_FDCWD, self, AT_FDCWD, name, AT_SYMLINK_FOLLOW);
}

int writeNewFile(int fd, const CString& path, const ContentWriter& write) {
    TargetFile file(fd, path);
    int error = runWriter(write, file);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    const int closeError = file.close();
    return error != 0 ? error : closeError;
}

int replaceFile(const CString& path, const ContentWriter& write, std::int64_t knownSize,
                ReplaceReport* report) {
    ReplaceReport ignored;
    ReplaceReport& told = report ? *report : ignored;
    try {
        return replace(path, write, knownSize, told);
    } catch (const std::bad_alloc&) {
        // Whether the new contents reached the file is not known: its stamp is not given.
        told.written = {};
        return ENOMEM;
    } catch (const std::length_error&) {
        told.written = {};
        return ENAMETOOLONG;
    }
}

} // namespace afx
