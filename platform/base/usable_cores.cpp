#include "platform/base/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <string>
#include <thread>

namespace afx {
namespace {

// Cores a quota of quota microseconds every period allows, rounded up; 0 for none.
int coresOfQuota(long long quota, long long period) {
    if (quota <= 0 || period <= 0) return 0;
    return int(std::max<long long>((quota + period - 1) / period, 1));
}

// cgroup v2: "max 100000" or "QUOTA PERIOD" in cpu.max.
int quotaV2(const std::string& group) {
    std::ifstream in("/sys/fs/cgroup" + group + "/cpu.max");
    std::string quota;
    long long period = 0;
    if (!(in >> quota >> period) || quota == "max") return 0;
    return coresOfQuota(std::stoll(quota), period);
}

// cgroup v1: cpu.cfs_quota_us (-1 for none) and cpu.cfs_period_us.
int quotaV1(const std::string& group) {
    const std::string folder = "/sys/fs/cgroup/cpu" + group;
    long long quota = 0, period = 0;
    std::ifstream(folder + "/cpu.cfs_quota_us") >> quota;
    std::ifstream(folder + "/cpu.cfs_period_us") >> period;
    return coresOfQuota(quota, period);
}

// The tightest quota of the process's control group and of every group above it.
int cgroupCores() {
    std::ifstream groups("/proc/self/cgroup");
    std::string line;
    int cores = 0;
    auto tighten = [&cores](int quota) {
        if (quota > 0) cores = cores > 0 ? std::min(cores, quota) : quota;
    };
    while (std::getline(groups, line)) {
        // "ID:CONTROLLERS:PATH"; v2 has ID 0 and no controllers.
        const auto first = line.find(':'), second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string group = line.substr(second + 1);
        const bool v2 = controllers.empty();
        if (!v2 && (',' + controllers + ',').find(",cpu,") == std::string::npos) continue;
        for (;;) {
            if (group == "/") group.clear();
            tighten(v2 ? quotaV2(group) : quotaV1(group));
            if (group.empty()) break;
            group.erase(group.rfind('/'));
        }
    }
    return cores;
}

} // namespace

int usableCores() {
    int cores = int(std::thread::hardware_concurrency());
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
    try {
        if (const int quota = cgroupCores(); quota > 0) cores = std::min(cores, quota);
    } catch (const std::exception&) {
        // An unreadable quota (or no memory to read it) leaves the CPUs as the limit.
    }
    return std::max(cores, 1);
}

} // namespace afx
