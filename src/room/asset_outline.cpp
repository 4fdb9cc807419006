#include "room/asset_outline.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "model/asset.h"

namespace qor::model {
namespace {

using OutlinePtr = std::shared_ptr<const AssetOutline>;

// One queued load: the cache key it fills and the job that computes it.
struct QueuedJob {
    std::string key;
    OutlineJob job;
};

// At most this many view-angle requests of one asset wait in the queue.
constexpr std::size_t kMaxQueuedViews = 8;

// The provider's state. `mutex` guards every member except `epoch` (atomic) and `worker`.
// `controlMutex` serialises setOutlineSource and stopOutlineProvider, so that exactly one caller
// stops, joins and replaces the worker; it is taken before `mutex` and never by the worker, and
// `worker` is touched only under it.
struct OutlineProvider {
    std::mutex controlMutex;
    std::mutex mutex;
    std::condition_variable wake;  // a job was queued, or stop was set
    std::condition_variable idle;  // the queue ran empty, or the worker ended
    OutlineSource source;
    std::function<void()> notify;
    std::map<std::string, OutlinePtr> cache;  // a null pointer records a miss
    std::deque<QueuedJob> queue;
    std::set<std::string> inFlight;  // keys queued or running
    std::thread worker;
    bool hasWorker = false;  // a worker was started and is not yet joined
    bool stop = false;
    bool busy = false;
    // Counts installed sources, so that a synchronous load that outlived its source is not cached.
    std::uint64_t sourceGeneration = 0;
    std::atomic<std::uint64_t> epoch{0};

    OutlineProvider() = default;
    OutlineProvider(const OutlineProvider&) = delete;
    OutlineProvider& operator=(const OutlineProvider&) = delete;
    ~OutlineProvider();
};

OutlineProvider& outlineProvider()
{
    static OutlineProvider provider;
    return provider;
}

// Six decimals as printf's "%f" writes them, whatever the C locale's decimal separator.
void appendFixed(std::string& out, double value)
{
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    if (error == std::errc{}) out.append(buffer, end);
}

// A job that throws would end the process on the worker thread; it counts as a miss instead.
OutlinePtr runJob(const OutlineJob& job)
{
    try {
        return job();
    } catch (...) {
        return nullptr;
    }
}

// Keeps at most kMaxQueuedViews - 1 queued view requests of the asset, dropping the oldest, so that
// the caller's new view makes it kMaxQueuedViews again.
void trimQueuedViews(OutlineProvider& p, const std::string& plainKey)
{
    const std::string prefix = plainKey + "@";
    std::size_t count = 0;
    auto oldest = p.queue.end();
    for (auto it = p.queue.begin(); it != p.queue.end(); ++it) {
        if (!it->key.starts_with(prefix)) continue;
        if (count++ == 0) oldest = it;
    }
    if (count < kMaxQueuedViews) return;
    p.inFlight.erase(oldest->key);
    p.queue.erase(oldest);
}

void outlineWorker(OutlineProvider& p)
{
    std::unique_lock lock(p.mutex);
    for (;;) {
        if (p.stop) {
            p.idle.notify_all();
            return;
        }
        if (p.queue.empty()) {
            p.wake.wait(lock);
            continue;
        }
        QueuedJob next = std::move(p.queue.front());
        p.queue.pop_front();
        p.busy = true;
        lock.unlock();
        OutlinePtr outline = runJob(next.job);
        next.job = nullptr;  // whatever the job holds is released outside the lock
        lock.lock();
        p.busy = false;
        p.inFlight.erase(next.key);
        p.cache.insert_or_assign(next.key, std::move(outline));
        p.epoch.fetch_add(1);
        const std::function<void()> notify = p.notify;
        lock.unlock();
        if (notify) notify();
        lock.lock();
        if (p.queue.empty()) p.idle.notify_all();
    }
}

// Stops and joins the worker and forgets queued work; the caller holds controlMutex.
void stopWorker(OutlineProvider& p)
{
    {
        std::lock_guard lock(p.mutex);
        p.stop = true;
        p.queue.clear();
    }
    p.wake.notify_all();
    if (p.worker.joinable()) p.worker.join();
    std::lock_guard lock(p.mutex);
    p.hasWorker = false;
    p.stop = false;
    p.inFlight.clear();
}

OutlineProvider::~OutlineProvider()
{
    std::lock_guard control(controlMutex);
    stopWorker(*this);
}

// Runs the job on the calling thread (no worker) and caches its result unless another caller stored
// one meanwhile or a new source cleared the cache; `lock` holds the mutex on entry and on return.
OutlinePtr loadHere(OutlineProvider& p, std::unique_lock<std::mutex>& lock, const std::string& key, OutlineJob job)
{
    const std::uint64_t generation = p.sourceGeneration;
    lock.unlock();
    OutlinePtr outline = runJob(job);
    job = nullptr;
    lock.lock();
    if (p.sourceGeneration != generation) return outline;
    return p.cache.try_emplace(key, std::move(outline)).first->second;
}

OutlinePtr loadOutline(const Asset& asset, std::optional<double> viewAngle)
{
    if (asset.model.empty()) return nullptr;
    const std::string key = outlineCacheKey(asset, viewAngle);
    OutlineProvider& p = outlineProvider();
    std::unique_lock lock(p.mutex);
    if (const auto hit = p.cache.find(key); hit != p.cache.end()) return hit->second;
    // While stopping, a queued job would outlive the worker that should run it.
    if (!p.source || p.stop || p.inFlight.contains(key)) return nullptr;
    OutlineJob job = p.source(asset, viewAngle);
    if (!job) {
        p.cache.emplace(key, nullptr);
        return nullptr;
    }
    if (!p.hasWorker) return loadHere(p, lock, key, std::move(job));
    if (viewAngle) trimQueuedViews(p, outlineCacheKey(asset));
    p.inFlight.insert(key);
    p.queue.push_back({key, std::move(job)});
    p.wake.notify_one();
    return nullptr;
}

}  // namespace

std::string outlineCacheKey(const Asset& asset, std::optional<double> viewAngle)
{
    std::string key = asset.id + "|" + asset.model;
    for (const double component : asset.size) {
        key += '|';
        appendFixed(key, component);
    }
    key += '|';
    appendFixed(key, asset.modelScale);
    key += asset.modelFit ? "|f" : "|-";
    if (viewAngle) {
        key += '@';
        key += std::to_string(std::lround(*viewAngle * 10.0));
    }
    return key;
}

void setOutlineSource(OutlineSource source, std::function<void()> notify)
{
    OutlineProvider& p = outlineProvider();
    std::lock_guard control(p.controlMutex);
    stopWorker(p);
    // The old functions and outlines die after the lock is released: their destructors run no
    // code of the provider's then.
    OutlineSource oldSource;
    std::function<void()> oldNotify;
    std::map<std::string, OutlinePtr> oldCache;
    std::lock_guard lock(p.mutex);
    oldSource = std::exchange(p.source, std::move(source));
    oldNotify = std::exchange(p.notify, std::move(notify));
    oldCache.swap(p.cache);
    ++p.sourceGeneration;
    p.epoch.fetch_add(1);
    if (p.source && p.notify) {
        p.worker = std::thread(outlineWorker, std::ref(p));
        p.hasWorker = true;
    }
}

void stopOutlineProvider()
{
    OutlineProvider& p = outlineProvider();
    std::lock_guard control(p.controlMutex);
    stopWorker(p);
}

void dropMissingOutlines()
{
    OutlineProvider& p = outlineProvider();
    std::lock_guard lock(p.mutex);
    if (std::erase_if(p.cache, [](const auto& entry) { return entry.second == nullptr; }) > 0) p.epoch.fetch_add(1);
}

std::uint64_t outlineProviderEpoch() { return outlineProvider().epoch.load(); }

void waitOutlinesIdle()
{
    OutlineProvider& p = outlineProvider();
    std::unique_lock lock(p.mutex);
    p.idle.wait(lock, [&p] { return !p.hasWorker || (p.queue.empty() && !p.busy); });
}

std::shared_ptr<const AssetOutline> assetOutline(const Asset& asset, std::optional<double> viewAngle)
{
    return loadOutline(asset, viewAngle);
}

}  // namespace qor::model
