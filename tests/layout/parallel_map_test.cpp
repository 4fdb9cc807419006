/*
 * Exercises a map that runs a function over the indices 0 to n − 1, on several threads when there
 * are enough items, and returns the results in index order. The calling thread takes part as
 * participant 0 and the remaining participants are pool workers, which run the caller's start hook
 * before their first item. Short maps stay on the calling thread, and so do nested maps of the
 * same result type. The tests watch which thread ran what through thread ids, atomics and locked
 * containers, so a function passed to a long map must itself tolerate concurrent calls.
 */
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "layout/parallel_map.h"
#include "processor_mask.h"

using qor::parallelMap;
using qor::parallelThreadCount;

namespace {

// Sets this thread's worker start hook for one test and puts the previous one back.
struct HookScope {
    // The member initialiser runs before the body, so the old hook is saved before it is replaced.
    // The destructor restores it even when a test leaves early.
    explicit HookScope(std::function<void()> hook) : saved(qor::workerStartHook)
    {
        qor::workerStartHook = std::move(hook);
    }
    ~HookScope() { qor::workerStartHook = saved; }
    std::function<void()> saved;
};

// The product wraps modulo 2^64, and the multiplication and shift are done before the exclusive
// or. Neighbouring indices give unrelated values, so a result stored in the wrong slot shows up.
std::uint64_t mix(std::uint64_t i) { return i * 0x9E3779B97F4A7C15ull ^ (i >> 3); }

// A result with two members, both derived from the index, so that a swapped or half-written
// element can be told from a correct one.
struct Scored {
    double cost = 0.0;
    std::int32_t index = 0;
};

}  // namespace

TEST(ParallelMapThreads, CountFollowsHardwareHookAndItemCount)
{
    // Fewer than 8 items give one thread whatever the hardware. From 8 items on, the count is the
    // hardware threads limited by the items: 10 items on 16 threads give 10. With a hook only half
    // the hardware threads are used, rounded down but at least one: 5 gives 2 and 3 gives 1.
    // Unknown hardware, reported as 0, counts as one thread.
    const struct {
        std::uint64_t count;
        unsigned hardware;
        bool hook;
        std::size_t threads;
    } cases[] = {
        {0, 16, false, 1},   {7, 64, false, 1},   {8, 1, false, 1},    {8, 2, true, 1},
        {8, 3, true, 1},     {8, 4, true, 2},     {8, 5, true, 2},     {100, 8, true, 4},
        {100, 16, true, 8},  {100, 16, false, 16}, {10, 16, false, 10}, {100, 0, false, 1},
        {8, 2, false, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parallelThreadCount(c.count, c.hardware, c.hook), c.threads)
            << c.count << " items, " << c.hardware << " hardware threads, hook " << c.hook;
}

TEST(ParallelMap, ZeroItemsNeverCallTheFunction)
{
    int calls = 0;
    EXPECT_TRUE(parallelMap<int>(0, [&](std::uint64_t) { return ++calls; }).empty());
    EXPECT_EQ(calls, 0);
    // An empty function is never called either.
    EXPECT_TRUE(parallelMap<int>(0, std::function<int(std::uint64_t)>{}).empty());
}

TEST(ParallelMap, SevenItemsRunOnTheCallingThreadInIndexOrder)
{
    const auto caller = std::this_thread::get_id();
    // A plain vector and bool are enough here because seven items are below the threshold for
    // threads; with eight they would be a data race.
    std::vector<std::uint64_t> order;
    bool elsewhere = false;
    const auto out = parallelMap<int>(7, [&](std::uint64_t i) {
        elsewhere = elsewhere || std::this_thread::get_id() != caller;
        order.push_back(i);
        return static_cast<int>(i * 10);
    });
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(order, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(out, (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
}

TEST(ParallelMap, ResultsEqualSerialEvaluationAndEachIndexRunsOnce)
{
    constexpr std::uint64_t n = 5000;
    // Counters are atomic because the items run on several threads. A count of 1 per index rules
    // out both skipped and repeated items.
    std::vector<std::atomic<int>> calls(n);
    const auto out = parallelMap<Scored>(n, [&](std::uint64_t i) {
        calls[i].fetch_add(1);
        return Scored{static_cast<double>(mix(i) % 1000003) / 7.0, static_cast<std::int32_t>(i)};
    });
    ASSERT_EQ(out.size(), n);
    for (std::uint64_t i = 0; i < n; ++i) {
        EXPECT_EQ(out[i].cost, static_cast<double>(mix(i) % 1000003) / 7.0) << i;
        EXPECT_EQ(out[i].index, static_cast<std::int32_t>(i));
        EXPECT_EQ(calls[i].load(), 1) << i;
    }
}

TEST(ParallelMap, SerialFailureStopsAtTheFailingIndex)
{
    // Five items run serially, so indices 3 and 4 must not be reached after the throw at 2.
    std::vector<std::uint64_t> seen;
    EXPECT_THROW(parallelMap<int>(5,
                                  [&](std::uint64_t i) {
                                      seen.push_back(i);
                                      if (i == 2) throw std::runtime_error("two");
                                      return 0;
                                  }),
                 std::runtime_error);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST(ParallelMap, FailureAtOneIndexReachesTheCaller)
{
    try {
        // With 100 items the throw may happen on a worker, and it has to arrive at the caller with
        // its type and message intact.
        parallelMap<double>(100, [](std::uint64_t i) {
            if (i == 37) throw std::runtime_error("index 37");
            return 1.0;
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "index 37");
    }
}

TEST(ParallelMap, EmptyFunctionFailsAsBadFunctionCall)
{
    // Three items take the serial path and 100 the threaded one; both must report the empty
    // function in the same way.
    EXPECT_THROW(parallelMap<int>(3, std::function<int(std::uint64_t)>{}), std::bad_function_call);
    EXPECT_THROW(parallelMap<int>(100, std::function<int(std::uint64_t)>{}), std::bad_function_call);
}

TEST(ParallelMap, FailureOfTheLowestParticipantWins)
{
    // Every item fails; workers hold their first item until the calling thread (participant 0) has
    // failed, so several participants fail and the calling thread's exception must be the one seen.
    const auto caller = std::this_thread::get_id();
    std::atomic<bool> callerFailed{false};
    try {
        parallelMap<int>(100, [&](std::uint64_t) -> int {
            if (std::this_thread::get_id() == caller) {
                // The flag must be set before the throw, or the waiting workers would yield
                // forever. The test also relies on the calling thread taking at least one item
                // itself.
                callerFailed.store(true);
                throw std::runtime_error("caller");
            }
            while (!callerFailed.load()) std::this_thread::yield();
            throw std::runtime_error("worker");
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "caller");
    }
}

TEST(ParallelMap, NestedCallOfTheSameTypeRunsSeriallyOnItsThread)
{
    // Counts inner items that ran on a thread other than the one of their outer item. The inner
    // map has 20 items, enough for threads if it were called on its own.
    std::atomic<int> foreignInner{0};
    const auto out = parallelMap<int>(16, [&](std::uint64_t i) {
        const auto outer = std::this_thread::get_id();
        const auto inner = parallelMap<int>(20, [&](std::uint64_t j) {
            if (std::this_thread::get_id() != outer) foreignInner.fetch_add(1);
            return static_cast<int>(j);
        });
        int sum = 0;
        for (int v : inner) sum += v;
        return sum + static_cast<int>(i);
    });
    EXPECT_EQ(foreignInner.load(), 0);
    // The inner results 0 to 19 add up to 190, so outer item 3 gives 193.
    for (std::uint64_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], 190 + static_cast<int>(i));
}

namespace {
// Each thread has its own copy, so a worker sees true only if the hook ran on that very worker.
thread_local bool hookRanHere = false;
}

TEST(ParallelMap, HookRunsOnceOnEveryWorkerBeforeItsFirstItem)
{
    std::mutex lock;
    std::vector<std::thread::id> hooked;
    std::atomic<int> itemsBeforeHook{0};
    const auto caller = std::this_thread::get_id();
    // Several workers may run the hook at once, hence the lock around the shared list; the flag
    // needs none, being local to the thread.
    const HookScope scope([&] {
        hookRanHere = true;
        const std::lock_guard guard(lock);
        hooked.push_back(std::this_thread::get_id());
    });

    constexpr std::uint64_t n = 400;
    const auto out = parallelMap<double>(n, [&](std::uint64_t i) {
        // The hook does not run on the calling thread, so its items skip the flag check. Both
        // branches return 9 + i, as the nested map's last element is 9.
        if (std::this_thread::get_id() == caller) return 9.0 + static_cast<double>(i);
        if (!hookRanHere) itemsBeforeHook.fetch_add(1);
        // A nested map of another type on a worker sees no hook, so it adds no hook calls.
        return parallelMap<int>(10, [](std::uint64_t j) { return static_cast<int>(j); })[9] +
               static_cast<double>(i);
    });

    // The expected count is worked out with the hook set, from the processors usable here. One of
    // the k participants is the calling thread, which leaves k − 1 workers to hook; with k = 1 the
    // list stays empty.
    const std::size_t k = parallelThreadCount(n, static_cast<unsigned>(qor::platform::usableProcessorCount()), true);
    EXPECT_EQ(hooked.size(), k - 1);
    // Equal sizes mean that no thread ran the hook twice.
    EXPECT_EQ(std::set<std::thread::id>(hooked.begin(), hooked.end()).size(), hooked.size());
    for (const auto& id : hooked) EXPECT_NE(id, caller);
    EXPECT_EQ(itemsBeforeHook.load(), 0);
    EXPECT_FALSE(hookRanHere);
    EXPECT_EQ(out[n - 1], 9.0 + static_cast<double>(n - 1));
}

TEST(ParallelMap, UsesNoMoreThreadsThanTheCallerMayRunOn)
{
    // A process allowed fewer processors than the machine has must not start a thread per machine
    // processor: the extra threads only take turns on the allowed ones.
    for (const int allowed : {1, 2}) {
        const ProcessorMask mask(allowed);
        // Where the restriction could not be applied there is nothing to measure.
        if (!mask.active()) continue;
        std::mutex lock;
        std::set<std::thread::id> threads;
        const auto out = parallelMap<int>(200, [&](std::uint64_t i) {
            // The pause keeps one thread from finishing the 200 items before others join in. It
            // stands outside the lock so that items can overlap.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            const std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
            return static_cast<int>(i);
        });
        EXPECT_EQ(out[199], 199);
        EXPECT_GE(threads.size(), 1U);
        // Only the upper bound is the rule under test; how many of the allowed threads get an item
        // is up to the scheduler.
        EXPECT_LE(threads.size(), static_cast<std::size_t>(allowed)) << allowed << " processors allowed";
    }
}

TEST(ParallelMap, MapsFromSeveralThreadsWithNestedMapsShareThePool)
{
    // Four callers at once, each item running a nested map of another type: the pool must neither
    // lose an item nor leave a caller waiting on helpers busy with another caller's map.
    constexpr std::uint64_t n = 300;
    // Sized before the threads start and not resized after, so each caller can write its own
    // element without a lock.
    std::vector<std::vector<double>> outs(4);
    std::vector<std::thread> callers;
    for (std::size_t c = 0; c < outs.size(); ++c)
        callers.emplace_back([&outs, c] {
            // Repeating the map makes the callers overlap in many ways; each round overwrites the
            // last, so only the final one is compared.
            for (int round = 0; round < 20; ++round)
                outs[c] = parallelMap<double>(n, [c](std::uint64_t i) {
                    const auto inner = parallelMap<int>(12, [](std::uint64_t j) { return static_cast<int>(j); });
                    return static_cast<double>(inner[11] + static_cast<int>(i + c));
                });
        });
    for (auto& t : callers) t.join();
    for (std::size_t c = 0; c < outs.size(); ++c) {
        ASSERT_EQ(outs[c].size(), n);
        // The caller's number is part of the value, so items mixed up between maps are noticed:
        // caller 2, item 5 gives 11 + 5 + 2 = 18.
        for (std::uint64_t i = 0; i < n; ++i) EXPECT_EQ(outs[c][i], static_cast<double>(11 + i + c)) << c << " " << i;
    }
}
