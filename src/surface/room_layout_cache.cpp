/*
 * Keeps room solves in one mutex-guarded list ordered by recency: hits and new entries move to the
 * front, and what exceeds the capacity drops off the back. Lookup is a linear scan comparing whole
 * key texts.
 */
#include "surface/room_layout_cache.h"

#include <algorithm>

namespace qor::model {
namespace {

// The caller must hold the cache's mutex.
void trim(std::list<layout::RoomCacheEntry>& entries)
{
    while (entries.size() > kRoomCacheCapacity) entries.pop_back();
}

}  // namespace

RoomLayoutCache& RoomLayoutCache::instance()
{
    static RoomLayoutCache cache;
    return cache;
}

bool RoomLayoutCache::lookup(const std::string& key, std::map<std::string, geom::Vec2>& origins)
{
    std::lock_guard lock(mutex);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const layout::RoomCacheEntry& entry) { return entry.key == key; });
    if (found == entries.end()) return false;
    // Splicing relinks the node without copying it, so `found` stays valid for the loop below.
    entries.splice(entries.begin(), entries, found);
    for (const auto& [face, origin] : found->origins) origins[face] = origin;
    return true;
}

void RoomLayoutCache::insert(const std::string& key, const std::map<std::string, geom::Vec2>& origins)
{
    std::lock_guard lock(mutex);
    // Runs with the non-recursive mutex held, so it must not call back into this cache.
    layout::noteLayoutInputsChanged();
    // Two threads may miss and insert the same key; lookup then meets the newer entry first.
    entries.push_front({key, origins});
    trim(entries);
}

std::vector<layout::RoomCacheEntry> RoomLayoutCache::snapshot()
{
    std::lock_guard lock(mutex);
    return {entries.begin(), entries.end()};
}

void RoomLayoutCache::restore(const std::vector<layout::RoomCacheEntry>& restored)
{
    std::lock_guard lock(mutex);
    layout::noteLayoutInputsChanged();
    // Each entry goes to the front, so the coldest goes in first and the snapshot's order survives.
    for (auto it = restored.rbegin(); it != restored.rend(); ++it) {
        entries.remove_if([&](const layout::RoomCacheEntry& entry) { return entry.key == it->key; });
        entries.push_front(*it);
        // With 100 distinct keys restored, the four coldest drop out, leaving the first 96.
        trim(entries);
    }
}

}  // namespace qor::model

namespace qor::layout {

std::vector<RoomCacheEntry> snapshotRoomCache() { return model::RoomLayoutCache::instance().snapshot(); }

void restoreRoomCache(const std::vector<RoomCacheEntry>& entries)
{
    model::RoomLayoutCache::instance().restore(entries);
}

}  // namespace qor::layout
