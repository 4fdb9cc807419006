#include "platform/thread_priority.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <algorithm>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace qor::platform {

void lowerThreadPriority()
{
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
#else
    // On Linux the nice value belongs to the thread named by its id; a few steps up from where it
    // stands is what "below normal" means there.
    constexpr int kSteps = 5;
    constexpr int kLowest = 19;
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    const int current = ::getpriority(PRIO_PROCESS, tid);
    ::setpriority(PRIO_PROCESS, tid, std::min(current + kSteps, kLowest));
#endif
}

void lowestThreadPriority()
{
#ifdef _WIN32
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
#else
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
#endif
}

}  // namespace qor::platform
