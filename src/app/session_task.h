#pragma once
// Building the session off the GUI thread while the GUI thread keeps the splash alive, and reporting
// what the session met while loading.

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace qor::desktop {
class Session;
struct SessionConfig;
}  // namespace qor::desktop

namespace qor::app {

/// Processes the GUI thread's pending events for at most 15 ms.
void processPendingEvents();

/// Waits for a task in slices of at most 15 ms, calling pumpEvents after each slice that ended
/// without the result, so that the waiting thread keeps its windows painted.
template <class T>
void waitInSlices(const std::future<T>& task, const std::function<void()>& pumpEvents)
{
    while (task.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready) pumpEvents();
}

/// Loads the layout result caches of cachePath under cacheKey and builds the session from a copy of
/// the configuration, both on a thread of their own. Meanwhile the calling thread waits at most 15 ms
/// at a time and calls pumpEvents in between. An exception of the construction reaches the caller.
std::unique_ptr<desktop::Session> buildSession(const desktop::SessionConfig& config, const std::string& cachePath,
                                               const std::string& cacheKey,
                                               const std::function<void()>& pumpEvents = processPendingEvents);

/// Writes each start-up message of the session as one line.
void reportStartupMessages(const std::vector<std::string>& messages, std::FILE* stream = stderr);

}  // namespace qor::app
