/*
 * Checks the caches that keep layout search results, the byte keys they are looked up by, and the
 * file that carries them over a restart. The first tests fix the eviction order of the cache
 * template, then the global pick and start caches. The key tests show which inputs must change a
 * key, since two inputs sharing one would share a result. The file tests build bytes by hand, feed
 * them to the parser, and then save and load through the process-wide caches. Those caches are
 * shared by all tests in the process, so tests use keys with their own prefix and flush before
 * relying on the contents.
 */
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/search_cache.h"
#include "platform/file_size_limit.h"
#include "surface/room_layout_cache.h"
#include "temp_folder.h"

using namespace qor;
using layout::AutoPick;
using layout::AutoStartCandidate;
using layout::LayoutParams;
using layout::PickCache;
using layout::PickCacheSnapshot;
using layout::RoomCacheEntry;

namespace {

// The build key is 19 characters long, and the size of the empty file checked below depends on
// that length.
constexpr const char* kBuild = "layout+0123456789ab";

std::string key(int i) { return "k" + std::to_string(i); }

// Keys go in by rising number, so key(0) is the oldest entry and the first to be evicted.
void fill(PickCache<int>& cache, int count)
{
    for (int i = 0; i < count; ++i) cache.insert(key(i), i);
}

// Bytes are written lowest first by shifting, so the expected bytes are the same whatever the byte
// order of the machine. For 1 the result is 01 00 00 00.
std::string u32(std::uint32_t v)
{
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
    return out;
}

std::string f64(double v)
{
    std::string out;
    // The bit pattern is copied rather than the number converted, so a double comes back exactly,
    // down to the sign of zero.
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    return out;
}

// The length goes in front, so a string may hold line breaks or zero bytes and needs no end mark.
std::string text(const std::string& s) { return u32(static_cast<std::uint32_t>(s.size())) + s; }

std::string header(const std::string& build = kBuild) { return "QORAUTO1" + text(build); }

// A pick entry of 77 bytes after its key, each field telling its own offset.
std::string pickEntry(const std::string& k)
{
    return text(k) + f64(1) + f64(2) + f64(3) + u32(4) + u32(5) + u32(6) + f64(7) + f64(8) + f64(9) + f64(10) +
           f64(11) + std::string(1, '\x07');
}

// One candidate takes 64 bytes. Only the first value varies, which lets a test tell which
// candidate of a list it has read.
std::string candidate(double x)
{
    return f64(x) + f64(2) + f64(3) + u32(4) + f64(5) + f64(6) + f64(7) + f64(8) + u32(9);
}

std::string startEntry(const std::string& k, std::uint32_t count)
{
    // The count is written as given and matched by as many candidates, so a list over the limit is
    // still well formed and can be refused only for its length.
    std::string out = text(k) + u32(count);
    for (std::uint32_t i = 0; i < count; ++i) out += candidate(i);
    return out;
}

// One pick, one start entry with two candidates, one room entry whose face key repeats.
std::string smallFile()
{
    // The three sections stand in a fixed order, picks, starts, rooms, each led by its own count,
    // and a room entry has a further count for its faces.
    return header() + u32(1) + pickEntry("p") + u32(1) + startEntry("s", 2) + u32(1) + text("room") + u32(3) +
           text("wall:0") + f64(1) + f64(2) + text("floor") + f64(3) + f64(4) + text("wall:0") + f64(5) + f64(6);
}

bool parses(const std::string& bytes)
{
    // The parsed contents are dropped; callers need only the verdict.
    PickCacheSnapshot snapshot;
    std::vector<RoomCacheEntry> rooms;
    return layout::parseLayoutCache(bytes, kBuild, snapshot, rooms);
}

AutoPick pickAt(double x)
{
    AutoPick pick;
    pick.origin = {x, -x};
    pick.score.cost = x * 2;
    pick.score.cuts = 3;
    pick.score.jointLineOffset = 9;
    pick.valid = true;
    return pick;
}

// Pushes every earlier entry out of the process-wide search and room caches, as a restart would.
void flushGlobalCaches(const std::string& prefix)
{
    // Filling each cache to its full capacity with new keys leaves no room for older ones. Each
    // caller must pass a prefix of its own, because inserting a key that is already present
    // replaces its value and evicts nothing.
    for (std::size_t i = 0; i < layout::kPickCacheCapacity; ++i) {
        layout::cachePick(prefix + std::to_string(i), pickAt(static_cast<double>(i)));
        layout::cacheStarts(prefix + std::to_string(i), {AutoStartCandidate{{1.0 * i, 2}, 3, 4, 5, 6, 7, 8, 9}});
    }
    for (std::size_t i = 0; i < model::kRoomCacheCapacity; ++i)
        model::RoomLayoutCache::instance().insert(prefix + std::to_string(i), {{"floor", {1.0 * i, 0}}});
}

}  // namespace

TEST(SearchCache, HitReturnsTheValueAndMissIsEmpty)
{
    PickCache<int> cache;
    cache.insert("a", 1);
    EXPECT_EQ(cache.lookup("a"), 1);
    EXPECT_FALSE(cache.lookup("b").has_value());
    EXPECT_FALSE(cache.lookup(std::string("a\0", 2)).has_value());  // keys are whole byte strings
}

TEST(SearchCache, EvictsTheLeastRecentlyUsed)
{
    PickCache<int> first;
    // The capacity is 2048, so the one insert beyond it drops key(0) and nothing else.
    fill(first, 2049);
    EXPECT_FALSE(first.lookup(key(0)).has_value());
    EXPECT_EQ(first.lookup(key(1)), 1);

    PickCache<int> touched;
    fill(touched, 2048);
    // This lookup is a use and moves key(0) to the front, which leaves key(1) as the oldest when
    // the next insert needs room.
    EXPECT_EQ(touched.lookup(key(0)), 0);
    touched.insert("new", -1);
    EXPECT_EQ(touched.lookup(key(0)), 0);
    EXPECT_FALSE(touched.lookup(key(1)).has_value());
}

TEST(SearchCache, ReinsertReplacesTheValueWithoutRefreshing)
{
    PickCache<int> cache;
    fill(cache, 2048);
    cache.insert(key(0), 100);
    // The new value is read through a snapshot because a lookup would refresh the entry and hide
    // what is tested here: that a second insert leaves key(0) last in line.
    EXPECT_EQ(cache.snapshot().back().second, 100);
    cache.insert("new", -1);
    EXPECT_FALSE(cache.lookup(key(0)).has_value());
    EXPECT_EQ(cache.snapshot().size(), 2048u);
}

TEST(SearchCache, SnapshotIsMostRecentFirstAndRestoreKeepsItsOrder)
{
    PickCache<int> cache;
    fill(cache, 5);
    // Called only for its effect on the order: key(2) jumps ahead of key(4), and the others keep
    // their places.
    cache.lookup(key(2));
    const auto snapshot = cache.snapshot();
    const std::vector<std::string> order = {key(2), key(4), key(3), key(1), key(0)};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(snapshot[i].first, order[i]);

    PickCache<int> restored;
    // Restore takes its list with the most recent entry first, the order a snapshot gives.
    // Inserting the list front to back would turn it round.
    restored.restore(snapshot);
    EXPECT_EQ(restored.snapshot(), snapshot);
}

TEST(SearchCache, RestoringMoreThanTheCapacityKeepsTheHottest)
{
    PickCache<int> big;
    std::vector<std::pair<std::string, int>> entries;
    // Entries 0 to 2047 fit and the 52 after them are dropped, since the front of the list is the
    // most recently used end.
    for (int i = 0; i < 2100; ++i) entries.emplace_back(key(i), i);
    big.restore(entries);
    const auto snapshot = big.snapshot();
    ASSERT_EQ(snapshot.size(), 2048u);
    EXPECT_EQ(snapshot.front().first, key(0));
    EXPECT_EQ(snapshot.back().first, key(2047));
}

TEST(SearchCache, EmptyCandidateListIsAHit)
{
    // A search that found no start is a result worth keeping. The optional tells it from a key
    // never stored, so an empty list must not be read as a miss.
    layout::cacheStarts("SearchCache.empty", {});
    const auto found = layout::findCachedStarts("SearchCache.empty");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->empty());
    EXPECT_FALSE(layout::findCachedStarts("SearchCache.absent").has_value());
}

TEST(SearchCache, PickRoundTripsThroughTheGlobalCache)
{
    layout::cachePick("SearchCache.pick", pickAt(5));
    const auto found = layout::findCachedPick("SearchCache.pick");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->origin, (geom::Vec2{5, -5}));
    EXPECT_EQ(found->score.jointLineOffset, 9);
}

TEST(SearchCache, PolygonKeyIsCountThenLittleEndianPoints)
{
    std::string k;
    layout::appendKeyPolygon(k, {{1.0, 2.0}});
    // One point makes 20 bytes: a count of 4 and two doubles of 8. The leading count keeps the
    // points of one polygon from running into whatever follows in the key.
    EXPECT_EQ(k, u32(1) + f64(1.0) + f64(2.0));
    std::string shape;
    layout::appendKeyShape(shape, geom::Shape{{{1.0, 2.0}}, {{}}});
    // After the outline comes the number of holes, then each hole as a polygon; the single empty
    // hole adds just its point count of 0.
    EXPECT_EQ(shape, k + u32(1) + u32(0));
}

TEST(SearchCache, EveryParamThatShapesTheLayoutChangesTheKey)
{
    // Each call builds a separate object, so the base and the changed parameters never share a
    // shape, and the two differ in one chip's width, 10 against 11.
    auto sheet = [](double chipX) {
        auto s = std::make_shared<layout::SheetShape>();
        s->chips = {{{0, 0}, {chipX, 0}, {chipX, 10}}};
        s->latticeA = {20, 0};
        s->latticeB = {0, 20};
        s->sheetL = s->sheetW = 300;
        return std::shared_ptr<const layout::SheetShape>(s);
    };
    const std::vector<std::pair<const char*, std::function<void(LayoutParams&)>>> cases = {
        {"pattern", [](LayoutParams& p) { p.patternId = "diagonal"; }},
        {"tileL", [](LayoutParams& p) { p.tileL = 601; }},
        {"tileW", [](LayoutParams& p) { p.tileW = 301; }},
        {"joint", [](LayoutParams& p) { p.joint = 3; }},
        {"angle", [](LayoutParams& p) { p.angle = 45; }},
        {"origin", [](LayoutParams& p) { p.origin.y = 1; }},
        {"minCut", [](LayoutParams& p) { p.minCut = 50; }},
        {"sheetRepeatA", [](LayoutParams& p) { p.sheetRepeatA = 2; }},
        {"sheetRepeatB", [](LayoutParams& p) { p.sheetRepeatB = 2; }},
        {"chipFlip", [](LayoutParams& p) { p.chipFlip = true; }},
        {"sheetShape content", [&](LayoutParams& p) { p.sheetShape = sheet(11); }},
        {"anchor", [](LayoutParams& p) { p.anchor = layout::LayoutAnchor{}; }},
        {"anchor mode", [](LayoutParams& p) { p.anchor = layout::LayoutAnchor{{}, layout::AnchorTarget::TileCenter}; }},
    };
    LayoutParams base;
    base.sheetShape = sheet(10);
    std::string baseKey;
    layout::appendKeyParams(baseKey, base);
    std::string again;
    // The same input must give the same bytes again, or no lookup would ever hit.
    EXPECT_EQ(layout::appendKeyParams(again, base), baseKey);
    for (const auto& [name, change] : cases) {
        // Every case starts from a fresh copy of the base, so a changed key can come only from the
        // one field it touches.
        LayoutParams changed = base;
        change(changed);
        std::string k;
        EXPECT_NE(layout::appendKeyParams(k, changed), baseKey) << name;
    }
}

TEST(SearchCache, KnownPatternAddsItsContentToTheKey)
{
    LayoutParams known;
    LayoutParams unknown;
    unknown.patternId = "nonesuch";  // as long as "straight"
    std::string a;
    std::string b;
    layout::appendKeyParams(a, known);
    layout::appendKeyParams(b, unknown);
    // Both names have eight letters and cancel out, so the 8 extra bytes come from the known
    // pattern itself and not from its name.
    EXPECT_EQ(a.size(), b.size() + 8);
}

TEST(SearchCache, VisibilityAndWeightsChangeTheKey)
{
    // The base line case sets it to 0.0, which must differ from no base line at all; likewise one
    // default edge must differ from an empty list.
    const std::vector<std::function<void(layout::Visibility&)>> cases = {
        [](layout::Visibility& v) { v.hidden.push_back({{{0, 0}, {1, 0}, {1, 1}}, {}}); },
        [](layout::Visibility& v) { v.eye = geom::Vec2{1, 2}; },
        [](layout::Visibility& v) { v.edges.push_back({}); },
        [](layout::Visibility& v) { v.jointLines.push_back({true, 5, 0, 10}); },
        [](layout::Visibility& v) { v.baseLine = 0.0; },
    };
    std::string base;
    layout::appendKeyVisibility(base, {});
    for (const auto& change : cases) {
        layout::Visibility v;
        change(v);
        std::string k;
        EXPECT_NE(layout::appendKeyVisibility(k, v), base);
    }
    std::string w1;
    std::string w2;
    layout::AutoWeights weights;
    layout::appendKeyWeights(w1, weights);
    weights.jointLineOffset = 5;
    EXPECT_NE(layout::appendKeyWeights(w2, weights), w1);
    // Eight weights of 8 bytes each. A new weight that is left out of the key would let results
    // found under other weights be reused.
    EXPECT_EQ(w1.size(), 64u);
}

TEST(CacheFile, ReadsEveryFieldAtItsOffset)
{
    PickCacheSnapshot snapshot;
    std::vector<RoomCacheEntry> rooms;
    ASSERT_TRUE(layout::parseLayoutCache(smallFile(), kBuild, snapshot, rooms));
    ASSERT_EQ(snapshot.picks.size(), 1u);
    const AutoPick& p = snapshot.picks[0].second;
    EXPECT_EQ(snapshot.picks[0].first, "p");
    EXPECT_EQ(p.origin, (geom::Vec2{1, 2}));
    EXPECT_EQ(p.score.cost, 3);
    EXPECT_EQ(p.score.narrowVisible, 4);
    EXPECT_EQ(p.score.narrowHidden, 5);
    EXPECT_EQ(p.score.cuts, 6);
    EXPECT_EQ(p.score.waste, 11);
    // The file has no place for this value, so it reads as 0 whatever the cached pick held.
    EXPECT_EQ(p.score.jointLineOffset, 0);
    // The flag byte in the test entry is 7, so any value other than zero must read as true, not
    // only 1.
    EXPECT_TRUE(p.valid);
    ASSERT_EQ(snapshot.starts.size(), 1u);
    ASSERT_EQ(snapshot.starts[0].second.size(), 2u);
    const AutoStartCandidate& c = snapshot.starts[0].second[1];
    EXPECT_EQ(c.origin.x, 1);
    EXPECT_EQ(c.narrow, 4);
    EXPECT_EQ(c.anchorDistance, 8);
    EXPECT_EQ(c.pieces, 9);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].key, "room");
    EXPECT_EQ(rooms[0].origins.size(), 2u);
    // The face key stands twice in the entry; the later value replaces the first, which leaves two
    // origins from three items.
    EXPECT_EQ(rooms[0].origins["wall:0"], (geom::Vec2{5, 6}));
}

TEST(CacheFile, EmptyFileIs43BytesLong)
{
    const std::string empty = header() + u32(0) + u32(0) + u32(0);
    // 8 bytes of magic, 4 + 19 for the build key and three counts of 4 make 43.
    EXPECT_EQ(empty.size(), 43u);
    EXPECT_TRUE(parses(empty));
}

TEST(CacheFile, RefusesCutFilesAndAcceptsTrailingBytes)
{
    const std::string file = smallFile();
    // Every possible cut is tried, from the empty file to one missing its last byte, so each
    // single read has to check that enough bytes remain.
    for (std::size_t n = 0; n < file.size(); ++n) EXPECT_FALSE(parses(file.substr(0, n))) << n;
    EXPECT_TRUE(parses(file + "x"));
}

TEST(CacheFile, RefusesForeignStaleAndHostileFiles)
{
    const std::string tail = u32(0) + u32(0) + u32(0);
    // The other build key is as long as the expected one, and the longer key begins with it, so
    // neither a length check nor a prefix check would do. The huge counts and lengths must be
    // refused before they are used to reserve memory or move the read position.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"other magic", "QORAUTO2" + text(kBuild) + tail},
        {"other build", header("layout+ba9876543210") + tail},
        {"longer build key", header(std::string(kBuild) + "0") + tail},
        {"65 candidates", header() + u32(1) + pickEntry("p") + u32(1) + startEntry("s", 65) + u32(0)},
        {"absurd pick count", header() + u32(0xFFFFFFFFu) + pickEntry("p")},
        {"pick count over the capacity", header() + u32(2049) + tail},
        {"absurd key length", header() + u32(1) + u32(0xFFFFFFF0u) + "p"},
        {"absurd room count", header() + u32(0) + u32(0) + u32(0x7FFFFFFFu)},
        {"absurd room item count", header() + u32(0) + u32(0) + u32(1) + text("r") + u32(0xFFFFFFFFu)},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(parses(bytes)) << name;
}

TEST(CacheFile, SaveThenLoadAfterARestartGivesTheSameOrder)
{
    TempFolder folder;
    const std::string path = folder.file("layout-cache.bin");
    flushGlobalCaches("CacheFile.before.");
    // Looked up only to move it to the front. The saved order then differs from the insert order,
    // so a loader that loses recency is caught.
    layout::findCachedPick("CacheFile.before.7");
    const PickCacheSnapshot before = layout::snapshotPickCaches();
    const std::vector<RoomCacheEntry> rooms = {{"walls\nA", {{"wall:0", {1, 2}}}}, {"face\nB", {}}};
    layout::restoreRoomCache(rooms);
    const std::vector<RoomCacheEntry> roomsBefore = layout::snapshotRoomCache();
    ASSERT_TRUE(layout::saveLayoutCache(path, kBuild));
    // The finished file has taken its final name and no temporary file stays behind.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // Pushes the saved entries out of memory, so whatever is found after the load must have come
    // from the file.
    flushGlobalCaches("CacheFile.after.");
    ASSERT_TRUE(layout::loadLayoutCache(path, kBuild));
    const PickCacheSnapshot after = layout::snapshotPickCaches();
    ASSERT_EQ(after.picks.size(), before.picks.size());
    for (std::size_t i = 0; i < before.picks.size(); ++i) {
        EXPECT_EQ(after.picks[i].first, before.picks[i].first);
        EXPECT_EQ(after.picks[i].second.origin, before.picks[i].second.origin);
        // The picks went in with 9 here; the file does not store it.
        EXPECT_EQ(after.picks[i].second.score.jointLineOffset, 0);
    }
    EXPECT_EQ(after.picks.front().first, "CacheFile.before.7");
    ASSERT_EQ(after.starts.size(), before.starts.size());
    for (std::size_t i = 0; i < before.starts.size(); ++i) EXPECT_EQ(after.starts[i].first, before.starts[i].first);
    const std::vector<RoomCacheEntry> roomsAfter = layout::snapshotRoomCache();
    ASSERT_EQ(roomsAfter.size(), roomsBefore.size());
    for (std::size_t i = 0; i < roomsBefore.size(); ++i) {
        EXPECT_EQ(roomsAfter[i].key, roomsBefore[i].key);
        EXPECT_EQ(roomsAfter[i].origins, roomsBefore[i].origins);
    }
    // Room entries are also restored with the first in the list as the most recent.
    EXPECT_EQ(roomsAfter.front().key, "walls\nA");
}

// The reader takes at most 64 start candidates a key. A longer list is left out of the file, not cut:
// a cut list would answer its key with fewer candidates than the search it stands for.
TEST(CacheFile, StartListsLongerThanTheReaderTakesAreLeftOut)
{
    flushGlobalCaches("CacheFile.starts.");
    for (const std::size_t count : {64, 65, 100}) {
        std::vector<AutoStartCandidate> list(count);
        for (std::size_t i = 0; i < count; ++i) list[i].origin = {1.0 * i, 0};
        layout::cacheStarts("CacheFile.starts" + std::to_string(count), list);
    }
    PickCacheSnapshot snapshot;
    std::vector<RoomCacheEntry> rooms;
    // Serialised and parsed in memory, without a file, so only the format's own rules are at work.
    ASSERT_TRUE(layout::parseLayoutCache(layout::serializeLayoutCache(kBuild, {}), kBuild, snapshot, rooms));
    std::map<std::string, std::size_t> read;
    for (const auto& [k, candidates] : snapshot.starts) read[k] = candidates.size();
    EXPECT_EQ(read["CacheFile.starts64"], 64U);
    EXPECT_FALSE(read.contains("CacheFile.starts65"));
    EXPECT_FALSE(read.contains("CacheFile.starts100"));
    // The flush had filled the cache, and the three new lists pushed out three old entries. Of the
    // full capacity only the lists of 65 and 100 are missing from the file.
    EXPECT_EQ(snapshot.starts.size(), layout::kPickCacheCapacity - 2);
}

TEST(CacheFile, RefusedFileInstallsNothing)
{
    TempFolder folder;
    // The pick section is valid and comes first; the fault lies in the starts after it. A loader
    // that installed entries while reading would already have put this pick in the cache.
    const std::string badLater = header() + u32(1) + pickEntry("CacheFile.refused") + u32(1) + startEntry("s", 65);
    folder.write("layout-cache.bin", badLater + u32(1) + text("CacheFile.refusedRoom") + u32(0));
    EXPECT_FALSE(layout::loadLayoutCache(folder.file("layout-cache.bin"), kBuild));
    EXPECT_FALSE(layout::findCachedPick("CacheFile.refused").has_value());
    std::map<std::string, geom::Vec2> origins;
    EXPECT_FALSE(model::RoomLayoutCache::instance().lookup("CacheFile.refusedRoom", origins));
    // A missing file is reported as a plain failure, the same as a refused one.
    EXPECT_FALSE(layout::loadLayoutCache(folder.file("missing.bin"), kBuild));
}

TEST(CacheFile, FailedSaveKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.file("layout-cache.bin");
    folder.write("layout-cache.bin", "old");
    {
        // Held in a block of its own so that the limit object is gone before the old file is read
        // back.
        FileSizeLimit limit(2);  // the new file cannot be written whole
        EXPECT_FALSE(layout::saveLayoutCache(path, kBuild));
    }
    // A save that cannot finish must leave the previous cache file whole, which rules out writing
    // over it in place.
    EXPECT_EQ(TempFolder::read(path), "old");
}
