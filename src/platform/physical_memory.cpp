/*
 * Asks the operating system for memory sizes: through GlobalMemoryStatusEx on Windows, through
 * /proc/meminfo and sysconf elsewhere. Neither function keeps state, so each call reads afresh,
 * and a failed read comes back as 0.
 */
#include "platform/physical_memory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <charconv>
#include <fstream>
#include <string>

#include <unistd.h>
#endif

namespace qor::platform {

std::uint64_t availablePhysicalMemory()
{
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    // The call fails unless dwLength holds the structure's size beforehand.
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
#else
    // "MemAvailable:   12345678 kB": what the kernel could give without swapping.
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        const std::size_t start = line.find_first_of("0123456789");
        if (start == std::string::npos) return 0;
        std::uint64_t kib = 0;
        const auto [end, ec] = std::from_chars(line.data() + start, line.data() + line.size(), kib);
        (void)end;
        // The kernel's kB are units of 1024 bytes: 12345678 kB gives 12641974272.
        return ec == std::errc{} ? kib * 1024 : 0;
    }
    return 0;
#endif
}

std::uint64_t totalPhysicalMemory()
{
#ifdef _WIN32
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf reports failure as -1, which the cast would turn into a huge count, so both values
    // are checked first.
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) : 0;
#endif
}

}  // namespace qor::platform
