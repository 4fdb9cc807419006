#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/object.h"
#include "model/room.h"
#include "room/wall_runs.h"
#include "surface/arc_wall_surface.h"
#include "surface/object_cutouts.h"
#include "surface/surface.h"

using namespace qor::model;
using qor::geom::Box;
using qor::geom::Polygon;

namespace {

Catalog catalog()
{
    Catalog c;
    Asset bath;
    bath.id = "bath";
    bath.kind = "bath";
    bath.size = {1700, 700, 600};
    c.assets["bath"] = bath;
    Asset cabinet;
    cabinet.id = "cabinet";
    cabinet.size = {600, 400, 800};
    c.assets["cabinet"] = cabinet;
    return c;
}

// A 3000 × 2000 room. Wall 0 lies on y = 0 with its origin at (3000, 0); wall 3 on x = 0 from (0, 0).
Room room()
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
    return r;
}

// An object turned 180°: its back on y = backY, its footprint from x − w/2 to x + w/2 and toward +y.
Object placed(const std::string& asset, double x, double backY, double z = 0.0, bool noTileUnder = true)
{
    Object o;
    o.id = asset + "-1";
    o.asset = asset;
    o.pos = {x, backY, z};
    o.rot = 180.0;
    o.noTileUnder = noTileUnder;
    return o;
}

// The floor and the four walls of room(), each 2700 high, without holes.
std::vector<Surface> faces()
{
    std::vector<Surface> list;
    Surface floor;
    floor.key = "floor";
    floor.kind = SurfaceKind::Floor;
    floor.outline = room().contour;
    list.push_back(floor);
    const double lengths[] = {3000, 2000, 3000, 2000};
    for (int j = 0; j < 4; ++j) {
        Surface wall;
        wall.key = "wall:" + std::to_string(j);
        wall.kind = SurfaceKind::Wall;
        wall.outline = qor::geom::rect(0, 0, lengths[j], 2700);
        list.push_back(wall);
    }
    return list;
}

std::vector<Surface> cut(const std::vector<Object>& objects, std::vector<Surface> list = faces())
{
    Room r = room();
    r.objects = objects;
    addObjectCutouts(list, r, catalog());
    return list;
}

void expectBox(const Polygon& polygon, Box want)
{
    const Box got = qor::geom::bounds(polygon);
    EXPECT_NEAR(got.minX, want.minX, 1e-3);
    EXPECT_NEAR(got.minY, want.minY, 1e-3);
    EXPECT_NEAR(got.maxX, want.maxX, 1e-3);
    EXPECT_NEAR(got.maxY, want.maxY, 1e-3);
}

}  // namespace

TEST(ObjectCutouts, ObjectsThatCutNothing)
{
    Object unmarked = placed("bath", 850, 0, 0, false);
    Object missing = placed("bath", 850, 0);
    missing.asset = "gone";
    EXPECT_EQ(cut({unmarked}), faces());
    EXPECT_EQ(cut({missing}), faces());
}

TEST(ObjectCutouts, BathInCornerCutsFloorAndBothWalls)
{
    const std::vector<Surface> list = cut({placed("bath", 850, 0)});
    ASSERT_EQ(list[0].holes.size(), 1u);
    expectBox(list[0].holes[0], {0, 0, 1700, 700});
    EXPECT_NEAR(qor::geom::absArea(list[0].holes[0]), 1700.0 * 700.0, 1.0);
    // Wall 0 runs from x = 3000 toward 0, so the bath's side covers positions 1300 … 3000.
    ASSERT_EQ(list[1].holes.size(), 1u);
    expectBox(list[1].holes[0], {1300, 0, 3000, 600});
    ASSERT_EQ(list[4].holes.size(), 1u);
    expectBox(list[4].holes[0], {0, 0, 700, 600});
    EXPECT_TRUE(list[2].holes.empty());
    EXPECT_TRUE(list[3].holes.empty());
}

TEST(ObjectCutouts, ResizedObjectCutsToItsOwnHeight)
{
    Object bath = placed("bath", 850, 0);
    bath.size = {0, 0, 450};
    const std::vector<Surface> list = cut({bath});
    ASSERT_EQ(list[1].holes.size(), 1u);
    expectBox(list[1].holes[0], {1300, 0, 3000, 450});
}

TEST(ObjectCutouts, GapBehindAnObjectCountsUpTo30Millimetres)
{
    struct Case {
        double gap;
        Box floor;
        bool wallCut;
    };
    const Case cases[] = {
        {25, {1200, 0, 1800, 425}, true},
        {31, {1200, 31, 1800, 431}, false},
    };
    for (const Case& c : cases) {
        const std::vector<Surface> list = cut({placed("cabinet", 1500, c.gap)});
        ASSERT_EQ(list[0].holes.size(), 1u) << c.gap;
        expectBox(list[0].holes[0], c.floor);
        ASSERT_EQ(list[1].holes.size(), c.wallCut ? 1u : 0u) << c.gap;
        if (c.wallCut) expectBox(list[1].holes[0], {1200, 0, 1800, 800});
    }
}

TEST(ObjectCutouts, WallHungObjectCutsOnlyTheWall)
{
    const std::vector<Surface> list = cut({placed("cabinet", 1500, 0, 400)});
    EXPECT_TRUE(list[0].holes.empty());
    ASSERT_EQ(list[1].holes.size(), 1u);
    expectBox(list[1].holes[0], {1200, 400, 1800, 1200});
}

TEST(ObjectCutouts, EdgeAlongOneMillimetreOfAWallCutsNothingThere)
{
    // A slanted wall 1 keeps the object's side off it; its back runs along only 1 mm of wall 0.
    Room r = room();
    r.contour = {{0, 0}, {3000, 0}, {3500, 2000}, {0, 2000}};
    r.objects = {placed("cabinet", 3299, 0)};
    std::vector<Surface> list = faces();
    addObjectCutouts(list, r, catalog());
    EXPECT_TRUE(list[1].holes.empty());
    EXPECT_TRUE(list[2].holes.empty());
}

TEST(ObjectCutouts, OverlappingCutoutsMergeAndAreClippedToTheFace)
{
    Object tall = placed("cabinet", 1600, 0);
    tall.size = {0, 0, 3000};
    const std::vector<Surface> list = cut({placed("cabinet", 1300, 0), tall});
    ASSERT_EQ(list[1].holes.size(), 1u);
    expectBox(list[1].holes[0], {1100, 0, 2000, 2700});
    ASSERT_EQ(list[0].holes.size(), 1u);
    expectBox(list[0].holes[0], {1000, 0, 1900, 400});
}

TEST(ObjectCutouts, WhichFacesTakeCutouts)
{
    std::vector<Surface> list = faces();
    list[1].holes = {qor::geom::rect(100, 1000, 200, 200)};  // an opening already cut
    Surface side = list[1];
    side.kind = SurfaceKind::Side;
    Surface sub = list[1];
    sub.key = "wall:0:extra";
    Surface outside = list[1];
    outside.key = "wall:7";
    Surface bad = list[1];
    bad.key = "wall:x";
    list.insert(list.end(), {side, sub, outside, bad});

    const std::vector<Surface> after = cut({placed("cabinet", 1500, 0)}, list);
    // The wall keeps its opening and gains the cabinet; a key read by its leading digits counts too.
    ASSERT_EQ(after[1].holes.size(), 2u);
    ASSERT_EQ(after[6].holes.size(), 2u);
    for (std::size_t i : {5u, 7u, 8u}) EXPECT_EQ(after[i], list[i]) << i;
}

TEST(ObjectCutouts, RoomWithoutContourChangesNothing)
{
    Room r;
    r.contour = {{0, 0}, {3000, 0}};
    r.objects = {placed("bath", 850, 0)};
    std::vector<Surface> list = faces();
    addObjectCutouts(list, r, catalog());
    EXPECT_EQ(list, faces());
}

// A curved wall is one face keyed by its leftmost segment: a cabinet against any of its segments is
// cut out where that segment lies on the unrolled face.
TEST(ObjectCutouts, ACurvedWallTakesTheCutoutsOfEverySegment)
{
    // Segments 2, 3 and 4 (chords of 1000 mm) are one plan arc, unrolled left to right as 4, 3, 2.
    Room r;
    r.contour = {{0, 0}, {4000, 0}, {4000, 1000}, {4000, 2000}, {3400, 2800}, {2600, 3400}};
    for (const char* arc : {"", "", "w:0", "w:0", "w:0", ""}) {
        WallSource source;
        source.arc = arc;
        r.wallSources.push_back(source);
    }
    // Against segment 2 (x = 4000, its wall origin at y = 2000), from y = 1800 down to 1200: 200 to
    // 800 mm along the segment, 2200 to 2800 along the run.
    Object onLast = placed("cabinet", 4000, 1500);
    onLast.rot = 270.0;
    // Against segment 4, the run's first: 400 to 1000 along it.
    Object onFirst = placed("cabinet", 0, 0);
    onFirst.pos = {2600 + 0.8 * 700, 3400 - 0.6 * 700, 0};
    onFirst.rot = std::atan2(-0.6, 0.8) * 180.0 / std::numbers::pi;
    r.objects = {onLast, onFirst};

    std::vector<Surface> list = {arcWallSurface(r, wallRuns(r).at(0), {})};
    addObjectCutouts(list, r, catalog());
    ASSERT_EQ(list[0].holes.size(), 2u);
    std::vector<Box> boxes;
    for (const Polygon& hole : list[0].holes) boxes.push_back(qor::geom::bounds(hole));
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.minX < b.minX; });
    const Box want[] = {{400, 0, 1000, 800}, {2200, 0, 2800, 800}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(boxes[i].minX, want[i].minX, 1e-3) << i;
        EXPECT_NEAR(boxes[i].minY, want[i].minY, 1e-3) << i;
        EXPECT_NEAR(boxes[i].maxX, want[i].maxX, 1e-3) << i;
        EXPECT_NEAR(boxes[i].maxY, want[i].maxY, 1e-3) << i;
    }
}
