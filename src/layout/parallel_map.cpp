#include "layout/parallel_map.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>

namespace qor {

thread_local std::function<void()> workerStartHook;
thread_local const std::atomic<bool>* mapStopFlag = nullptr;

std::size_t parallelThreadCount(std::uint64_t count, unsigned hardwareThreads, bool hookSet)
{
    // Eight items are the least worth starting threads for.
    constexpr std::uint64_t kLeastParallelItems = 8;
    if (count < kLeastParallelItems) return 1;
    std::uint64_t threads = std::max(1u, hardwareThreads);
    // Under the background refine task the searches leave half of the processor to the interface.
    if (hookSet) threads = std::max<std::uint64_t>(1, threads / 2);
    return static_cast<std::size_t>(std::min(count, threads));
}

namespace detail {
namespace {

// Threads kept for the parallel maps that run without a start hook. A search runs hundreds of maps
// of a few milliseconds each; starting and ending threads for every one of them cost as much
// system time as the work itself. A caller never waits for a helper that has not joined its map,
// so maps nested on pool threads cannot wait on each other in a circle.
class WorkerPool {
public:
    static WorkerPool& instance()
    {
        // Never destroyed: a map still running on another thread at exit must not meet a dead pool.
        static WorkerPool* const pool = new WorkerPool;
        return *pool;
    }

    // Runs participant(0) on the calling thread and offers slots 1 … k−1 to idle pool threads.
    void run(std::size_t k, const std::function<void(std::size_t)>& participant)
    {
        Job job{&participant, k};
        {
            const std::lock_guard lock(mutex_);
            grow(k - 1);
            if (threads_ > 0) jobs_.push_back(&job);
        }
        for (std::size_t w = 1; w < k; ++w) work_.notify_one();
        participant(0);

        // Close the job to late helpers, then wait for those that joined.
        std::unique_lock lock(mutex_);
        if (const auto it = std::find(jobs_.begin(), jobs_.end(), &job); it != jobs_.end()) jobs_.erase(it);
        done_.wait(lock, [&job] { return job.active == 0; });
    }

private:
    struct Job {
        const std::function<void(std::size_t)>* participant = nullptr;
        std::size_t slots = 0;
        std::size_t nextSlot = 1;
        std::size_t active = 0;  ///< helpers inside the participant now
    };

    // Starts threads until the pool has n; a thread the system refuses leaves the pool smaller.
    void grow(std::size_t n)
    {
        for (; threads_ < n; ++threads_) {
            try {
                std::thread([this] { serve(); }).detach();
            } catch (const std::system_error&) {
                return;
            }
        }
    }

    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return !jobs_.empty(); });
            Job& job = *jobs_.front();
            const std::size_t slot = job.nextSlot++;
            if (job.nextSlot >= job.slots) jobs_.pop_front();
            ++job.active;
            lock.unlock();
            (*job.participant)(slot);
            lock.lock();
            if (--job.active == 0) done_.notify_all();
        }
    }

    std::mutex mutex_;  // guards everything below
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<Job*> jobs_;
    std::size_t threads_ = 0;
};

// Runs participant(0) here and participant(1 … k−1) on threads started for this map, each of which
// runs the hook first, and joins them in start order.
void runOnNewThreads(std::size_t k, const std::function<void(std::size_t)>& participant,
                     const std::function<void()>& stop)
{
    std::vector<std::thread> workers;
    workers.reserve(k - 1);
    const auto joinAll = [&workers] {
        for (auto& t : workers) t.join();
    };

    // Start the workers in order; a failed start must not leave the started ones running on a
    // state that is about to go away.
    try {
        for (std::size_t w = 1; w < k; ++w) workers.emplace_back(participant, w);
    } catch (...) {
        stop();
        joinAll();
        try {
            throw;
        } catch (const std::system_error&) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "parallelMap: a worker thread could not be started");
        }
    }

    participant(0);
    joinAll();
}

}  // namespace

void runParticipants(std::size_t k, const std::function<void(std::size_t)>& participant,
                     const std::function<void()>& stop, bool ownThreads)
{
    if (ownThreads)
        runOnNewThreads(k, participant, stop);
    else
        WorkerPool::instance().run(k, participant);
}

}  // namespace detail
}  // namespace qor
