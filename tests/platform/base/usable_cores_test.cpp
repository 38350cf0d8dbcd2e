// The cores a load may keep busy follow the processors the process may run on.

#include "platform/base/usable_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace {

// Keeps the calling thread to the first count of the processors it may use, while it lives.
class FirstProcessors {
public:
    explicit FirstProcessors(int count) {
        sched_getaffinity(0, sizeof saved_, &saved_);
        cpu_set_t first;
        CPU_ZERO(&first);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &saved_)) {
                CPU_SET(cpu, &first);
                ++taken;
            }
        sched_setaffinity(0, sizeof first, &first);
    }
    ~FirstProcessors() { sched_setaffinity(0, sizeof saved_, &saved_); }
    FirstProcessors(const FirstProcessors&) = delete;
    FirstProcessors& operator=(const FirstProcessors&) = delete;

private:
    cpu_set_t saved_;
};

TEST(UsableCores, AreTheProcessorsTheProcessMayRunOnAndAtLeastOne) {
    const int all = afx::usableCores();
    EXPECT_GE(all, 1);
    {
        const FirstProcessors one(1);
        EXPECT_EQ(afx::usableCores(), 1);
    }
    if (all >= 2) {
        const FirstProcessors two(2);
        EXPECT_EQ(afx::usableCores(), 2);
    }
    EXPECT_EQ(afx::usableCores(), all);
}

} // namespace
