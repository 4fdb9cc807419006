/*
 * Reads the calling thread's processor time, kernel and user parts together, as milliseconds; the
 * difference between two calls on one thread measures the work between them.
 */
#include "platform/thread_time.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

namespace qor::platform {

double threadProcessorMs()
{
#ifdef _WIN32
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0.0;
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // 20000 ticks make 2 ms.
    return double(ticks(kernel) + ticks(user)) / 10000.0;  // 100 ns ticks
#else
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
#endif
}

}  // namespace qor::platform
