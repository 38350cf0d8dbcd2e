#include "platform/base/emergency_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>
#include <string_view>
#include <vector>

#include "platform/base/crt.h"

namespace {

// Copies are numbered up to this; a folder with more of them gets the copy in the state folder.
constexpr int mostNumbered = 1000;

std::string numbered(const std::string& base, int n) {
    return n == 0 ? base : base + "." + std::to_string(n);
}

// Makes the folder and any missing parent, each readable by the user only.
bool makeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at < folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// The folder a path names a file in, to open: "." for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

int writeNamedFirstFree(const std::string& base, const afx::ContentWriter& write,
                        std::string& written) {
    for (int n = 0; n <= mostNumbered; ++n) {
        std::string name = numbered(base, n);
        const CString wideName = fromFileSystemPath(name);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return errno;
        int error = ENOMEM;
        try {
            error = afx::writeNewFile(fd, wideName, write);
        } catch (const std::bad_alloc&) {
            // The file's object could not be made (it closed fd): the file goes like half a
            // copy.
        }
        // Half a copy could pass for the whole text: it goes, and the next place is tried.
        if (error != 0) {
            ::unlink(name.c_str());
            return error;
        }
        written.swap(name);
        return 0;
    }
    return EEXIST;
}

bool later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// A regular file named base or base.N (any N, so that a gap in the numbers hides none).
struct NamedCopy {
    std::string path;
    timespec modified;
};

// The copies named after base in its folder, the newest first; none when it cannot be read.
std::vector<NamedCopy> copiesNamed(const std::string& base) {
    const std::string folder = folderOf(base);
    const std::string name = base.substr(base.rfind('/') + 1);
    std::vector<NamedCopy> copies;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return copies;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (!entryName.starts_with(name)) continue;
        const std::string_view number = entryName.substr(name.size());
        const bool isNumber = number.size() > 1 && number[0] == '.' &&
                              std::all_of(number.begin() + 1, number.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
        if (!number.empty() && !isNumber) continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode))
            continue;
        copies.push_back(
            {base.substr(0, base.size() - name.size()) + std::string(entryName), status.st_mtim});
    }
    ::closedir(dir);
    std::sort(copies.begin(), copies.end(), [](const NamedCopy& a, const NamedCopy& b) {
        if (later(a.modified, b.modified) || later(b.modified, a.modified))
            return later(a.modified, b.modified);
        return a.path > b.path;
    });
    return copies;
}

} // namespace

namespace afx {

int writeFirstFree(const std::string& base, const ContentWriter& write, std::string& written) {
    // The copy gets its name only once it is whole and on the disk: a program ended while it
    // writes leaves nothing that could pass for the whole text. Where the file system makes no
    // unnamed files, a half copy is removed when writing it fails.
    const std::string folder = folderOf(base);
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed < 0 && !noUnnamedFiles(errno)) return errno;
    if (unnamed < 0) return writeNamedFirstFree(base, write, written);
    // writeNewFile closes the descriptor it is given: this one stays for the link.
    const int kept = ::fcntl(unnamed, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) {
        const int error = errno;
        ::close(unnamed);
        return error;
    }
    struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closeKept{kept};
    int error = ENOMEM;
    try {
        error = writeNewFile(unnamed, fromFileSystemPath(base), write);
    } catch (const std::bad_alloc&) {
        // The file's object could not be made (it closed the descriptor).
    }
    if (error != 0) return error;
    for (int n = 0; n <= mostNumbered; ++n) {
        std::string name = numbered(base, n);
        if (linkUnnamedFile(kept, name.c_str()) == 0) {
            written.swap(name);
            return 0;
        }
        // Without /proc an unnamed file may get no name at all: the copy is written again the
        // plain way rather than lost.
        if (errno != EEXIST) return writeNamedFirstFree(base, write, written);
    }
    return EEXIST;
}

std::string stateFolderPath(const char* program) {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    // A relative XDG folder is invalid and is ignored, as the XDG rules ask.
    if (state && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') return {};
        base = std::string(home) + "/.local/state";
    }
    return base + "/" + program;
}

std::string stateFolder(const char* program) {
    const std::string folder = stateFolderPath(program);
    return !folder.empty() && makeFolders(folder) ? folder : std::string();
}

int writeEmergencyCopy(const CString& textPath, const char* program, const ContentWriter& write,
                       CString& copyPath) {
    try {
        const std::string text = toFileSystemPath(textPath);
        const auto slash = text.rfind('/');
        const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
        std::string written;
        int error = ENOENT;
        if (!name.empty()) error = writeFirstFree(text + ".save", write, written);
        if (error != 0) {
            const std::string folder = stateFolder(program);
            if (folder.empty()) return error;
            const std::string base =
                folder + "/" + (name.empty() ? "Noname" : name) + "-" + timeStamp() + ".save";
            error = writeFirstFree(base, write, written);
            if (error != 0) return error;
        }
        copyPath = fromFileSystemPath(written);
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

std::vector<CString> newerEmergencyCopies(const CString& textPath) {
    const std::string text = toFileSystemPath(textPath);
    struct stat original {};
    if (text.empty() || ::stat(text.c_str(), &original) != 0) return {};
    std::vector<CString> newer;
    for (const NamedCopy& copy : copiesNamed(text + ".save"))
        if (later(copy.modified, original.st_mtim)) newer.push_back(fromFileSystemPath(copy.path));
    return newer;
}

std::vector<CString> safetyCopiesBeside(const CString& textPath) {
    const std::string base = safetyCopyBase(textPath);
    std::vector<CString> copies;
    if (base.empty()) return copies;
    for (const NamedCopy& copy : copiesNamed(base))
        copies.push_back(fromFileSystemPath(copy.path));
    return copies;
}

} // namespace afx
