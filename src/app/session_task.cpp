/*
 * Runs the cache load and the session's construction on a worker thread while the calling thread
 * alternates short waits with event pumping, then collects the result.
 */
#include "app/session_task.h"

#include <QCoreApplication>
#include <QEventLoop>

#include "desktop/session/session.h"
#include "layout/search_cache.h"

namespace qor::app {

void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 15); }

std::unique_ptr<desktop::Session> buildSession(const desktop::SessionConfig& config, const std::string& cachePath,
                                               const std::string& cacheKey, const std::function<void()>& pumpEvents)
{
    // The caller touches none of the captured values until the future is ready.
    auto task = std::async(std::launch::async, [&config, &cachePath, &cacheKey] {
        // Loaded first, so the load has ended before the construction starts.
        layout::loadLayoutCache(cachePath, cacheKey);
        return std::make_unique<desktop::Session>(desktop::SessionConfig(config));
    });
    // If pumpEvents throws, the future's destructor still waits for the task, so the captured
    // references stay valid.
    waitInSlices(task, pumpEvents);
    return task.get();
}

void reportStartupMessages(const std::vector<std::string>& messages, std::FILE* stream)
{
    for (const std::string& message : messages) std::fprintf(stream, "%s\n", message.c_str());
    std::fflush(stream);
}

}  // namespace qor::app
