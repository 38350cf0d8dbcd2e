#pragma once
// What the file tests need of the file system: scratch folders (scratch_home.h), file bytes, the
// permission checks a user meets even when the tests run as root, and a file-size limit.

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/base/crt.h"
#include "platform/testing/scratch_home.h"

inline std::wstring widePath(const std::filesystem::path& path) {
    return fromFileSystemPath(path.string());
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

inline ino_t inodeOf(const std::filesystem::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_ino;
}

// Root passes every permission check, so a read-only file would not be read-only to a test
// run as root. While this lives, the thread checks permissions as a user does: its effective
// capabilities lack CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH. Without root it changes nothing.
class PermissionChecksOn {
public:
    PermissionChecksOn() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        const unsigned bits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        reduced[0].effective &= ~bits;
        changed_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    PermissionChecksOn(const PermissionChecksOn&) = delete;
    PermissionChecksOn& operator=(const PermissionChecksOn&) = delete;
    ~PermissionChecksOn() {
        if (changed_) ::syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
};

// While this lives no file of the process may grow beyond bytes: a write past it fails part
// of the way through, as on a full disk. Such a write also raises SIGXFSZ, which ends the
// process unless the writer ignores it; everyWriter ignores it for every write meanwhile (the
// test's own output may be a file longer than the limit), the writer's own ignores it never.
class FileSizeLimit {
public:
    enum Signal { writerHandlesIt, everyWriter };
    explicit FileSizeLimit(rlim_t bytes, Signal signal = writerHandlesIt) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
        if (signal == everyWriter) ignoring_ = ::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        if (ignoring_) ::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
    bool ignoring_ = false;
};

// Runs body in a child process with a small tmpfs of its own (size bytes) mounted at
// mountPoint, in a mount namespace of its own so that nothing of it outlives the child. Returns
// what body returned, 77 where namespaces or mounts are not allowed, or 128 + the signal that
// ended the child.
inline int inOwnTmpfs(const std::filesystem::path& mountPoint, std::size_t size,
                      const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return 77;
    if (child == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(77);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(77);
        const std::string options = "size=" + std::to_string(size);
        if (::mount("quill-test", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0)
            ::_exit(77);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return 77;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Fills what is left of the file system at folder but a little.
inline void fillAllBut(const std::filesystem::path& folder, std::size_t size, std::size_t left) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    filler << std::string(size - left, 'f') << std::flush;
}

// An environment variable set, or unset, while this lives.
class Environment {
public:
    Environment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Sets the file's modification (and access) time.
inline void setModified(const std::filesystem::path& path, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}
