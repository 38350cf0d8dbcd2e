#include "platform/base/emergency_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>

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

} // namespace

namespace afx {

int writeFirstFree(const std::string& base, const ContentWriter& write, std::string& written) {
    for (int n = 0; n <= mostNumbered; ++n) {
        std::string name = numbered(base, n);
        const CString wideName = fromFileSystemPath(name);
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return errno;
        int error = ENOMEM;
        try {
            error = writeNewFile(fd, wideName, write);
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

CString newerEmergencyCopy(const CString& textPath) {
    const std::string text = toFileSystemPath(textPath);
    struct stat original {};
    if (text.empty() || ::stat(text.c_str(), &original) != 0) return {};
    auto newer = [](const struct stat& a, const struct stat& b) {
        return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                    : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
    };
    std::string newest;
    struct stat newestStatus = original;
    for (int n = 0; n <= mostNumbered; ++n) {
        const std::string name = numbered(text + ".save", n);
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0) break;
        if (S_ISREG(status.st_mode) && newer(status, newestStatus)) {
            newest = name;
            newestStatus = status;
        }
    }
    return newest.empty() ? CString() : fromFileSystemPath(newest);
}

} // namespace afx
