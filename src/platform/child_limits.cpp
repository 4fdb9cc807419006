#include "platform/child_limits.h"

#ifndef _WIN32
#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <string_view>

#include <sys/resource.h>
#include <unistd.h>
#endif

namespace qor::platform {

#ifndef _WIN32
namespace {

#if defined(__SANITIZE_ADDRESS__)
#define QOR_SHADOW_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_SHADOW_MEMORY 1
#endif
#endif

// Whether an address-space limit can hold this build's programs: a sanitizer's shadow memory needs
// a vast address space, so there only the parent's watch of the child's resident memory holds it.
bool addressSpaceLimitUsable()
{
#ifdef QOR_SHADOW_MEMORY
    return false;
#else
    return true;
#endif
}

}  // namespace

void limitThisProcess(const ChildLimits& limits) noexcept
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (limits.cpuSeconds > 0) {
        // The soft limit sends SIGXCPU, which ends the program; the hard one a second later is the stop.
        const auto seconds = static_cast<rlim_t>(limits.cpuSeconds);
        const rlimit cpu{seconds, seconds + 1};
        setrlimit(RLIMIT_CPU, &cpu);
    }
    rlimit stack{};
    if (limits.stackBytes > 0 && getrlimit(RLIMIT_STACK, &stack) == 0) {
        const auto wanted = static_cast<rlim_t>(limits.stackBytes);
        stack.rlim_cur = stack.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, stack.rlim_max);
        setrlimit(RLIMIT_STACK, &stack);
    }
    if (limits.memoryBytes > 0 && addressSpaceLimitUsable()) {
        const rlim_t mapped = limits.memoryBytes * kChildAddressSpacePerResidentByte;
        const rlimit memory{mapped, mapped};
        setrlimit(RLIMIT_AS, &memory);
    }
}

std::uint64_t residentMemory(std::int64_t pid)
{
    // "/proc/<pid>/statm": total and resident pages first.
    std::ifstream in("/proc/" + std::to_string(pid) + "/statm");
    std::string line;
    if (!std::getline(in, line)) return 0;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return 0;
    std::uint64_t pages = 0;
    const char* start = line.data() + blank + 1;
    const auto [end, ec] = std::from_chars(start, line.data() + line.size(), pages);
    (void)end;
    if (ec != std::errc{}) return 0;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

std::uint64_t peakResidentMemory(std::int64_t pid)
{
    // "/proc/<pid>/status": one "Name:\tvalue" a line; the peak resident memory as "VmHWM:  1234 kB".
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    constexpr std::string_view key = "VmHWM:";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        const std::size_t start = line.find_first_not_of(" \t", key.size());
        if (start == std::string::npos) return 0;
        std::uint64_t kilobytes = 0;
        const auto [end, ec] = std::from_chars(line.data() + start, line.data() + line.size(), kilobytes);
        (void)end;
        return ec == std::errc{} ? kilobytes * 1024 : 0;
    }
    return 0;
}

std::int64_t processorTimeMs(std::int64_t pid)
{
    // "/proc/<pid>/stat": after the name in parentheses (which may hold blanks and parentheses itself)
    // come the state and eleven more fields, then utime and stime in clock ticks.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    std::size_t at = line.rfind(')');
    if (at == std::string::npos) return 0;
    std::uint64_t ticks[2] = {0, 0};
    for (int field = 0; field < 13; ++field) {
        at = line.find(' ', at + 1);
        if (at == std::string::npos) return 0;
        if (field < 11) continue;
        const char* start = line.data() + at + 1;
        const auto [end, ec] = std::from_chars(start, line.data() + line.size(), ticks[field - 11]);
        (void)end;
        if (ec != std::errc{}) return 0;
    }
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (perSecond <= 0) return 0;
    return static_cast<std::int64_t>((ticks[0] + ticks[1]) * 1000 / static_cast<std::uint64_t>(perSecond));
}

std::int64_t processorWaitMs(std::int64_t pid)
{
    // "/proc/<pid>/schedstat": the time run, the time waited on a run queue, both in nanoseconds, and
    // the number of time slices.
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    std::string line;
    if (!std::getline(in, line)) return 0;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return 0;
    std::uint64_t waitedNs = 0;
    const auto [end, ec] = std::from_chars(line.data() + blank + 1, line.data() + line.size(), waitedNs);
    (void)end;
    if (ec != std::errc{}) return 0;
    return static_cast<std::int64_t>(waitedNs / 1'000'000);
}

std::uint64_t outOfMemoryKills()
{
    // "/proc/vmstat": one "name value" pair a line; the killer counts its kills, in a container's
    // memory limit too, under "oom_kill".
    std::ifstream in("/proc/vmstat");
    constexpr std::string_view key = "oom_kill ";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, key.size(), key) != 0) continue;
        std::uint64_t kills = 0;
        const auto [end, ec] = std::from_chars(line.data() + key.size(), line.data() + line.size(), kills);
        (void)end;
        return ec == std::errc{} ? kills : 0;
    }
    return 0;
}

#else

// Windows has no resource limits of this kind (a job object would hold them) and starts no child by
// fork; the parent's deadline still ends a child that runs too long.
std::uint64_t residentMemory(std::int64_t) { return 0; }
std::uint64_t peakResidentMemory(std::int64_t) { return 0; }
std::int64_t processorTimeMs(std::int64_t) { return 0; }
std::int64_t processorWaitMs(std::int64_t) { return 0; }
std::uint64_t outOfMemoryKills() { return 0; }

#endif

}  // namespace qor::platform
