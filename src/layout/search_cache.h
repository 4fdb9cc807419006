#pragma once
// The result caches of the automatic start and pick searches: two process-wide caches keyed by
// binary strings that encode every input of a search, least recently used dropped first, shared by
// the GUI thread and the background refine tasks. They are written to "layout-cache.bin" at the end
// of the program and read back at the next start by a program of the same build.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "layout/scoring.h"
#include "layout/start_cost.h"
#include "layout/visibility.h"

namespace qor::layout {

/// A number that grows whenever a search result, a room's solved starts or a pattern is added or
/// replaced: a face laid again may then be laid otherwise, so what was computed from laid faces
/// holds only while the number stays.
std::uint64_t layoutInputsGeneration();
/// Makes layoutInputsGeneration grow.
void noteLayoutInputsChanged();

/// The number of entries each search cache keeps.
inline constexpr std::size_t kPickCacheCapacity = 2048;

/// A least-recently-used cache of search results keyed by raw byte strings; every member function
/// holds `mutex` for its whole duration, so it can be used from any thread.
template <typename Value>
struct PickCache {
    /// The stored value of the key, moved to the front of the recency order; empty on a miss.
    std::optional<Value> lookup(const std::string& key);
    /// Stores the value; an existing key gets the new value but keeps its place in the recency order.
    void insert(const std::string& key, Value value);
    /// Every key with its value, most recently used first.
    std::vector<std::pair<std::string, Value>> snapshot();
    /// Inserts the entries of a snapshot so that they keep its order: its first entry ends up the
    /// most recently used.
    void restore(const std::vector<std::pair<std::string, Value>>& entries);

    std::mutex mutex;
    /// Keys with their values, most recently used first; guarded by mutex.
    std::list<std::pair<std::string, Value>> recency;
    /// Views of the keys held in `recency` (list nodes never move) to their nodes; guarded by mutex.
    std::unordered_map<std::string_view, typename std::list<std::pair<std::string, Value>>::iterator> index;
};

template <typename Value>
std::optional<Value> PickCache<Value>::lookup(const std::string& key)
{
    std::lock_guard lock(mutex);
    const auto found = index.find(key);
    if (found == index.end()) return std::nullopt;
    recency.splice(recency.begin(), recency, found->second);
    return found->second->second;
}

template <typename Value>
void PickCache<Value>::insert(const std::string& key, Value value)
{
    std::lock_guard lock(mutex);
    noteLayoutInputsChanged();
    if (const auto found = index.find(key); found != index.end()) {
        found->second->second = std::move(value);
        return;
    }
    recency.emplace_front(key, std::move(value));
    index.emplace(std::string_view(recency.front().first), recency.begin());
    while (index.size() > kPickCacheCapacity) {
        index.erase(std::string_view(recency.back().first));
        recency.pop_back();
    }
}

template <typename Value>
std::vector<std::pair<std::string, Value>> PickCache<Value>::snapshot()
{
    std::lock_guard lock(mutex);
    return {recency.begin(), recency.end()};
}

template <typename Value>
void PickCache<Value>::restore(const std::vector<std::pair<std::string, Value>>& entries)
{
    // Every insert puts its key at the front, so the coldest entry goes in first; entries beyond the
    // capacity then drop from the cold end.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) insert(it->first, it->second);
}

/// A copy of both search caches, each most recently used first.
struct PickCacheSnapshot {
    std::vector<std::pair<std::string, AutoPick>> picks;
    std::vector<std::pair<std::string, std::vector<AutoStartCandidate>>> starts;
};

/// One entry of the room layout cache as the cache file stores it: the group key and the start
/// origin of every face it solved.
struct RoomCacheEntry {
    std::string key;
    std::map<std::string, geom::Vec2> origins;
};

/// The process-wide cache of the pick search, created on first use.
PickCache<AutoPick>& pickCache();
/// The process-wide cache of the start search, created on first use.
PickCache<std::vector<AutoStartCandidate>>& startCache();

/// The cached pick of the key, if any.
std::optional<AutoPick> findCachedPick(const std::string& key);
/// The cached start candidates of the key, if any; an empty list is a hit.
std::optional<std::vector<AutoStartCandidate>> findCachedStarts(const std::string& key);
/// Remembers the pick found for the key.
void cachePick(const std::string& key, const AutoPick& pick);
/// Remembers the start candidates found for the key, an empty list too.
void cacheStarts(const std::string& key, const std::vector<AutoStartCandidate>& candidates);

/// Copies the pick cache, then the start cache, each under its own lock.
PickCacheSnapshot snapshotPickCaches();
/// Inserts a snapshot so that its first entries end up the most recently used, as when it was taken.
void restorePickCaches(const PickCacheSnapshot& snapshot);

/// Appends a polygon: its point count and every x and y.
std::string& appendKeyPolygon(std::string& key, const geom::Polygon& polygon);
/// Appends a shape: its outer polygon, its hole count and every hole.
std::string& appendKeyShape(std::string& key, const geom::Shape& shape);
/// Appends a list of shapes: the count and every shape.
std::string& appendKeyShapes(std::string& key, const std::vector<geom::Shape>& shapes);
/// Appends every layout parameter, the content of the pattern its id names and the mosaic sheet.
std::string& appendKeyParams(std::string& key, const LayoutParams& params);
/// Appends every field of a face's visibility.
std::string& appendKeyVisibility(std::string& key, const Visibility& visibility);
/// Appends the eight scoring weights in order.
std::string& appendKeyWeights(std::string& key, const AutoWeights& weights);

/// The content of "layout-cache.bin" from the current pick and start caches and the given room
/// cache entries (most recently used first).
std::string serializeLayoutCache(const std::string& buildKey, const std::vector<RoomCacheEntry>& rooms);
/// Reads cache file content written by the build of `buildKey`; false when it is foreign, stale,
/// truncated or malformed, and then `out` and `rooms` are to be ignored.
bool parseLayoutCache(const std::string& bytes, const std::string& buildKey, PickCacheSnapshot& out,
                      std::vector<RoomCacheEntry>& rooms);
/// Reads the cache file (UTF-8 path) and installs its pick, start and room entries in their order of
/// recency. False, with nothing installed, when it cannot be used.
bool loadLayoutCache(const std::string& path, const std::string& buildKey);
/// Replaces the cache file atomically with the current search caches and room layout cache; false
/// when it could not be written, which leaves the previous file in place.
bool saveLayoutCache(const std::string& path, const std::string& buildKey);

}  // namespace qor::layout
