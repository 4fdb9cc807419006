/*
 * Checks how many processors the process may use, which is the number its affinity mask allows,
 * capped by the CPU quota of its cgroups. The first test runs on the real machine under a
 * ProcessorMask and works out its expectation from the quota the test process itself has. The
 * others feed the quota parsers fixed texts and a made-up cgroup tree in a TempFolder, so their
 * results do not depend on the machine. Throughout, a quota of 0 processors means that no limit
 * was found.
 */
#include "platform/processor_count.h"

#include <algorithm>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "processor_mask.h"
#include "temp_folder.h"

namespace qor::platform {
namespace {

// The quota of the cgroups this test process runs in, 0 without one: the usable count never exceeds it.
int ownQuota()
{
    return cgroupQuotaProcessors("/sys/fs/cgroup", TempFolder::read("/proc/self/cgroup"));
}

TEST(ProcessorCount, FollowsTheAffinityMaskNotTheMachine)
{
    const int quota = ownQuota();
    for (const int count : {1, 2, 3}) {
        // The mask lasts for one round, so the next count is taken from the thread's full mask
        // again, and the checks after the loop see it restored.
        const ProcessorMask mask(count);
        if (!mask.active()) continue;  // a machine with fewer processors than the case asks for
        // With three processors allowed and a quota of two, two are expected.
        const int expected = quota > 0 ? std::min(count, quota) : count;
        EXPECT_EQ(usableProcessorCount(), expected) << count << " processors allowed";
        // A thread started under the mask counts the same processors.
        int seen = 0;
        std::thread([&seen] { seen = usableProcessorCount(); }).join();
        EXPECT_EQ(seen, expected);
    }
    EXPECT_GE(usableProcessorCount(), 1);
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
    EXPECT_LE(usableProcessorCount(), static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
}

TEST(ProcessorCount, QuotaFileTexts)
{
    struct Case {
        const char* text;
        int processors;
    };
    // Quota over period is rounded up: 150000 / 100000 gives 2 and 50000 / 100000 gives 1, so a
    // small quota is not mistaken for none. A missing or zero period, a third field or trailing
    // letters make the text count as no limit.
    const Case cases[] = {
        {"max 100000\n", 0},      {"200000 100000\n", 2}, {"150000 100000\n", 2}, {"50000 100000\n", 1},
        {"100000 100000", 1},     {"1600000 100000\n", 16}, {"", 0},             {"max\n", 0},
        {"200000\n", 0},          {"abc 100000\n", 0},    {"200000 0\n", 0},     {"-100000 100000\n", 0},
        {"200000 100000 7\n", 0}, {"20x 100000\n", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cpuMaxProcessors(c.text), c.processors) << '"' << c.text << '"';

    struct CfsCase {
        const char* quota;
        const char* period;
        int processors;
    };
    // Here quota and period come from two files. 250000 / 100000 is 2.5 and gives 3; -1 stands for
    // no limit, and so does either text being empty.
    const CfsCase cfs[] = {{"-1\n", "100000\n", 0}, {"400000\n", "100000\n", 4}, {"250000\n", "100000\n", 3},
                           {"", "100000\n", 0},     {"400000\n", "", 0},           {"50000", "100000", 1}};
    for (const CfsCase& c : cfs)
        EXPECT_EQ(cfsQuotaProcessors(c.quota, c.period), c.processors) << c.quota << " / " << c.period;
}

TEST(ProcessorCount, QuotaIsTheLowestOverTheCgroupAndItsParents)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        const char* procCgroup;
        int processors;
    };
    // File paths are relative to the mount folder. A "0::" line leads to the unified tree, a
    // numbered line naming cpu to the older one. In the second case "a/b" itself has no limit, so
    // the 2 comes from its parent "a".
    const Case cases[] = {
        {"unified, limit on the own cgroup",
         {{"cpu.max", "max 100000\n"}, {"user.slice/app/cpu.max", "300000 100000\n"}},
         "0::/user.slice/app\n",
         3},
        {"unified, a parent's lower limit bounds the child",
         {{"a/cpu.max", "200000 100000\n"}, {"a/b/cpu.max", "max 100000\n"}},
         "0::/a/b\n",
         2},
        {"unified, the container's root holds the limit", {{"cpu.max", "400000 100000\n"}}, "0::/\n", 4},
        {"unified beside the older hierarchies",
         {{"unified/svc/cpu.max", "100000 100000\n"}},
         "4:memory:/svc\n0::/svc\n",
         1},
        {"older hierarchy, cpu with cpuacct",
         {{"cpu,cpuacct/job/cpu.cfs_quota_us", "150000\n"}, {"cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"}},
         "3:cpu,cpuacct:/job\n0::/\n",
         2},
        {"older hierarchy without a limit",
         {{"cpu/cpu.cfs_quota_us", "-1\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
         "1:cpu:/\n0::/\n",
         0},
        {"older hierarchy, the path of the host is not mounted, the mount's root is",
         {{"cpu/cpu.cfs_quota_us", "200000\n"}, {"cpu/cpu.cfs_period_us", "100000\n"}},
         "1:cpu:/docker/0123abcd\n",
         2},
        {"no quota files at all", {}, "0::/user.slice\n", 0},
        {"not a cgroup listing", {{"cpu.max", "100000 100000\n"}}, "garbage\n", 0},
        {"a controller only named like cpu",
         {{"cpuset/cpu.cfs_quota_us", "100000\n"}, {"cpuset/cpu.cfs_period_us", "100000\n"}},
         "2:cpuset:/\n",
         0},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's quota files out of the next.
        const TempFolder root;
        for (const auto& file : c.files) root.write(file.first, file.second);
        EXPECT_EQ(cgroupQuotaProcessors(root.path(), c.procCgroup), c.processors) << c.name;
    }
}

}  // namespace
}  // namespace qor::platform
