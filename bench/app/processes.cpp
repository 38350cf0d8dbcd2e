// Starting the measured programs and reading their memory and CPU time from /proc.

#include "bench/app/processes.h"

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program by fork and exec, optionally held to some cores, and reads its memory from
// /proc and its CPU time from its clock while it runs. Child takes over the pid that spawn
// returns. Its ended() polls and, on reaping the process, stores the status and usage that
// exitedWell() and Child::cpuNanoseconds() read, so call it until it returns true before using
// either.
void pinToCores(int count) {
    cpu_set_t allowed, pinned;
    if (count <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    CPU_ZERO(&pinned);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &pinned);
            ++taken;
        }
    sched_setaffinity(0, sizeof pinned, &pinned);
}

int allCores() {
    cpu_set_t allowed;
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
}

pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, int cores) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        // The affinity mask survives execv, and threads the program starts inherit it.
        pinToCores(cores);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit keeps the forked copy from running the parent's
        // exit handlers or flushing its buffers.
        _exit(127);
    }
    return pid;
}

long kibIn(const std::string& path, const std::string& wanted) {
    std::ifstream file(path);
    std::string key;
    long value = 0;
    while (file >> key) {
        if (key == wanted) {
            file >> value;
            return value;
        }
        // Drops the rest of the line, so the next word read is again a key.
        file.ignore(1 << 20, '\n');
    }
    return 0;
}

long exactResidentKiB(pid_t pid) {
    return kibIn("/proc/" + std::to_string(pid) + "/smaps_rollup", "Rss:");
}

long residentKiB() {
    return kibIn("/proc/self/status", "VmRSS:");
}

std::int64_t cpuNanoseconds(pid_t pid) {
    clockid_t clock;
    timespec now{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

Child::~Child() {
    // A reaped pid may be reused, so it must not be signalled.
    if (pid_ > 0 && !ended()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Child::ended() {
    if (!ended_ && wait4(pid_, &status_, WNOHANG, &usage_) == pid_) ended_ = true;
    return ended_;
}

bool Child::exitedWell() const {
    return ended_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

std::int64_t Child::cpuNanoseconds() const {
    return (std::int64_t(usage_.ru_utime.tv_sec + usage_.ru_stime.tv_sec) * 1000000 +
            usage_.ru_utime.tv_usec + usage_.ru_stime.tv_usec) *
           1000;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // An even count gives the upper middle value: 1, 2, 3, 4 gives index 2, so 3.
    return v[v.size() / 2];
}
