#pragma once
// The calling thread restricted to a few of the processors it may run on, for a scope; its old
// affinity mask is put back after. Threads it starts meanwhile inherit the restriction.

#include <sched.h>

class ProcessorMask {
public:
    /// Keeps the first `count` processors of the thread's mask; `active()` is false when the mask has
    /// fewer or the system refuses.
    explicit ProcessorMask(int count)
    {
        CPU_ZERO(&old_);
        if (sched_getaffinity(0, sizeof old_, &old_) != 0 || CPU_COUNT(&old_) < count) return;
        cpu_set_t kept;
        CPU_ZERO(&kept);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &old_)) {
                CPU_SET(cpu, &kept);
                ++taken;
            }
        active_ = sched_setaffinity(0, sizeof kept, &kept) == 0;
    }
    ProcessorMask(const ProcessorMask&) = delete;
    ProcessorMask& operator=(const ProcessorMask&) = delete;
    ~ProcessorMask()
    {
        if (active_) sched_setaffinity(0, sizeof old_, &old_);
    }

    bool active() const { return active_; }

private:
    cpu_set_t old_;
    bool active_ = false;
};
