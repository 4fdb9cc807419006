#include "platform/processor_count.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include <bit>

#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace qor::platform {

namespace {

std::string_view trimmed(std::string_view s)
{
    const std::size_t start = s.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return {};
    return s.substr(start, s.find_last_not_of(" \t\r\n") - start + 1);
}

bool wholeInteger(std::string_view s, std::int64_t& value)
{
    s = trimmed(s);
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc{} && end == s.data() + s.size();
}

// A quota of 1.5 periods lets two threads run most of the time: rounding down would leave the
// allowed time unused.
int processorsOf(std::int64_t quota, std::int64_t period)
{
    if (quota <= 0 || period <= 0) return 0;
    const std::int64_t n = quota / period + (quota % period != 0 ? 1 : 0);
    return static_cast<int>(std::min<std::int64_t>(n, std::numeric_limits<int>::max()));
}

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls visit with the cgroup's own folder, then its parent's, up to the hierarchy's root "/":
// a parent's quota bounds every cgroup below it.
template <typename Visit>
void upToRoot(std::string_view path, const Visit& visit)
{
    std::string dir(trimmed(path));
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    for (;;) {
        visit(dir);
        if (dir.empty()) return;
        dir.erase(dir.rfind('/') == std::string::npos ? 0 : dir.rfind('/'));
    }
}

bool listsCpuController(std::string_view controllers)
{
    while (!controllers.empty()) {
        const std::size_t comma = controllers.find(',');
        if (controllers.substr(0, comma) == "cpu") return true;
        if (comma == std::string_view::npos) return false;
        controllers.remove_prefix(comma + 1);
    }
    return false;
}

int affinityProcessorCount()
{
#ifdef _WIN32
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(static_cast<std::uint64_t>(process));
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

int processQuota()
{
#ifdef __linux__
    return cgroupQuotaProcessors("/sys/fs/cgroup", fileText("/proc/self/cgroup"));
#else
    return 0;
#endif
}

}  // namespace

int cpuMaxProcessors(std::string_view cpuMax)
{
    const std::string_view line = trimmed(cpuMax);
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return 0;
    std::int64_t quota = 0;
    std::int64_t period = 0;
    if (!wholeInteger(line.substr(0, space), quota) || !wholeInteger(line.substr(space + 1), period)) return 0;
    return processorsOf(quota, period);
}

int cfsQuotaProcessors(std::string_view quota, std::string_view period)
{
    std::int64_t q = 0;
    std::int64_t p = 0;
    if (!wholeInteger(quota, q) || !wholeInteger(period, p)) return 0;
    return processorsOf(q, p);
}

int cgroupQuotaProcessors(const std::string& root, std::string_view procCgroup)
{
    int lowest = 0;
    const auto take = [&lowest](int n) {
        if (n > 0 && (lowest == 0 || n < lowest)) lowest = n;
    };
    // Each line reads "hierarchy-id:controllers:path". The unified hierarchy ("0::path") keeps its
    // quota in cpu.max, mounted at the root or, beside the older hierarchies, under "unified"; an
    // older hierarchy with the "cpu" controller keeps it in two files, in a folder named after its
    // controllers (or "cpu", which systems link to it).
    while (!procCgroup.empty()) {
        const std::size_t end = procCgroup.find('\n');
        const std::string_view line = procCgroup.substr(0, end);
        procCgroup.remove_prefix(end == std::string_view::npos ? procCgroup.size() : end + 1);
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const std::string_view path = line.substr(second + 1);
        if (id == "0" && controllers.empty()) {
            for (const std::string& base : {root, root + "/unified"})
                upToRoot(path, [&](const std::string& dir) { take(cpuMaxProcessors(fileText(base + dir + "/cpu.max"))); });
        } else if (listsCpuController(controllers)) {
            for (const std::string& base : {root + '/' + std::string(controllers), root + "/cpu"})
                upToRoot(path, [&](const std::string& dir) {
                    take(cfsQuotaProcessors(fileText(base + dir + "/cpu.cfs_quota_us"),
                                            fileText(base + dir + "/cpu.cfs_period_us")));
                });
        }
    }
    return lowest;
}

int usableProcessorCount()
{
    // The quota is read once: it takes a few file reads, and a pool is sized often. The affinity
    // mask is asked each time, as a process may be moved to other processors while it runs.
    static const int quota = processQuota();
    const int affinity = affinityProcessorCount();
    return std::max(1, quota > 0 ? std::min(affinity, quota) : affinity);
}

}  // namespace qor::platform
