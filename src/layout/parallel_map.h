#pragma once
// Maps an index range through a function on the calling thread plus worker threads and returns the
// results in index order. Workers come from a pool kept for the process; a map started with a
// worker start hook runs on threads of its own, so the hook never changes a pool thread. The
// automatic layout searches run their trial layouts through it; which thread computed an element
// never shows in the result.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/processor_count.h"

namespace qor {

/// Called first on every worker thread of a parallel map started from this thread; empty by default.
extern thread_local std::function<void()> workerStartHook;
/// Set on a thread, every parallel map started from it (and the maps nested in those) stops at its
/// next item once the flag is true, throwing MapStopped: a laying nobody waits for any more ends so.
/// Null by default.
extern thread_local const std::atomic<bool>* mapStopFlag;
/// What a parallel map throws when its stop flag was set; caches store nothing of the work it ends.
struct MapStopped {};

/// How many threads a map of `count` items uses on this many usable processors; 1 means serially.
std::size_t parallelThreadCount(std::uint64_t count, unsigned hardwareThreads, bool hookSet);

namespace detail {

/// Set while this thread runs the worker loop of a parallel map of result type T.
template <typename T>
inline thread_local bool inParallelWorker = false;

/// Runs participant(0) here and participant(1 … k−1) on other threads and returns when all have
/// returned; participant must not throw. With ownThreads every slot gets a thread started for it;
/// when one cannot be started, calls stop, joins those started and throws system_error. Otherwise
/// idle pool threads take the slots, and slots no thread took before participant(0) returned are
/// dropped (participant 0 has then claimed every item).
void runParticipants(std::size_t k, const std::function<void(std::size_t)>& participant,
                     const std::function<void()>& stop, bool ownThreads);

/// The state one parallel map shares between its participants.
template <typename T>
struct MapState {
    std::uint64_t count = 0;
    const std::function<T(std::uint64_t)>* fn = nullptr;
    std::function<void()> hook;              ///< the caller's hook, read once
    const std::atomic<bool>* stop = nullptr;  ///< the caller's stop flag, read once
    std::vector<T> results;
    std::vector<std::exception_ptr> errors;  ///< one slot per participant
    std::atomic<std::uint64_t> next{0};
};

/// The loop of participant w: claims indices one at a time until none are left or one fails.
template <typename T>
void runMapWorker(MapState<T>& s, std::size_t w)
{
    struct FlagScope {
        explicit FlagScope(const std::atomic<bool>* stop) : outerStop(mapStopFlag)
        {
            inParallelWorker<T> = true;
            mapStopFlag = stop;  // the maps nested in an item stop with this one
        }
        ~FlagScope()
        {
            inParallelWorker<T> = false;
            mapStopFlag = outerStop;
        }
        const std::atomic<bool>* outerStop;
    };
    // Everything a worker runs stays inside the try: an exception leaving a std::thread would
    // terminate the process instead of reaching the caller.
    try {
        if (w != 0 && s.hook) s.hook();
        FlagScope scope(s.stop);
        for (std::uint64_t i = s.next.fetch_add(1); i < s.count; i = s.next.fetch_add(1)) {
            if (s.stop && s.stop->load(std::memory_order_relaxed)) throw MapStopped{};
            s.results[i] = (*s.fn)(i);
        }
    } catch (...) {
        s.errors[w] = std::current_exception();
        s.next.store(s.count);
    }
}

}  // namespace detail

/// Element i = fn(i) for every i below count, in index order; fn must be callable from several threads.
template <typename T>
std::vector<T> parallelMap(std::uint64_t count, const std::function<T(std::uint64_t)>& fn)
{
    // std::vector<bool> packs elements into shared words, so parallel writes to it would race.
    static_assert(!std::is_same_v<T, bool>, "parallelMap cannot write std::vector<bool> from threads");

    detail::MapState<T> s;
    s.count = count;
    s.fn = &fn;
    s.hook = workerStartHook;
    s.stop = mapStopFlag;
    s.results.resize(count);

    const std::size_t k = detail::inParallelWorker<T>
                              ? 1
                              : parallelThreadCount(count, static_cast<unsigned>(platform::usableProcessorCount()),
                                                    static_cast<bool>(s.hook));
    if (k <= 1) {
        for (std::uint64_t i = 0; i < count; ++i) {
            if (s.stop && s.stop->load(std::memory_order_relaxed)) throw MapStopped{};
            s.results[i] = fn(i);
        }
        return std::move(s.results);
    }

    s.errors.resize(k);
    detail::runParticipants(
        k, [&s](std::size_t w) { detail::runMapWorker(s, w); }, [&s] { s.next.store(s.count); },
        static_cast<bool>(s.hook));
    for (const auto& error : s.errors)
        if (error) std::rethrow_exception(error);
    return std::move(s.results);
}

}  // namespace qor
