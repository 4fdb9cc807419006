#pragma once
// The process-wide cache of room solves: the start origins found for a group key of the room layout
// solver (one automatic face, or all walls of a room with the floor's origin), most recently used
// first, shared by the GUI thread and the background refine tasks and saved with the layout cache file.

#include <cstddef>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "layout/search_cache.h"

namespace qor::model {

/// The number of group keys the room layout cache keeps.
inline constexpr std::size_t kRoomCacheCapacity = 96;

/// Start origins by group key; every member function holds `mutex` for its whole duration.
struct RoomLayoutCache {
    /// The one instance of the process, created on first use.
    static RoomLayoutCache& instance();

    /// On a hit, moves the entry to the front and copies its origins into `origins` (overwriting the
    /// same face keys, keeping the others); false on a miss, which leaves `origins` untouched.
    bool lookup(const std::string& key, std::map<std::string, geom::Vec2>& origins);
    /// Puts a copy of the origins at the front under the key; an older entry of the key stays behind it.
    void insert(const std::string& key, const std::map<std::string, geom::Vec2>& origins);
    /// Every entry, most recently used first.
    std::vector<layout::RoomCacheEntry> snapshot();
    /// Installs entries so that they keep their order in front of the entries held: the first given
    /// entry ends up the most recently used. Entries of the same keys are replaced.
    void restore(const std::vector<layout::RoomCacheEntry>& entries);

    std::mutex mutex;
    /// Most recently used first, at most kRoomCacheCapacity; guarded by mutex.
    std::list<layout::RoomCacheEntry> entries;
};

}  // namespace qor::model

namespace qor::layout {

/// A copy of the room layout cache, most recently used first.
std::vector<RoomCacheEntry> snapshotRoomCache();
/// Installs entries read back from the cache file, keeping their order of recency.
void restoreRoomCache(const std::vector<RoomCacheEntry>& entries);

}  // namespace qor::layout
