#include "layout/parallel_map.h"

#include <algorithm>
#include <system_error>

namespace qor {

thread_local std::function<void()> workerStartHook;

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

void runParticipants(std::size_t k, const std::function<void(std::size_t)>& participant,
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

}  // namespace detail
}  // namespace qor
