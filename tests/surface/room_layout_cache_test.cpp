/*
 * Tests a bounded cache that maps a key text to the start origins of a group of faces and drops
 * the least recently used entry when full. A lookup is not a pure read: a hit merges origins into
 * the caller's map and makes the entry the most recent. Snapshots list entries from hottest to
 * coldest, and restore expects that same order. The last test goes through the process-wide
 * instance, whose contents outlive a single test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "surface/room_layout_cache.h"

using namespace qor;
using model::RoomLayoutCache;
using Origins = std::map<std::string, geom::Vec2>;

namespace {

std::string key(int i) { return "walls\n" + std::to_string(i); }

Origins one(double x) { return {{"wall:0", {x, 0}}}; }

// Keys go in by rising number, so key(0) is the coldest entry afterwards and the last one the
// hottest.
void fill(RoomLayoutCache& cache, int count)
{
    for (int i = 0; i < count; ++i) cache.insert(key(i), one(i));
}

std::vector<std::string> keysOf(const std::vector<layout::RoomCacheEntry>& entries)
{
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(entry.key);
    return keys;
}

}  // namespace

TEST(RoomLayoutCache, MissLeavesTheMapAndHitMergesIntoIt)
{
    RoomLayoutCache cache;
    Origins origins{{"floor", {1, 1}}, {"wall:0", {2, 2}}};
    EXPECT_FALSE(cache.lookup("walls\n", origins));
    EXPECT_EQ(origins.size(), 2u);

    // The hit overwrites wall:0 with (5, 6), adds wall:1 and leaves floor alone, since the stored
    // map does not mention it.
    cache.insert("walls\n", {{"wall:0", {5, 6}}, {"wall:1", {7, 8}}});
    ASSERT_TRUE(cache.lookup("walls\n", origins));
    EXPECT_EQ(origins, (Origins{{"floor", {1, 1}}, {"wall:0", {5, 6}}, {"wall:1", {7, 8}}}));

    // An empty map (every wall fixed, or no shift plan) is a hit that adds nothing.
    cache.insert("face\nempty", {});
    EXPECT_TRUE(cache.lookup("face\nempty", origins));
    EXPECT_EQ(origins.size(), 3u);
    EXPECT_FALSE(cache.lookup("face\nempty ", origins));  // keys are compared whole
}

// Whatever becomes of the older entry, a lookup must return the value inserted last.
TEST(RoomLayoutCache, SecondInsertOfAKeyIsFoundFirst)
{
    RoomLayoutCache cache;
    cache.insert("k", one(1));
    cache.insert("k", one(2));
    Origins origins;
    ASSERT_TRUE(cache.lookup("k", origins));
    EXPECT_EQ(origins.at("wall:0").x, 2);
}

TEST(RoomLayoutCache, EvictsTheLeastRecentlyUsed)
{
    Origins origins;
    RoomLayoutCache plain;
    // One more than the capacity of 96, so exactly key(0) falls out.
    fill(plain, 97);
    EXPECT_EQ(plain.snapshot().size(), model::kRoomCacheCapacity);
    EXPECT_FALSE(plain.lookup(key(0), origins));
    EXPECT_TRUE(plain.lookup(key(1), origins));

    RoomLayoutCache touched;
    fill(touched, 96);
    // This lookup is the touch under test: it moves key(0) to the front, which leaves key(1) as
    // the coldest when the 97th key arrives.
    EXPECT_TRUE(touched.lookup(key(0), origins));
    touched.insert(key(96), one(96));
    EXPECT_TRUE(touched.lookup(key(0), origins));
    EXPECT_FALSE(touched.lookup(key(1), origins));
}

TEST(RoomLayoutCache, SnapshotAndRestoreKeepTheOrderOfRecency)
{
    RoomLayoutCache saved;
    fill(saved, 96);
    Origins origins;
    // Moves an entry from the middle to the front, so the snapshot's order differs from plain
    // insertion order.
    saved.lookup(key(10), origins);
    const auto snapshot = saved.snapshot();
    ASSERT_EQ(snapshot.front().key, key(10));

    RoomLayoutCache empty;
    empty.restore(snapshot);
    const auto restored = empty.snapshot();
    EXPECT_EQ(keysOf(restored), keysOf(snapshot));
    for (std::size_t i = 0; i < snapshot.size(); ++i) EXPECT_EQ(restored[i].origins, snapshot[i].origins);

    // Entries of keys already held are replaced, not doubled; the restored ones come first.
    RoomLayoutCache holding;
    holding.insert(key(3), one(-1));
    holding.insert("other", one(-2));
    holding.restore({{key(3), one(3)}, {key(4), one(4)}});
    EXPECT_EQ(keysOf(holding.snapshot()), (std::vector<std::string>{key(3), key(4), "other"}));
    ASSERT_TRUE(holding.lookup(key(3), origins));
    EXPECT_EQ(origins.at("wall:0").x, 3);
}

TEST(RoomLayoutCache, RestoreOfTooManyEntriesKeepsTheHottest)
{
    std::vector<layout::RoomCacheEntry> entries;
    // The list is read as hottest first, so key(96) to key(99) at its end are the four that do not
    // fit.
    for (int i = 0; i < 100; ++i) entries.push_back({key(i), one(i)});
    RoomLayoutCache cache;
    cache.restore(entries);
    const auto kept = cache.snapshot();
    ASSERT_EQ(kept.size(), model::kRoomCacheCapacity);
    EXPECT_EQ(kept.front().key, key(0));
    EXPECT_EQ(kept.back().key, key(95));
}

TEST(RoomLayoutCache, ProcessWideCacheSnapshotsAndRestores)
{
    layout::restoreRoomCache({{"RoomLayoutCache.global.b", one(2)}, {"RoomLayoutCache.global.a", one(1)}});
    const auto snapshot = layout::snapshotRoomCache();
    // Other tests in the same process may have left entries behind. Only a minimum size and the
    // two leading entries can be relied on, and the long key names avoid clashes.
    ASSERT_GE(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].key, "RoomLayoutCache.global.b");
    EXPECT_EQ(snapshot[1].key, "RoomLayoutCache.global.a");
    Origins origins;
    EXPECT_TRUE(RoomLayoutCache::instance().lookup("RoomLayoutCache.global.a", origins));
}
