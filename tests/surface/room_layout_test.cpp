/*
 * Tests how the automatic starts of a whole room are solved, cached and handed back to single
 * faces. Floor, ceiling and walls are solved as separate groups, and each group's result is stored
 * under a text key built from its inputs. The room tests therefore ask the cache first, run a
 * solve, and ask again to see what is served or still pending. The key tests pin the texts
 * themselves, because an input left out of a key would let a stale origin be served.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "layout/auto_start.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/room.h"
#include "surface/face_list.h"
#include "surface/room_jobs.h"
#include "surface/room_layout.h"

using namespace qor;
using namespace qor::model;
using geom::Vec2;

namespace {

using Keys = std::vector<std::string>;

const Keys kWalls = {"wall:0", "wall:1", "wall:2", "wall:3"};

// A small tiled room with a niche in wall 0, every face of the same 600 × 300 tiles with automatic
// starts. Tests use different widths so that none finds another's solve in the process-wide cache.
Room tiledRoom(double width)
{
    Room room;
    room.contour = {{0, 0}, {width, 0}, {width, 1200}, {0, 1200}};
    room.height = 1200;
    room.finishes[floorKey()] = SurfaceFinish{};
    for (int i = 0; i < 4; ++i) room.finishes[wallKey(i)] = SurfaceFinish{};
    Niche niche;
    niche.id = "N";
    niche.wall = 0;
    niche.x = 300;
    niche.y = 300;
    niche.w = 400;
    niche.h = 300;
    // The opening spans 300 to 700 along wall 0 and 300 to 600 in height, so it lies inside the
    // wall for the widths used here. Its faces get no entry in finishes.
    room.niches.push_back(niche);
    return room;
}

Keys keysOf(const StartOrigins& origins)
{
    Keys keys;
    for (const auto& [key, origin] : origins) keys.push_back(key);
    return keys;
}

struct CacheOnly {
    bool complete = false;
    StartOrigins origins;
    Keys pending;
};

// Asks the cache without solving anything. complete is false while a face with an automatic start
// still waits for its solve, and pending then names those faces.
CacheOnly cacheOnly(const Room& room)
{
    const Catalog catalog;
    const std::vector<Surface> surfaces = finishableSurfaces(room, catalog);
    CacheOnly result;
    result.complete = cachedStartOrigins(room, catalog, surfaces, result.origins, &result.pending);
    return result;
}

// Besides returning the origins, this fills the process-wide cache. That side effect is what turns
// a later cacheOnly on the same room into a hit.
StartOrigins solve(const Room& room)
{
    const Catalog catalog;
    return roomStartOrigins(room, catalog, finishableSurfaces(room, catalog));
}

// The reference points into the caller's vector, so the vector has to outlive it and must not be a
// temporary. A missing key throws, which fails the test instead of comparing the wrong face.
const Surface& faceOf(const std::vector<Surface>& surfaces, const std::string& key)
{
    for (const Surface& s : surfaces)
        if (s.key == key) return s;
    throw std::runtime_error("no face " + key);
}

}  // namespace

TEST(RoomLayout, CacheOnlyModeListsWhatASolveThenServes)
{
    const Room room = tiledRoom(1510);
    // Has to run before the solve: with the room already cached there would be nothing pending to
    // list.
    const CacheOnly before = cacheOnly(room);
    EXPECT_FALSE(before.complete);
    EXPECT_TRUE(before.origins.empty());
    EXPECT_EQ(before.pending, (Keys{"floor", "wall:0", "wall:1", "wall:2", "wall:3"}));

    // The niche faces have no finish of their own: they are scored with wall 0 and get no origin.
    const StartOrigins solved = solve(room);
    EXPECT_EQ(keysOf(solved), (Keys{"floor", "wall:0", "wall:1", "wall:2", "wall:3"}));

    const CacheOnly after = cacheOnly(room);
    EXPECT_TRUE(after.complete);
    EXPECT_TRUE(after.pending.empty());
    EXPECT_EQ(after.origins, solved);

    // One face laid in its room takes the room solve's origin as a fixed start.
    const Catalog catalog;
    const std::vector<Surface> surfaces = finishableSurfaces(room, catalog);
    const ResolvedSurface wall =
        resolveSurfaceInRoom(room, faceOf(surfaces, "wall:1"), room.finishes.at("wall:1"), catalog);
    // The solved origin is written into the finish with the automatic start off and no start
    // point. Laying that finish again would then neither search nor replace the origin.
    EXPECT_FALSE(wall.finish.autoStart);
    EXPECT_FALSE(wall.finish.start.has_value());
    EXPECT_EQ(wall.params.origin, solved.at("wall:1"));
    EXPECT_EQ(wall.finish.params.origin, solved.at("wall:1"));
    EXPECT_GT(wall.layout.main.whole + wall.layout.main.cut, 0);
}

TEST(RoomLayout, FixedWallsAroundAnAutomaticFloor)
{
    Room room = tiledRoom(1520);
    for (const std::string& key : kWalls) room.finishes[key].autoStart = false;
    const CacheOnly before = cacheOnly(room);
    EXPECT_FALSE(before.complete);
    // The walls are not cached either, but fixed faces are not reported, since they wait for
    // nothing.
    EXPECT_EQ(before.pending, Keys{"floor"});

    // The fixed walls form a group whose solve writes nothing.
    EXPECT_EQ(keysOf(solve(room)), Keys{"floor"});

    // A fixed wall's new start changes the walls key, yet no automatic wall is pending.
    room.finishes["wall:1"].start = StartPoint{{100, 0}};
    const CacheOnly moved = cacheOnly(room);
    EXPECT_TRUE(moved.complete);
    EXPECT_EQ(keysOf(moved.origins), Keys{"floor"});
}

TEST(RoomLayout, AChangeReachesOnlyTheGroupItBelongsTo)
{
    Room room = tiledRoom(1530);
    room.finishes[ceilingKey()] = SurfaceFinish{};
    solve(room);
    ASSERT_TRUE(cacheOnly(room).complete);

    // Each change is made on a copy of the solved room, so it is compared against the same cached
    // state and not on top of the previous change.
    Room joint = room;
    joint.finishes["wall:1"].params.joint = 3;
    // Only wall:1 was edited, yet all four walls are pending because they share one solve and one
    // key. Floor and ceiling stay served.
    EXPECT_EQ(cacheOnly(joint).pending, kWalls);

    Room ceiling = room;
    ceiling.finishes[ceilingKey()].params.tileL = 300;
    EXPECT_EQ(cacheOnly(ceiling).pending, Keys{"ceiling"});

    // The article is part of every face's key, not only of the walls'.
    Room article = room;
    article.finishes[ceilingKey()].skuSlots = {"no-such-article"};
    EXPECT_EQ(cacheOnly(article).pending, Keys{"ceiling"});
}

TEST(RoomLayout, FaceWithRegionsIsNeverSolved)
{
    Room room = tiledRoom(1540);
    // With the floor fixed, only walls can be pending, and the missing wall:2 stands out in the
    // list.
    room.finishes[floorKey()].autoStart = false;
    Region region;
    region.polygon = {{0, 0}, {500, 0}, {500, 500}, {0, 500}};
    region.autoStart = true;
    room.finishes["wall:2"].regions.push_back(region);
    EXPECT_EQ(cacheOnly(room).pending, (Keys{"wall:0", "wall:1", "wall:3"}));

    const Catalog catalog;
    const std::vector<Surface> surfaces = finishableSurfaces(room, catalog);
    const Surface& face = faceOf(surfaces, "wall:2");
    const SurfaceFinish& finish = room.finishes.at("wall:2");
    const ResolvedSurface inRoom = resolveSurfaceInRoom(room, face, finish, catalog);
    // The reference result: the same face laid on its own with the real search. Inside the room it
    // must come out identical, with the finish unchanged and the region's automatic start still
    // searched.
    const LaidFinish alone = resolveSurface(face, finish, catalog, layout::autoStart);
    EXPECT_EQ(inRoom.finish, finish);
    EXPECT_EQ(inRoom.params, alone.params);
    EXPECT_EQ(inRoom.regionParams, alone.regionParams);
    EXPECT_EQ(inRoom.layout.main.whole, alone.layout.main.whole);
    EXPECT_EQ(inRoom.layout.main.cut, alone.layout.main.cut);
    // No solve ran for the room: its walls are still pending.
    EXPECT_FALSE(cacheOnly(room).complete);
}

TEST(RoomJobKeys, NumbersHaveTwoDecimalsAndAComma)
{
    // 0.125 and 0.375 are exact in binary and so true ties, which go to the even digit: 0.12 and
    // 0.38. The closing comma keeps neighbouring numbers from running together.
    const std::pair<double, const char*> cases[] = {
        {600, "600.00,"}, {-2.5, "-2.50,"}, {0.125, "0.12,"}, {0.375, "0.38,"}, {1e6, "1000000.00,"}, {0.004, "0.00,"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(keyNumber(value), text) << value;
}

TEST(RoomJobKeys, ShapeAndVisibilityTexts)
{
    const geom::Shape shape{{{0, 0}, {10, 0}, {10, 5}}, {{{1, 1}, {2, 1}, {2, 2}}}};
    // The outer ring comes first, each hole follows a bar, and the brackets close the shape, so a
    // hole's points cannot be read as part of the outline.
    EXPECT_EQ(shapeKeyText(shape), "[0.00,0.00,10.00,0.00,10.00,5.00,|1.00,1.00,2.00,1.00,2.00,2.00,]");

    layout::Visibility v;
    v.hidden.push_back({{{0, 0}, {1, 0}, {1, 1}}, {}});
    v.dimmed.push_back({geom::Polygon{Vec2{2, 2}}, {}});
    v.edges.push_back({{1, 2}, {3, 4}, {0, 1}});
    v.eye = Vec2{5, 6};
    v.farDistance = 7;
    v.axisX = 8;
    v.baseLine = 9;
    // The first field picks the mark in front of the three numbers, a bar for true and a minus for
    // false. Without it, lines in the two directions could share a text.
    v.jointLines.push_back({true, 10, 11, 12});
    v.jointLines.push_back({false, 13, 14, 15});
    EXPECT_EQ(visibilityKeyText(v),
              "h[0.00,0.00,1.00,0.00,1.00,1.00,]d[2.00,2.00,]e1.00,2.00,3.00,4.00,v5.00,6.00,7.00,x8.00,b9.00,"
              "|10.00,11.00,12.00,-13.00,14.00,15.00,f1.00,0.50,");
}

TEST(RoomJobKeys, JobKeyHoldsEveryInputOfTheSolve)
{
    Surface surface;
    surface.key = "floor";
    surface.outline = {{0, 0}, {2000, 0}, {2000, 1500}, {0, 1500}};
    Job base;
    base.key = surface.key;
    base.surface = &surface;
    base.autoStart = true;
    base.article = "A-1";
    const std::string key = jobKey(base);
    EXPECT_EQ(key, jobKey(base));
    // The line break ends a job's part of the key.
    EXPECT_EQ(key.back(), '\n');

    Surface nudged = surface;
    // 2000.001 still prints as 2000.00, so noise below the two decimals keeps the cache entry. The
    // 0.1 used further down prints as 2000.10 and must not.
    nudged.outline[1].x += 0.001;
    Job same = base;
    same.surface = &nudged;
    EXPECT_EQ(jobKey(same), key);

    Surface moved = surface;
    moved.outline[1].x += 0.1;
    const auto sheet = std::make_shared<layout::SheetShape>();
    sheet->sheetL = 300;
    // One entry per input, each applied to a fresh copy of the base job, so a failure names the
    // input missing from the key. A new job field that affects the solve belongs in this list. The
    // jobs point to their surfaces, which therefore live as locals of the test.
    const std::vector<std::pair<const char*, std::function<void(Job&)>>> changes = {
        {"outline", [&](Job& j) { j.surface = &moved; }},
        {"start mode", [](Job& j) { j.autoStart = false; }},
        {"article", [](Job& j) { j.article = "A-2"; }},
        {"sheet repeat A", [](Job& j) { j.params.sheetRepeatA = 2; }},
        {"sheet repeat B", [](Job& j) { j.params.sheetRepeatB = 2; }},
        {"chip flip", [](Job& j) { j.params.chipFlip = true; }},
        {"sheet shape", [&](Job& j) { j.params.sheetShape = sheet; }},
        {"joint", [](Job& j) { j.params.joint = 3; }},
        {"visibility", [](Job& j) { j.visibility.axisY = 750; }},
        {"linked face", [](Job& j) { j.linked.push_back({{{{0, 0}, {10, 0}, {10, 10}}, {}}, {0, 0}, {}}); }},
    };
    for (const auto& [name, change] : changes) {
        Job changed = base;
        change(changed);
        EXPECT_NE(jobKey(changed), key) << name;
    }
    // Both jobs link the same shape and differ only in its offset, 0 against 50, so the position
    // of a linked face has to be in the key as well as its outline.
    Job linkedA = base;
    linkedA.linked.push_back({{{{0, 0}, {10, 0}, {10, 10}}, {}}, {0, 0}, {}});
    Job linkedB = linkedA;
    linkedB.linked[0].offset.x = 50;
    EXPECT_NE(jobKey(linkedA), jobKey(linkedB));
}

TEST(RoomJobKeys, WallTileKeyIsNeverCut)
{
    layout::LayoutParams params;
    params.minCut = 40;
    EXPECT_EQ(wallTileKey("A-1", params), "A-1|straight|600.00|300.00|2.00|0.00|40.00");
    // Long enough to overrun a short fixed-size text buffer: the article must come through whole,
    // with all the numbers still behind it.
    const std::string article(300, 'x');
    const std::string key = wallTileKey(article, params);
    EXPECT_EQ(key.substr(0, 300), article);
    EXPECT_EQ(key.substr(300), "|straight|600.00|300.00|2.00|0.00|40.00");
}

TEST(WallLength, LengthOfAContourWallAndZeroOutside)
{
    Room room;
    room.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    // Wall i runs from contour point i to the next, and the last wraps around: wall 3 goes from
    // (0, 2000) back to (0, 0). Indices −1 and 4 are outside the contour and give 0, as does a
    // room without one.
    const std::pair<int, double> cases[] = {{0, 3000}, {1, 2000}, {2, 3000}, {3, 2000}, {-1, 0}, {4, 0}};
    for (const auto& [wall, length] : cases) EXPECT_NEAR(wallLength(room, wall), length, 1e-9) << wall;
    EXPECT_EQ(wallLength(Room{}, 0), 0.0);
}
