#pragma once
// The programs the start-up benchmarks start and measure from outside: starting them on chosen
// cores, their memory as /proc tells it, their CPU time, and the median of a run's figures.

#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

// Keeps the calling process to the first count of the processors it may run on (0: all).
void pinToCores(int count);
// How many processors the calling process may run on.
int allCores();

// Starts the program with the arguments on the first cores of the bench's own (0: all), its
// output thrown away.
pid_t spawn(const std::string& program, const std::vector<std::string>& arguments, int cores = 0);

// The value in KiB of the line key ("Rss:") of a /proc file; 0 when it has none.
long kibIn(const std::string& path, const std::string& wanted);
// The process's resident memory counted page by page. The peak the kernel keeps comes from
// counters that each core updates in batches, and with many threads faulting at once it can be
// off by a few hundred KiB either way; this one is exact, for the moment it is read.
long exactResidentKiB(pid_t pid);
// This process's resident memory as the kernel counts it.
long residentKiB();

// The CPU time of a running process in ns: its CPU clock, which the kernel keeps as the sum of
// its threads' run times plus those of the threads that have ended (what wait4 reports at
// exit, so that a figure taken at the end subtracts like from like). -1 once it is gone.
std::int64_t cpuNanoseconds(pid_t pid);

// A started program, killed and reaped when it goes out of scope, whatever happened meanwhile.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    pid_t pid() const { return pid_; }
    // Whether it has ended, without waiting; once it has, its status and usage are kept.
    bool ended();
    bool exitedWell() const;
    // User and system time of all its threads, the ended ones too.
    std::int64_t cpuNanoseconds() const;

private:
    pid_t pid_;
    bool ended_ = false;
    int status_ = 0;
    rusage usage_{};
};

double median(std::vector<double> v);
