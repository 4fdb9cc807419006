#pragma once
// How many processors this process may really use: the machine may have more than the process's
// affinity mask lets it run on, and a container's CPU quota may allow less time than the mask does.
// Every pool sizes itself by this count, not by the machine's processor count.

#include <string>
#include <string_view>

namespace qor::platform {

/// The processors this process may use now: those of its affinity mask, no more than its cgroups'
/// CPU quota allows; at least 1.
int usableProcessorCount();

/// The processors a cgroup's CPU quota allows, from the text of a "cpu.max" file ("<quota> <period>"
/// in microseconds, or "max <period>" without a limit): the quota over the period, rounded up.
/// 0 without a limit or for a text that is no such line.
int cpuMaxProcessors(std::string_view cpuMax);
/// The same from the older cgroup hierarchy's "cpu.cfs_quota_us" (−1 without a limit) and
/// "cpu.cfs_period_us" texts.
int cfsQuotaProcessors(std::string_view quota, std::string_view period);
/// The lowest CPU quota over a process's cgroups and all their parents, given the folder the cgroup
/// file systems are mounted at and the text of the process's "/proc/<pid>/cgroup"; 0 without a limit.
int cgroupQuotaProcessors(const std::string& root, std::string_view procCgroup);

}  // namespace qor::platform
