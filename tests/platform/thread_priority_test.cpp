/*
 * Checks that lowering the priority in a worker thread leaves the thread that started it alone.
 */
#include "platform/thread_priority.h"

#include <thread>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace qor::platform {
namespace {

#ifndef _WIN32
// Linux keeps a nice value per thread, so the thread's id is passed.
int ownNice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

TEST(ThreadPriority, LowersOnlyTheCallingThread)
{
    const int before = ownNice();
    // 19 is the highest nice value, which leaves nothing to lower.
    if (before >= 19) GTEST_SKIP() << "the process already runs at the lowest priority";
    int inWorker = 0;
    int workerBefore = 0;
    std::thread worker([&] {
        workerBefore = ownNice();
        lowerThreadPriority();
        inWorker = ownNice();
    });
    worker.join();
    EXPECT_GT(inWorker, workerBefore);
    EXPECT_EQ(ownNice(), before);
}
#endif

}  // namespace
}  // namespace qor::platform
