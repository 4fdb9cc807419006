// Islands of a room built from the plan: numbered by the room's own hole order whatever order the
// polygon operations return the holes in, stored numbers of that older order renumbered with what is
// stored under them, and an edit of one room leaving every other room's faces and keys as they were.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/anchor_ref.h"
#include "model/project.h"
#include "room/plan_islands.h"
#include "room/plan_room_build.h"
#include "room/plan_rooms.h"
#include "room/plan_sync.h"
#include "surface/face_list.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

Wall islandPlanWall(std::string id, std::vector<Vec2> points, double thickness = 200,
                    Justify justify = Justify::Center)
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.thickness = thickness;
    w.justify = justify;
    return w;
}

// Room A inside a ring (0,0)–(3000,4000) with two square blocks of 400 mm that no column or wall
// axis names (walls justified to one face, their axes on the blocks' edges): two islands, the lower
// one at (1000, 800), the upper one at (2000, 2300); a column of the plan in it too. Room B inside
// its own ring (4000,0)–(7000,4000).
FloorPlan islandRoomsPlan()
{
    FloorPlan plan;
    plan.walls = {islandPlanWall("ringA", {{0, 0}, {3000, 0}, {3000, 4000}, {0, 4000}, {0, 0}}),
                  islandPlanWall("ringB", {{4000, 0}, {7000, 0}, {7000, 4000}, {4000, 4000}, {4000, 0}}),
                  islandPlanWall("low", {{1000, 1200}, {1400, 1200}}, 400, Justify::Left),
                  islandPlanWall("high", {{2000, 2700}, {2400, 2700}}, 400, Justify::Left)};
    Column column;
    column.id = "col";
    column.polygon = qor::geom::rect(600, 3000, 300, 300);
    plan.columns.push_back(column);
    return plan;
}

double lowestY(const Polygon& p)
{
    double y = 1e300;
    for (const Vec2 v : p) y = std::min(y, v.y);
    return y;
}

const Solid* solidById(const Room& room, const std::string& id)
{
    for (const Solid& s : room.solids)
        if (s.id == id) return &s;
    return nullptr;
}

// The index of the room holding the point, by its contour's bounds; the room count when none does.
std::size_t roomIndexAt(const Project& project, Vec2 p)
{
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const qor::geom::Box b = qor::geom::bounds(project.rooms[i].contour);
        if (p.x > b.minX && p.x < b.maxX && p.y > b.minY && p.y < b.maxY) return i;
    }
    return project.rooms.size();
}

const Room* roomAt(const Project& project, Vec2 p)
{
    const std::size_t i = roomIndexAt(project, p);
    return i < project.rooms.size() ? &project.rooms[i] : nullptr;
}

}  // namespace

TEST(PlanIslands, HolesInEitherOrderGiveTheSameSolidsAndNumbers)
{
    const FloorPlan plan = islandRoomsPlan();
    PlanRooms built = roomsFromPlan(plan);
    const auto a = std::find_if(built.rooms.begin(), built.rooms.end(),
                                [](const PlanRoom& r) { return r.contour[0].x < 2000 && r.holes.size() == 3; });
    ASSERT_NE(a, built.rooms.end());
    // The region of room A with its holes handed over in every order.
    qor::geom::Shape region{a->contour, {}};
    for (const Polygon& hole : a->holes) region.holes.push_back(hole);
    std::vector<int> order = {0, 1, 2};
    std::vector<Solid> first;
    do {
        qor::geom::Shape shuffled{region.outer, {}};
        for (const int i : order) shuffled.holes.push_back(region.holes[static_cast<std::size_t>(i)]);
        PlanRoomInputs in;
        PlanRooms result;
        const std::vector<qor::geom::Shape> walls = readPlanWalls(plan, in, result);
        std::vector<SharedPlanRoom> rooms;
        buildPlanRooms(in, {shuffled}, result, rooms);
        takeRoomsInto(result, rooms);
        ASSERT_EQ(result.rooms.size(), 1U);
        const std::vector<Solid>& solids = result.rooms[0].solids;
        ASSERT_EQ(solids.size(), 3U);
        if (first.empty()) {
            first = solids;
            // Lowest point first: the lower block, then the upper block, then the column.
            EXPECT_EQ(solids[0].id, "plan:island:0");
            EXPECT_NEAR(lowestY(solids[0].footprint), 800, 1e-6);
            EXPECT_EQ(solids[1].id, "plan:island:1");
            EXPECT_NEAR(lowestY(solids[1].footprint), 2300, 1e-6);
            EXPECT_EQ(solids[2].id, "plan:col");
        }
        EXPECT_EQ(solids, first) << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(PlanIslands, HoleOrderLowestThenLeftmostThenLarger)
{
    const Polygon low = qor::geom::rect(500, 100, 100, 100);
    const Polygon left = qor::geom::rect(100, 300, 100, 100);
    const Polygon right = qor::geom::rect(300, 300, 100, 100);
    const Polygon big = qor::geom::rect(100, 300, 100, 400);
    std::vector<Polygon> holes = {right, big, left, low};
    std::rotate(holes[0].begin(), holes[0].begin() + 2, holes[0].end());  // the start vertex does not matter
    orderRoomHoles(holes);
    ASSERT_EQ(holes.size(), 4U);
    EXPECT_EQ(holes[0], low);
    EXPECT_EQ(holes[1], big);
    EXPECT_EQ(holes[2], left);
    EXPECT_NEAR(lowestY(holes[3]), 300, 1e-9);
    EXPECT_FALSE(holeComesFirst(low, low));
}

TEST(PlanIslands, StoredNumbersOfTheWholePlanOrderFollowTheirIslands)
{
    Project project;
    project.floorPlan = islandRoomsPlan();
    syncRoomsWithPlan(project, {});
    const Room* built = roomAt(project, {1500, 2000});
    ASSERT_NE(built, nullptr);
    ASSERT_NE(solidById(*built, "plan:island:1"), nullptr);
    // As the rooms were stored while the holes came top first: the upper block numbered 0.
    Room stored = *built;
    ASSERT_TRUE(stored.solids[0].id == "plan:island:0" && stored.solids[1].id == "plan:island:1");
    for (Solid& s : stored.solids)
        if (s.id.starts_with("plan:island:")) s.id = s.id == "plan:island:0" ? "plan:island:1" : "plan:island:0";
    std::swap(stored.solids[0], stored.solids[1]);
    SurfaceFinish upper, lower;
    upper.skuSlots = {"upper-tile"};
    lower.skuSlots = {"lower-tile"};
    stored.finishes["solid:plan:island:0:side:1"] = upper;
    stored.finishes["solid:plan:island:0:top"] = upper;
    stored.finishes["solid:plan:island:1:side:2"] = lower;
    stored.finishes["solid:plan:col:side:0"] = lower;
    for (Solid& s : stored.solids)
        if (s.id == "plan:island:0") s.edgeJoint = EdgeJoint::Profile;
    stored.profiles = {{"solid:plan:island:0", "corner-1"}};
    Niche inUpper;
    inUpper.id = "n";
    inUpper.wall = -1;
    inUpper.solid = "plan:island:0";
    stored.niches = {inUpper};
    project.rooms.edit(roomIndexAt(project, {1500, 2000})) = stored;
    Annotation note;
    note.id = "a";
    note.view = surfaceAnchorRef(stored.id, "solid:plan:island:0:side:1");
    note.points = {{{0, 0}, {RefKind::Solid, "plan:island:1", 0, 0}}};
    project.annotations = {note};
    Variant variant;
    variant.name = "Вариант";
    variant.finishes[stored.id] = {{"solid:plan:island:1:side:2", lower}};
    project.variants = {variant};

    ASSERT_EQ(renumberPlanIslands(project), 1);
    const Room& room = *roomAt(project, {1500, 2000});
    // The upper block is island 1 now, and everything stored under its old number went with it.
    const Solid* high = solidById(room, "plan:island:1");
    ASSERT_NE(high, nullptr);
    EXPECT_NEAR(lowestY(high->footprint), 2300, 1e-6);
    EXPECT_EQ(high->edgeJoint, EdgeJoint::Profile);
    EXPECT_EQ(room.finishes.at("solid:plan:island:1:side:1").skuSlots, upper.skuSlots);
    EXPECT_EQ(room.finishes.at("solid:plan:island:1:top").skuSlots, upper.skuSlots);
    EXPECT_EQ(room.finishes.at("solid:plan:island:0:side:2").skuSlots, lower.skuSlots);
    EXPECT_EQ(room.finishes.at("solid:plan:col:side:0").skuSlots, lower.skuSlots);
    EXPECT_EQ(room.finishes.count("solid:plan:island:0:side:1"), 0U);
    EXPECT_EQ(room.profiles[0].edge, "solid:plan:island:1");
    EXPECT_EQ(room.niches[0].solid, "plan:island:1");
    EXPECT_EQ(project.annotations[0].view, surfaceAnchorRef(room.id, "solid:plan:island:1:side:1"));
    EXPECT_EQ(project.annotations[0].points[0].ref.target, "plan:island:0");
    EXPECT_EQ(project.variants[0].finishes.at(room.id).count("solid:plan:island:0:side:2"), 1U);
    // In the order a build gives them, so the next update from the plan changes nothing of it.
    const Room renumbered = room;
    syncRoomsWithPlan(project, {});
    EXPECT_EQ(*roomAt(project, {1500, 2000}), renumbered);
    EXPECT_EQ(renumberPlanIslands(project), 0) << "renumbered rooms stay as they are";
}

TEST(PlanIslands, AnEditOfOneRoomLeavesEveryOtherRoomsFacesAndKeys)
{
    struct Edit {
        const char* what;
        void (*apply)(FloorPlan&);
    };
    const Edit edits[] = {
        {"room B's far wall moved", [](FloorPlan& p) { p.walls.edit(1).points = {{4000, 0}, {7600, 0}, {7600, 4000}, {4000, 4000}, {4000, 0}}; }},
        {"a column in room B", [](FloorPlan& p) {
             Column c;
             c.id = "colB";
             c.polygon = qor::geom::rect(5000, 1000, 300, 300);
             p.columns.push_back(c);
         }},
        {"an island in room B", [](FloorPlan& p) { p.walls.push_back(islandPlanWall("blockB", {{5000, 600}, {5400, 600}}, 400, Justify::Left)); }},
        {"room B split in two", [](FloorPlan& p) { p.walls.push_back(islandPlanWall("split", {{4000, 2000}, {7000, 2000}})); }},
        {"room B's walls thicker", [](FloorPlan& p) { p.walls.edit(1).thickness = 300; }},
    };
    for (const Edit& edit : edits) {
        Project project;
        project.floorPlan = islandRoomsPlan();
        syncRoomsWithPlan(project, {});
        ASSERT_EQ(project.rooms.size(), 2U);
        Room& a = project.rooms.edit(roomIndexAt(project, {1500, 2000}));
        SurfaceFinish tiled;
        tiled.skuSlots = {"block-tile"};
        a.finishes["solid:plan:island:0:side:0"] = tiled;
        a.finishes["solid:plan:island:1:top"] = tiled;
        const Room before = *roomAt(project, {1500, 2000});
        const std::vector<Surface> faces = surfacesOf(before);
        edit.apply(project.floorPlan);
        syncRoomsWithPlan(project, {});
        const Room* after = roomAt(project, {1500, 2000});
        ASSERT_NE(after, nullptr) << edit.what;
        EXPECT_EQ(*after, before) << edit.what;
        const std::vector<Surface> now = surfacesOf(*after);
        ASSERT_EQ(now.size(), faces.size()) << edit.what;
        for (std::size_t i = 0; i < faces.size(); ++i) {
            EXPECT_EQ(now[i].key, faces[i].key) << edit.what;
            EXPECT_EQ(now[i].outline, faces[i].outline) << edit.what << " " << faces[i].key;
        }
    }
}
