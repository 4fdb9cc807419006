// The layout cache file "layout-cache.bin" read back at start, its entries installed in the
// search caches and the room layout cache.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/search_cache.h"
#include "surface/room_layout_cache.h"

namespace {

// A fixed build key, so that the seeds stay valid from one commit to the next.
const std::string kBuildKey = "0123456789ab";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    qor::layout::PickCacheSnapshot snapshot;
    std::vector<qor::layout::RoomCacheEntry> rooms;
    if (!qor::layout::parseLayoutCache(bytes, kBuildKey, snapshot, rooms)) return 0;
    qor::layout::restorePickCaches(snapshot);
    qor::layout::restoreRoomCache(rooms);
    return 0;
}
