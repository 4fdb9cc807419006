#pragma once
// Empties the process-wide layout caches, so that a benchmark can time a call that finds none of its
// layouts or starts cached.

#include <mutex>

#include "layout/lay_cache.h"
#include "layout/search_cache.h"
#include "surface/room_layout_cache.h"

namespace qor::bench {

template <typename Value>
void clearSearchCache(layout::PickCache<Value>& cache)
{
    std::lock_guard lock(cache.mutex);
    cache.index.clear();
    cache.recency.clear();
}

/// Empties both search caches, the lay cache and the room layout cache, each under its own lock. The caches have no
/// clear function of their own; their members are public.
inline void clearLayoutCaches()
{
    clearSearchCache(layout::pickCache());
    clearSearchCache(layout::startCache());
    layout::clearLayCache();
    model::RoomLayoutCache& rooms = model::RoomLayoutCache::instance();
    std::lock_guard lock(rooms.mutex);
    rooms.entries.clear();
}

}  // namespace qor::bench
