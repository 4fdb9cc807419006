/*
 * Holds the two process-wide search caches and the change counter that PickCache::insert raises,
 * so caching or restoring an entry also advances the generation. The remaining functions forward
 * to the caches, which do their own locking.
 */
#include "layout/search_cache.h"

#include <atomic>

namespace qor::layout {
namespace {

// Atomic because inserts into the two caches raise it under different mutexes, and readers take no
// lock.
std::atomic<std::uint64_t> generation{0};

}  // namespace

std::uint64_t layoutInputsGeneration() { return generation.load(); }

void noteLayoutInputsChanged() { ++generation; }

PickCache<AutoPick>& pickCache()
{
    static PickCache<AutoPick> cache;
    return cache;
}

PickCache<std::vector<AutoStartCandidate>>& startCache()
{
    static PickCache<std::vector<AutoStartCandidate>> cache;
    return cache;
}

std::optional<AutoPick> findCachedPick(const std::string& key) { return pickCache().lookup(key); }

std::optional<std::vector<AutoStartCandidate>> findCachedStarts(const std::string& key)
{
    return startCache().lookup(key);
}

void cachePick(const std::string& key, const AutoPick& pick) { pickCache().insert(key, pick); }

void cacheStarts(const std::string& key, const std::vector<AutoStartCandidate>& candidates)
{
    startCache().insert(key, candidates);
}

PickCacheSnapshot snapshotPickCaches()
{
    // The locks are taken one after the other, so an insert may land between the two copies.
    PickCacheSnapshot snapshot;
    snapshot.picks = pickCache().snapshot();
    snapshot.starts = startCache().snapshot();
    return snapshot;
}

void restorePickCaches(const PickCacheSnapshot& snapshot)
{
    pickCache().restore(snapshot.picks);
    startCache().restore(snapshot.starts);
}

}  // namespace qor::layout
