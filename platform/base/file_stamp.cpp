#include "platform/base/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/base/crt.h"

namespace afx {
namespace {

// Two spellings of one path (relative, with "." or "..") compare equal; links are not followed,
// since the name the user saves to is what matters.
std::string absolutePath(const CString& path) {
    std::error_code ignored;
    const std::filesystem::path bytes(toFileSystemPath(path));
    const std::filesystem::path absolute = std::filesystem::absolute(bytes, ignored);
    return (absolute.empty() ? bytes : absolute).lexically_normal().string();
}

bool sameTime(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

FileStamp stampOfStatus(const struct stat& status) noexcept {
    FileStamp stamp;
    stamp.known = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = std::int64_t(status.st_size);
    stamp.modified = status.st_mtim;
    return stamp;
}

} // namespace

FileStamp stampOf(int fd) noexcept {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) return {};
    return stampOfStatus(status);
}

FileStamp stampAt(const std::string& path) noexcept {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return {};
    return stampOfStatus(status);
}

bool sameState(const FileStamp& a, const FileStamp& b) noexcept {
    if (!a.known || !b.known) return a.known == b.known;
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           sameTime(a.modified, b.modified);
}

FileStamp absentFile() noexcept {
    FileStamp stamp;
    stamp.known = true;
    stamp.absent = true;
    return stamp;
}

FileStamp stampNamed(FileStamp stamp, const CString& path) {
    if (stamp.known) stamp.path = absolutePath(path);
    return stamp;
}

DiskChange changeSince(const FileStamp& stamp, const CString& path) {
    if (!stamp.known) return DiskChange::none;
    const bool samePath = absolutePath(path) == stamp.path;
    if (stamp.absent) {
        // Anything at the name counts, a link too: the save would write through it.
        struct stat status {};
        return samePath && ::lstat(toFileSystemPath(path).c_str(), &status) == 0
                   ? DiskChange::created
                   : DiskChange::none;
    }
    struct stat status {};
    if (::stat(toFileSystemPath(path).c_str(), &status) != 0) {
        // A file that cannot be looked at (no permission, say), or whose folder went too, is
        // left for the save to fail on with its own reason.
        if (!samePath || errno != ENOENT) return DiskChange::none;
        const std::string folder = std::filesystem::path(stamp.path).parent_path().string();
        struct stat folderStatus {};
        const bool folderStays =
            ::stat(folder.c_str(), &folderStatus) == 0 && S_ISDIR(folderStatus.st_mode);
        return folderStays ? DiskChange::removed : DiskChange::none;
    }
    const bool sameFile = status.st_dev == stamp.device && status.st_ino == stamp.inode;
    if (!sameFile) return samePath ? DiskChange::replaced : DiskChange::none;
    if (std::int64_t(status.st_size) != stamp.size || !sameTime(status.st_mtim, stamp.modified))
        return DiskChange::changed;
    return DiskChange::none;
}

bool isReadOnlyFile(const CString& path) {
    // As the save would open it: with the effective ids and capabilities, following links.
    const std::string bytes = toFileSystemPath(path);
    if (bytes.empty() || ::faccessat(AT_FDCWD, bytes.c_str(), W_OK, AT_EACCESS) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY;
}

} // namespace afx
