/*
 * Checks the plan view in two stages: buildPlanDrawing turns a room and a catalogue into captioned
 * shapes, then the pick functions search those shapes for what lies under a point. pickOnPlan
 * returns one winner, itemsOnPlan lists the candidates, and pickSolidOnPlan looks for solids
 * alone. Most tests start from planTestRoom, a 2000 × 3000 mm room with 100 mm walls, and change
 * it before building, because a drawing does not follow later edits to its room. The hole test
 * fills a PlanDrawing by hand instead.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "desktop/present/grouped_number.h"
#include "desktop/interact/plan_drawing.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "desktop/plan_room_fixture.h"
#include "room/bath_accessories.h"
#include "room/wall_runs.h"

namespace qor::desktop {
namespace {

using geom::Vec2;
using test::planTestRoom;

// The thin space that separates thousands in captions; an ordinary space in its place would fail
// the label comparisons.
const char* const kThin = "\u2009";

// Holds "cab" alone, so an object with another asset id stands for one missing from the catalogue.
model::Catalog cabinetCatalog()
{
    model::Catalog catalog;
    model::Asset cabinet;
    cabinet.id = "cab";
    cabinet.name = "Тумба";
    cabinet.size = {600, 300, 800};
    catalog.assets[cabinet.id] = cabinet;
    return catalog;
}

model::Object planDrawingObject(const char* id, const char* asset, Vec2 at, double z = 0.0)
{
    model::Object o;
    o.id = id;
    o.asset = asset;
    o.pos = {at.x, at.y, z};
    return o;
}

// The name repeats the key, so a list entry's caption can be checked against the key. The face
// gets exactly one hole.
model::Surface face(const char* key, model::SurfaceKind kind, geom::Polygon outline, geom::Polygon hole)
{
    model::Surface f;
    f.key = key;
    f.name = key;
    f.kind = kind;
    f.outline = std::move(outline);
    f.holes = {std::move(hole)};
    return f;
}

// Points are compared in order, so the same polygon started at another corner fails. A size
// mismatch leaves only this helper, and the calling test goes on.
void expectNear(const geom::Polygon& actual, const geom::Polygon& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_LT(geom::distance(actual[i], expected[i]), 1e-9) << i << ": " << actual[i].x << "," << actual[i].y;
}

// Fewer than two points give the 1e300 sentinel, even when the single point is the one measured
// from. Inside or on the edge the distance is 0; past a corner it is the straight line to it, as
// from (13, 14) to (10, 10): 3 and 4 give 5.
TEST(PlanDistances, MeasureToPolygonsSegmentsAndNothing)
{
    const geom::Polygon square = geom::rect(0, 0, 10, 10);
    const struct {
        geom::Polygon polygon;
        Vec2 point;
        double distance;
    } cases[] = {
        {{}, {0, 0}, 1e300},
        {{{5, 5}}, {5, 5}, 1e300},
        {{{0, 0}, {10, 0}}, {5, 3}, 3.0},   // two points: the segment
        {{{0, 0}, {10, 0}}, {13, 4}, 5.0},  // past its end
        {square, {5, 5}, 0.0},
        {square, {10, 5}, 0.0},  // on an edge
        {square, {13, 14}, 5.0},
        {square, {5, -3}, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(model::distanceToPolygon(c.polygon, c.point), c.distance) << c.point.x << "," << c.point.y;
}

TEST(PlanDrawingBuild, ShortContourGivesOnlyTheContour)
{
    model::Room room = planTestRoom();
    room.contour = {{0, 0}, {1000, 0}};
    const PlanDrawing d = buildPlanDrawing(room, cabinetCatalog());
    EXPECT_EQ(d.contour.size(), 2u);
    EXPECT_TRUE(d.outerOutline.empty() && d.walls.empty() && d.openings.empty() && d.objects.empty() &&
                d.solids.empty() && d.showerZones.empty() && d.faces.empty() && d.doorSwings.empty());
    // Bounds that took in no shape stay inverted, minimum above maximum, so code that fits the
    // view to them has to test for this first.
    EXPECT_GT(d.bounds.minX, d.bounds.maxX);
    EXPECT_EQ(pickOnPlan(d, room, {500, 0}, 4.0), Selection{});
    EXPECT_EQ(pickSolidOnPlan(d, {500, 0}), Selection{});
    EXPECT_TRUE(itemsOnPlan(d, room, {500, 0}, 4.0).empty());
}

TEST(PlanDrawingBuild, WallsOpeningsAndTheirCaptions)
{
    model::Room room = planTestRoom();
    room.openings[0].name = "Вход";
    room.openings[1].name = "Окно";  // the same as its title: not repeated
    const PlanDrawing d = buildPlanDrawing(room, model::Catalog{});

    ASSERT_EQ(d.walls.size(), 4u);
    // The inner edge is the room's 2000 mm side; the outer one is mitred into the neighbouring
    // walls, 100 mm longer at each end.
    expectNear(d.walls[0].outline, {{0, 0}, {2000, 0}, {2100, -100}, {-100, -100}});
    EXPECT_EQ(d.walls[0].label, std::string("Стена 1 · 2") + kThin + "000 мм");
    // The values are kind, room id, surface key, item id and wall index. Kinds used in these tests
    // are 2 for a face, 3 a wall, 4 an opening, 6 a shower zone and 7 a solid; -1 means no wall
    // index.
    EXPECT_EQ(d.walls[1].selection, (Selection{3, "r", "", "", 1}));
    // The bounds take in the wall thickness: 0 - 100 on the left and 3000 + 100 at the top.
    EXPECT_DOUBLE_EQ(d.bounds.minX, -100.0);
    EXPECT_DOUBLE_EQ(d.bounds.maxY, 3100.0);

    ASSERT_EQ(d.openings.size(), 2u);
    // From 1 mm inside the room to 1 mm beyond the wall's outer face.
    expectNear(d.openings[0].outline, {{1700, 1}, {900, 1}, {900, -101}, {1700, -101}});
    EXPECT_EQ(d.openings[0].label, std::string("Дверь «Вход» 800×2") + kThin + "000");
    EXPECT_EQ(d.openings[0].selection, (Selection{4, "r", "", "d", -1}));
    EXPECT_EQ(d.openings[1].label, "Окно 600×900");

    // The door on the floor swings; the window and the door have joinery outlines.
    ASSERT_EQ(d.doorSwings.size(), 1u);
    const DoorSwingShape& swing = d.doorSwings[0];
    EXPECT_EQ(swing.openingId, "d");
    EXPECT_DOUBLE_EQ(swing.leafLength, 800.0);
    EXPECT_NEAR(geom::distance(swing.openEnd, swing.hinge + swing.normal * 800.0), 0.0, 1e-9);
    EXPECT_EQ(d.openingOutlines.size(), 2u);

    room.openings[0].y = 5;  // a raised door neither swings on the plan nor gets an outline
    const PlanDrawing raised = buildPlanDrawing(room, model::Catalog{});
    EXPECT_TRUE(raised.doorSwings.empty());
    EXPECT_EQ(raised.openingOutlines.size(), 1u);
}

TEST(PlanDrawingBuild, ArcWallSidesShareTheRunsIndexAndCaption)
{
    const model::Room room = fixtures::bathroom::planRoom();
    const PlanDrawing d = buildPlanDrawing(room, model::Catalog{});
    const std::vector<model::WallRun> runs = model::wallRuns(room);
    ASSERT_EQ(runs.size(), 1u);
    const model::WallRun& run = runs[0];
    ASSERT_GE(run.segments.size(), 2u);
    // An arc is drawn as several straight sides. Each must select the run's first side and carry
    // the same caption, so that a click on any of them picks the one curved wall.
    for (const int side : run.segments) {
        EXPECT_EQ(d.walls[side].selection.index, run.first);
        EXPECT_EQ(d.walls[side].label, d.walls[run.first].label);
    }
    EXPECT_TRUE(d.walls[run.first].label.starts_with("Стена 2, радиусная · ")) << d.walls[run.first].label;
    EXPECT_EQ(d.walls[run.first].label, "Стена 2, радиусная · " + groupedNumber(run.length) + " мм");
}

TEST(PlanDrawingBuild, ObjectsSolidsAndZones)
{
    model::Room room = planTestRoom();
    // The two heights straddle the limit: 799 is still low and keeps its symbol, while 800 already
    // counts as high and has none.
    room.objects = {planDrawingObject("low", "cab", {1000, 1500}, 799), planDrawingObject("high", "cab", {1000, 2000}, 800),
                    planDrawingObject("lost", "nope", {1000, 1000})};
    const PlanDrawing d = buildPlanDrawing(room, cabinetCatalog());
    ASSERT_EQ(d.objects.size(), 2u);  // no shape for an asset the catalogue lacks
    EXPECT_EQ(d.objects[0].label, "Тумба");
    EXPECT_FALSE(d.objects[0].high);
    EXPECT_FALSE(d.objects[0].symbol.empty());
    EXPECT_TRUE(d.objects[1].high);
    EXPECT_TRUE(d.objects[1].symbol.empty());
    EXPECT_EQ(pickOnPlan(d, room, {1000, 995}, 4.0).itemId, "");  // where the lost object stands

    ASSERT_EQ(d.solids.size(), 1u);
    EXPECT_EQ(d.solids[0].label, "Короб");
    EXPECT_EQ(d.solids[0].selection, (Selection{7, "r", "", "b", -1}));
    ASSERT_EQ(d.showerZones.size(), 1u);
    EXPECT_EQ(d.showerZones[0].label, "Душевая зона");  // no empty quotes for a zone without a name
}

// The undersides of raised solids are seen from below: the plan neither lists nor picks them.
TEST(PlanDrawingBuild, FacesLeaveOutUndersides)
{
    model::Room room = planTestRoom();
    model::Solid shelf = fixtures::bathroom::box("sh", geom::rect(1500, 1000, 400, 300), 50);
    shelf.kind = model::SolidKind::Shelf;
    shelf.elevation = 1500;
    room.solids.push_back(shelf);
    const PlanDrawing d = buildPlanDrawing(room, model::Catalog{});
    const auto has = [&](const char* key) {
        return std::any_of(d.faces.begin(), d.faces.end(), [&](const model::Surface& f) { return f.key == key; });
    };
    EXPECT_TRUE(has("floor"));
    EXPECT_TRUE(has("solid:sh:top"));
    EXPECT_FALSE(has("solid:sh:bottom"));
    // Side faces are left out as well, so floors and tops are the only kinds a plan pick can
    // return as a surface.
    for (const model::Surface& f : d.faces)
        EXPECT_TRUE(f.kind == model::SurfaceKind::Floor || f.kind == model::SurfaceKind::Top) << f.key;
    EXPECT_EQ(pickOnPlan(d, room, {1700, 1150}, 4.0), (Selection{2, "r", "solid:sh:top", "", -1}));
}

TEST(PlanPicks, FollowTheListOrderAndTolerances)
{
    model::Room room = planTestRoom();
    // With the 600 × 300 cabinet o1 covers x 700..1300 and o2 x 900..1500, both reaching from y =
    // 0 down to -300 across the first wall's strip. They overlap between 900 and 1300.
    room.objects = {planDrawingObject("o1", "cab", {1000, 0}), planDrawingObject("o2", "cab", {1200, 0})};
    const PlanDrawing d = buildPlanDrawing(room, cabinetCatalog());
    const auto pick = [&](Vec2 p, double tolerance) { return pickOnPlan(d, room, p, tolerance); };

    // Walls answer within the tolerance (4 px at 1 px/mm), on their edge even with none.
    EXPECT_EQ(pick({2103, 1500}, 4.0), (Selection{3, "r", "", "", 1}));
    EXPECT_EQ(pick({2105, 1500}, 4.0), Selection{});
    // The limit is inclusive: a point exactly on the wall's inner edge is at distance 0, which a
    // tolerance of 0 still accepts.
    EXPECT_EQ(pick({2000, 1500}, 0.0), (Selection{3, "r", "", "", 1}));
    // An object over a wall strip wins; of two overlapping objects the later one.
    EXPECT_EQ(pick({800, -50}, 4.0).itemId, "o1");
    EXPECT_EQ(pick({1100, -50}, 4.0).itemId, "o2");
    // The door strip beside the objects, 3 mm beyond the wall.
    EXPECT_EQ(pick({1600, -103}, 4.0), (Selection{4, "r", "", "d", -1}));
    // A shower zone only under the point; beside it its curb's top, which takes the tolerance.
    EXPECT_EQ(pick({450, 2500}, 4.0), (Selection{6, "r", "", "S", -1}));
    EXPECT_TRUE(pick({903, 2500}, 4.0).surface.ends_with(":top"));
    EXPECT_EQ(pick({1500, 2500}, 4.0), (Selection{2, "r", "floor", "", -1}));
    // Over a solid only its top; the solid itself through its own pick.
    EXPECT_EQ(pick({150, 1300}, 4.0), (Selection{2, "r", "solid:b:top", "", -1}));
    EXPECT_EQ(pickSolidOnPlan(d, {150, 1300}), (Selection{7, "r", "", "b", -1}));
    EXPECT_EQ(pickSolidOnPlan(d, {300, 1300}), (Selection{7, "r", "", "b", -1}));
    // This pick takes no tolerance argument: x = 300 still hits the box and 302 misses.
    EXPECT_EQ(pickSolidOnPlan(d, {302, 1300}), Selection{});

    // Unlike pickOnPlan, the list offers the solid itself, ahead of its top.
    const std::vector<PickEntry> items = itemsOnPlan(d, room, {150, 1300}, 4.0);
    ASSERT_EQ(items.size(), 2u);  // the floor has the box cut out
    EXPECT_EQ(items[0], (PickEntry{{7, "r", "", "b", -1}, "Короб"}));
    EXPECT_EQ(items[1].selection, (Selection{2, "r", "solid:b:top", "", -1}));
    // The list runs in picking order: the later object, the earlier one, the door (x 900..1700),
    // then the wall. No floor follows, as the point is outside the room.
    const std::vector<PickEntry> overlap = itemsOnPlan(d, room, {1100, -50}, 4.0);
    ASSERT_EQ(overlap.size(), 4u);
    EXPECT_EQ(overlap[0].selection.itemId, "o2");
    EXPECT_EQ(overlap[1].selection.itemId, "o1");
    EXPECT_EQ(overlap[2].selection.kind, 4u);
    EXPECT_EQ(overlap[3].selection.kind, 3u);
}

TEST(PlanPicks, HolesOfFloorFacesAreNotThatFloor)
{
    // Only faces are filled in, so no wall or object can answer first; the room supplies just the
    // id for the selections.
    PlanDrawing d;
    d.faces = {face("floor", model::SurfaceKind::Floor, geom::rect(0, 0, 1000, 1000), geom::rect(100, 100, 100, 100)),
               face("solid:t:top", model::SurfaceKind::Top, geom::rect(500, 500, 400, 400), geom::rect(600, 600, 100, 100))};
    model::Room room;
    room.id = "r";
    EXPECT_EQ(pickOnPlan(d, room, {150, 150}, 4.0), Selection{});
    // The point is in the top's own hole and over solid floor, yet the top is picked: pickOnPlan
    // ignores holes in tops and respects them in floors.
    EXPECT_EQ(pickOnPlan(d, room, {650, 650}, 4.0), (Selection{2, "r", "solid:t:top", "", -1}));
    EXPECT_EQ(pickOnPlan(d, room, {903, 700}, 4.0).surface, "solid:t:top");  // tops take the tolerance
    EXPECT_EQ(pickOnPlan(d, room, {1003, 700}, 4.0), Selection{});          // floors do not

    EXPECT_TRUE(itemsOnPlan(d, room, {150, 150}, 4.0).empty());
    // The list does respect a top's hole, so at the same point it names only the floor beneath.
    const std::vector<PickEntry> items = itemsOnPlan(d, room, {650, 650}, 4.0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0], (PickEntry{{2, "r", "floor", "", -1}, "floor"}));
}

TEST(RoomSideLength, MeasuresSidesOfTheCounterClockwiseContour)
{
    model::Room room = planTestRoom();
    std::reverse(room.contour.begin(), room.contour.end());
    EXPECT_DOUBLE_EQ(roomSideLength(room, 0), 2000.0);
    EXPECT_DOUBLE_EQ(roomSideLength(room, 1), 3000.0);
    // An index outside the four sides gives 0 and does not wrap round to another side.
    EXPECT_DOUBLE_EQ(roomSideLength(room, -1), 0.0);
    EXPECT_DOUBLE_EQ(roomSideLength(room, 4), 0.0);
}

}  // namespace
}  // namespace qor::desktop
