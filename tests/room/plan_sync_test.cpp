/*
 * Checks how the rooms of a project follow the walls of its floor plan. Most tests build a small
 * plan from the helpers below, synchronise once to get plan-built rooms, edit the plan and
 * synchronise again, then compare the rooms and the report with values worked out by hand. Lengths
 * are in millimetres, and the expected outlines lie 100 inside the wall axes, half of a 200 thick
 * wall. Messages are compared word for word and in order. Other tests call the steps on their own:
 * updating one room from a region, marking unbound rooms, removing a room with its walls, and
 * matching voids.
 */
#include "room/plan_sync.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "geom/polygon.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// These texts must equal the reported messages to the letter, so a change of wording has to be
// made in both places.
const std::string kUnboundText =
    "Помещение «%1» больше не ограничено стенами плана — оставлено как было: нарисуйте стены заново "
    "(пол и отделка подстроятся) или удалите помещение";
const std::string kRemovedText = "Помещение «%1» удалено вместе со стенами (Ctrl+Z — вернуть)";

// Replaces the first %1 only. The text must contain one: without it find gives npos and replace
// throws.
std::string filled(std::string text, const std::string& arg)
{
    text.replace(text.find("%1"), 2, arg);
    return text;
}

// The thickness keeps its default, on which the expected room outlines depend.
Wall makeWall(const std::string& id, std::vector<Vec2> points)
{
    Wall w;
    w.id = id;
    w.points = std::move(points);
    return w;
}

// Four walls of thickness 200 drawn counter-clockwise round the box: "b", "r", "t", "l".
void addBox(FloorPlan& plan, double x0, double y0, double x1, double y1)
{
    // Each wall starts where the one before ends, and the last returns to the first point, so the
    // axes close. The ids are fixed, so a second box in the same plan would repeat them.
    plan.walls.push_back(makeWall("b", {{x0, y0}, {x1, y0}}));
    plan.walls.push_back(makeWall("r", {{x1, y0}, {x1, y1}}));
    plan.walls.push_back(makeWall("t", {{x1, y1}, {x0, y1}}));
    plan.walls.push_back(makeWall("l", {{x0, y1}, {x0, y0}}));
}

// The size and height of the door keep their defaults; only its wall and its place along that wall
// matter to these tests.
PlanOpening makeDoor(const std::string& id, const std::string& wall, double along)
{
    PlanOpening door;
    door.id = id;
    door.wall = wall;
    door.along = along;
    return door;
}

// The room has no wall sources, which is what sets a drawn room apart from one built of the plan.
Room handRoom(const std::string& id, Polygon contour)
{
    Room r;
    r.id = id;
    r.name = id;
    r.contour = std::move(contour);
    return r;
}

// A 4000 x 3000 plan box with a door, synchronised once: one plan-built room.
Project boxProject()
{
    // The room comes out as 100..3900 by 100..2900, with contour wall 0 on "b" and wall 1 on "r";
    // tests below rely on these indices.
    Project p;
    addBox(p.floorPlan, 0, 0, 4000, 3000);
    p.floorPlan.openings.push_back(makeDoor("door", "b", 2000));
    syncRoomsWithPlan(p, {});
    return p;
}

// Points of the walls at x == from move to x == to.
void moveWallsX(FloorPlan& plan, double from, double to)
{
    // The comparison is exact, so "from" must be the very number the walls were built with. Every
    // point at that x moves, whichever wall it belongs to, so the corners stay joined: 4000 to
    // 4500 stretches "b" and "t" and shifts "r".
    for (Wall& w : plan.walls)
        for (Vec2& p : w.points)
            if (p.x == from) p.x = to;
}

void moveWallsY(FloorPlan& plan, double from, double to)
{
    // As above for y: with "from" 3000 it shifts the top wall of the box and the upper ends of
    // both side walls.
    for (Wall& w : plan.walls)
        for (Vec2& p : w.points)
            if (p.y == from) p.y = to;
}

// Left room 0..4000 and right room 4000..8000 sharing wall "m"; the right room's other three sides
// are one U-shaped wall "u".
Project twoRoomProject()
{
    Project p;
    FloorPlan& plan = p.floorPlan;
    // Both "lb" and "u" are open on the side of x == 4000, and "m" closes them both. The left room
    // becomes rooms[0] and the right one rooms[1], an order the tests count on.
    plan.walls.push_back(makeWall("lb", {{4000, 0}, {0, 0}, {0, 3000}, {4000, 3000}}));
    plan.walls.push_back(makeWall("m", {{4000, 0}, {4000, 3000}}));
    plan.walls.push_back(makeWall("u", {{4000, 0}, {8000, 0}, {8000, 3000}, {4000, 3000}}));
    plan.openings.push_back(makeDoor("du", "u", 1000));
    syncRoomsWithPlan(p, {});
    return p;
}

// Three rooms in a row between two long walls, separated by walls "m1" and "m2".
Project threeRoomProject()
{
    Project p;
    FloorPlan& plan = p.floorPlan;
    // The dividers end in the middle of the long walls. The middle room therefore has no wall to
    // itself: "bottom" and "top" also bound the side rooms, and "m1" and "m2" each bound a
    // neighbour.
    plan.walls.push_back(makeWall("bottom", {{0, 0}, {9000, 0}}));
    plan.walls.push_back(makeWall("top", {{9000, 3000}, {0, 3000}}));
    plan.walls.push_back(makeWall("left", {{0, 3000}, {0, 0}}));
    plan.walls.push_back(makeWall("right", {{9000, 0}, {9000, 3000}}));
    plan.walls.push_back(makeWall("m1", {{3000, 0}, {3000, 3000}}));
    plan.walls.push_back(makeWall("m2", {{6000, 0}, {6000, 3000}}));
    syncRoomsWithPlan(p, {});
    return p;
}

}  // namespace

// Without walls the drawn room is not reported as unbound, since it never had plan walls to lose,
// and even the void, which matches no region, stays in the plan.
TEST(PlanSyncRooms, NothingToFollowLeavesProjectAlone)
{
    Project p;
    p.rooms.push_back(handRoom("hand", qor::geom::rect(0, 0, 2000, 2000)));
    p.floorPlan.voids.push_back(qor::geom::rect(0, 0, 100, 100));
    const Project before = p;
    const SyncReport report = syncRoomsWithPlan(p, {});
    EXPECT_TRUE(report.created.empty() && report.updated.empty() && report.unbound.empty());
    EXPECT_TRUE(report.removed.empty() && report.messages.empty() && report.changes.empty());
    EXPECT_EQ(p, before);
}

TEST(PlanSyncRooms, FourWallsGiveOneNewRoom)
{
    // Fixes the generated ids for the length of this test.
    ScopedIdSeed seed(7);
    Project p;
    p.floorPlan.height = 2800;
    addBox(p.floorPlan, 0, 0, 4000, 3000);
    p.floorPlan.openings.push_back(makeDoor("door", "b", 2000));
    const SyncReport report = syncRoomsWithPlan(p, {});

    ASSERT_EQ(p.rooms.size(), 1u);
    const Room& room = p.rooms[0];
    EXPECT_EQ(report.created, std::vector<std::string>{room.id});
    EXPECT_TRUE(report.updated.empty() && report.changes.empty() && report.messages.empty());
    EXPECT_EQ(room.name, "Помещение 1");
    EXPECT_EQ(room.type, RoomKind::Room);
    EXPECT_EQ(room.height, 2800);
    // The axes 0..4000 by 0..3000 less half a wall on each side. The outline starts at the lower
    // left and runs counter-clockwise, so its first wall comes from "b".
    EXPECT_EQ(room.contour, (Polygon{{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}}));
    ASSERT_EQ(room.wallSources.size(), 4u);
    EXPECT_EQ(room.wallSources[0].wall, "b");
    EXPECT_EQ(room.wallThickness, (std::vector<double>{200, 200, 200, 200}));
    ASSERT_EQ(room.openings.size(), 1u);
    EXPECT_EQ(room.openings[0].planOpening, "door");
    // The opening gets a generated id of 36 characters, the length of a UUID as text, while
    // planOpening keeps the link to the door of the plan.
    EXPECT_EQ(room.openings[0].id.size(), 36u);
    EXPECT_EQ(room.lights.size(), 1u);
}

TEST(PlanSyncRooms, RegionsBelowMinimumAreaAreIgnored)
{
    // Axes 290 x 300 apart with 200 mm walls leave 90 x 100 mm inside.
    Project p;
    addBox(p.floorPlan, 0, 0, 290, 300);
    const SyncReport report = syncRoomsWithPlan(p, {});
    EXPECT_TRUE(p.rooms.empty());
    EXPECT_TRUE(report.created.empty());
}

TEST(PlanSyncRooms, NewRoomsAreNumberedAfterExistingOnesInRegionOrder)
{
    Project p;
    // The drawn rooms stand at x 20000, 23000 and 26000, clear of the plan, so none of them is
    // adopted and all three count in the numbering.
    for (const char* id : {"a", "b", "c"})
        p.rooms.push_back(handRoom(id, qor::geom::rect(20000 + 3000 * (id[0] - 'a'), 0, 2000, 2000)));
    // Two boxes one above the other: the lower region comes first.
    addBox(p.floorPlan, 0, 0, 4000, 3000);
    // An open wall up, across and down again; the top wall of the box serves as the lower side of
    // the second region.
    p.floorPlan.walls.push_back(makeWall("mid", {{0, 3000}, {0, 6000}, {4000, 6000}, {4000, 3000}}));
    const SyncReport report = syncRoomsWithPlan(p, {});

    ASSERT_EQ(report.created.size(), 2u);
    ASSERT_EQ(p.rooms.size(), 5u);
    EXPECT_EQ(p.rooms[3].name, "Помещение 4");
    EXPECT_EQ(p.rooms[4].name, "Помещение 5");
    EXPECT_LT(p.rooms[3].contour[0].y, p.rooms[4].contour[0].y);
    EXPECT_EQ(report.created, (std::vector<std::string>{p.rooms[3].id, p.rooms[4].id}));
}

// The order is fixed: faults of the plan itself, then openings that found no room, then rooms that
// lost their region.
TEST(PlanSyncRooms, PlanMessagesComeFirst)
{
    Project p = boxProject();
    Column bad;
    bad.id = "c";
    // Two points make no outline, which brings the message about the column.
    bad.polygon = {{500, 500}, {600, 600}};
    p.floorPlan.columns.push_back(bad);
    p.floorPlan.walls.pop_back();  // the room loses its left wall, and the door its room
    const SyncReport report = syncRoomsWithPlan(p, {});
    EXPECT_EQ(report.messages,
              (std::vector<std::string>{"Колонна 1: нужен контур из трёх и более точек",
                                        "Проём не попал ни в одно помещение — проверьте стену и положение",
                                        filled(kUnboundText, "Помещение 1")}));
}

TEST(PlanSyncUpdate, MovedWallKeepsRoomIdFinishesAndOpenings)
{
    Project p = boxProject();
    Room& room = p.rooms[0];
    const std::string id = room.id;
    // Finishes are keyed by the index of the contour wall, so "wall:1" is the right wall, the one
    // about to move.
    room.finishes["wall:1"].skuSlots = {"tile"};
    room.finishes["floor"].skuSlots = {"floor-tile"};
    room.openings[0].tiledReveals = true;
    room.openings[0].tiledHatch = true;
    room.openings[0].edgeJoint = EdgeJoint::Profile;
    const std::string doorId = room.openings[0].id;

    // The right wall keeps its id "r" and only its position changes, so what hangs on wall 1 can
    // be carried over. Its inner face goes from 3900 to 4400.
    moveWallsX(p.floorPlan, 4000, 4500);
    const SyncReport report = syncRoomsWithPlan(p, {});

    ASSERT_EQ(p.rooms.size(), 1u);
    const Room& moved = p.rooms[0];
    EXPECT_EQ(report.updated, std::vector<std::string>{id});
    EXPECT_TRUE(report.created.empty());
    ASSERT_EQ(report.changes.size(), 1u);
    EXPECT_EQ(report.changes[0].roomId, id);
    EXPECT_EQ(moved.id, id);
    EXPECT_EQ(moved.contour[1], (Vec2{4400, 100}));
    EXPECT_EQ(moved.finishes.at("wall:1").skuSlots, std::vector<std::string>{"tile"});
    EXPECT_EQ(moved.finishes.at("floor").skuSlots, std::vector<std::string>{"floor-tile"});
    ASSERT_EQ(moved.openings.size(), 1u);
    // The opening is found again through its plan opening, so its id and the settings made by hand
    // survive.
    EXPECT_EQ(moved.openings[0].id, doorId);
    EXPECT_TRUE(moved.openings[0].tiledReveals);
    EXPECT_TRUE(moved.openings[0].tiledHatch);
    EXPECT_EQ(moved.openings[0].edgeJoint, EdgeJoint::Profile);
    EXPECT_EQ(moved.lights.size(), 1u);
}

TEST(PlanSyncUpdate, LostWallReportsRoomItemsThenAnnotations)
{
    Project p = boxProject();
    const std::string id = p.rooms[0].id;
    p.rooms[0].finishes["wall:1"].skuSlots = {"tile"};
    Annotation dimension;
    // The view names the room by id and the wall by an index from 0, while the messages count
    // walls from 1: index 1 here is wall 2 in the text.
    dimension.view = "wall:" + id + ":1";
    p.annotations.push_back(dimension);

    // The right wall is replaced by another wall 500 mm further out: nothing carries the old one on.
    erase_if(p.floorPlan.walls, [](const Wall& w) { return w.id == "r"; });
    moveWallsX(p.floorPlan, 4000, 4500);
    // The new wall takes the same place in the outline, index 1, but under another id, so neither
    // the finish nor the dimension passes to it.
    p.floorPlan.walls.push_back(makeWall("r2", {{4500, 0}, {4500, 3000}}));
    const SyncReport report = syncRoomsWithPlan(p, {});

    EXPECT_EQ(report.updated, std::vector<std::string>{id});
    EXPECT_EQ(report.messages,
              (std::vector<std::string>{"Помещение «Помещение 1»: стены 2 больше нет — её отделка снята",
                                        "Помещение «Помещение 1»: стены 2 больше нет — Размер с её развёртки скрыт"}));
    EXPECT_FALSE(p.rooms[0].finishes.contains("wall:1"));
    // The annotation is not deleted: its wall index becomes -1, which leaves it tied to the room
    // but to none of its walls.
    EXPECT_EQ(p.annotations[0].view, "wall:" + id + ":-1");
}

TEST(PlanSyncUpdate, RoomShrunkToAFifthIsStillUpdated)
{
    Project p = boxProject();
    const std::string id = p.rooms[0].id;
    p.rooms[0].finishes["floor"].skuSlots = {"floor-tile"};
    // Inside 3800 x 2800 becomes 3800 x 560, a fifth of the area.
    moveWallsY(p.floorPlan, 3000, 760);
    const SyncReport report = syncRoomsWithPlan(p, {});
    ASSERT_EQ(p.rooms.size(), 1u);
    EXPECT_EQ(report.updated, std::vector<std::string>{id});
    // The top wall at 760 leaves 100..660 inside, which is 560 against 2800 before.
    EXPECT_NEAR(qor::geom::absArea(p.rooms[0].contour), 3800.0 * 560.0, 1e-3);
    EXPECT_EQ(p.rooms[0].finishes.at("floor").skuSlots, std::vector<std::string>{"floor-tile"});
}

TEST(PlanSyncUpdate, SplitRoomKeepsTheLargerPartAndCreatesTheOther)
{
    Project p = boxProject();
    const std::string id = p.rooms[0].id;
    // The wall at y 1000 leaves 1800 above it (1100..2900) and 800 below (100..900), so the upper
    // part keeps the old room and its id. The lower part is added to the end of the list.
    p.floorPlan.walls.push_back(makeWall("split", {{0, 1000}, {4000, 1000}}));
    const SyncReport report = syncRoomsWithPlan(p, {});

    ASSERT_EQ(p.rooms.size(), 2u);
    EXPECT_EQ(report.updated, std::vector<std::string>{id});
    EXPECT_EQ(report.created, std::vector<std::string>{p.rooms[1].id});
    EXPECT_EQ(p.rooms[0].contour[0], (Vec2{100, 1100}));
    EXPECT_EQ(p.rooms[1].contour[0], (Vec2{100, 100}));
    EXPECT_EQ(p.rooms[1].name, "Помещение 2");
    // The door on the bottom wall now opens into the lower room only.
    EXPECT_TRUE(p.rooms[0].openings.empty());
    ASSERT_EQ(p.rooms[1].openings.size(), 1u);
}

// The old outline ends at x 3900 and the new one starts at 20100, so they share no area; the room
// has to be recognised without any overlap.
TEST(PlanSyncUpdate, PlanMovedAsAWholeKeepsItsSingleRoom)
{
    Project p = boxProject();
    const std::string id = p.rooms[0].id;
    for (Wall& w : p.floorPlan.walls)
        for (Vec2& pt : w.points) pt.x += 20000;
    const SyncReport report = syncRoomsWithPlan(p, {});
    ASSERT_EQ(p.rooms.size(), 1u);
    EXPECT_EQ(report.updated, std::vector<std::string>{id});
    EXPECT_EQ(p.rooms[0].contour[0], (Vec2{20100, 100}));
}

TEST(PlanSyncUpdate, HandDrawnRoomIsAdoptedOnlyByAnEvenHalf)
{
    struct Case {
        double shift;  // of the drawn room against the 3800 x 2800 region
        bool adopted;
    };
    // A shift of 1900 leaves 1900 of 3800 shared, exactly half, which is still enough; 2280 leaves
    // 1520, or 40 percent, and a second room is created instead.
    for (const Case c : {Case{1900, true}, Case{2280, false}}) {
        SCOPED_TRACE(c.shift);
        Project p;
        p.rooms.push_back(handRoom("hand", qor::geom::rect(100 + c.shift, 100, 3800, 2800)));
        addBox(p.floorPlan, 0, 0, 4000, 3000);
        const SyncReport report = syncRoomsWithPlan(p, {});
        EXPECT_EQ(report.updated.size(), c.adopted ? 1u : 0u);
        EXPECT_EQ(report.created.size(), c.adopted ? 0u : 1u);
        EXPECT_EQ(p.rooms.size(), c.adopted ? 1u : 2u);
        // New rooms are appended, so rooms[0] is the drawn room in both cases; it gains wall
        // sources only when adopted.
        EXPECT_EQ(p.rooms[0].wallSources.empty(), !c.adopted);
    }
    // Without adoption the drawn room is left alone even when it matches exactly.
    Project p;
    p.rooms.push_back(handRoom("hand", qor::geom::rect(100, 100, 3800, 2800)));
    addBox(p.floorPlan, 0, 0, 4000, 3000);
    SyncOptions options;
    options.adoptDrawnRooms = false;
    EXPECT_EQ(syncRoomsWithPlan(p, options).created.size(), 1u);
}

TEST(PlanSyncUpdate, UpdateCarriesOpeningAndSolidSettings)
{
    Room room = handRoom("r", qor::geom::rect(0, 0, 3000, 3000));
    Opening hand;
    // No planOpening is set, and this marks the opening as placed by hand, to be kept through the
    // update.
    hand.id = "hand";
    hand.wall = 1;
    hand.x = 500;
    hand.w = 600;
    Opening old1;
    old1.id = "first";
    old1.planOpening = "p1";
    // Two openings of the room now stand for the same plan opening "p1". The later one wins below:
    // its id and its hatch setting are carried over, and "first" disappears.
    Opening old2 = old1;
    old2.id = "second";
    old2.tiledHatch = true;
    room.openings = {old1, hand, old2};
    Solid column;
    // The same id comes again in the region, so the old solid gives way to the new one and hands
    // over its edge joint. "box" is not a solid of the plan and stays.
    column.id = "plan:c";
    column.edgeJoint = EdgeJoint::Profile;
    Solid box;
    box.id = "box";
    room.solids = {column, box};

    PlanRoom region;
    // The outline equals that of the room, so the update has no lost wall to report.
    region.contour = qor::geom::rect(0, 0, 3000, 3000);
    region.wallSources.resize(4);
    Opening fresh1;
    fresh1.planOpening = "p1";
    Opening fresh2;
    fresh2.planOpening = "p2";
    Opening nameless;
    region.openings = {fresh1, fresh2, nameless};
    Solid newColumn;
    newColumn.id = "plan:c";
    Solid island;
    island.id = "plan:island:0";
    region.solids = {newColumn, island};

    std::vector<std::string> messages;
    const WallMap map = updateRoomFromPlan(room, region, messages);
    EXPECT_EQ(map.roomId, "r");
    EXPECT_TRUE(messages.empty());

    // Hand-placed first, then the plan's; an opening without a plan id is not taken.
    ASSERT_EQ(room.openings.size(), 3u);
    EXPECT_EQ(room.openings[0].id, "hand");
    EXPECT_EQ(room.openings[1].id, "second");
    EXPECT_TRUE(room.openings[1].tiledHatch);
    // No old opening belongs to "p2", so it comes in as new with an id generated for it.
    EXPECT_EQ(room.openings[2].planOpening, "p2");
    EXPECT_EQ(room.openings[2].id.size(), 36u);

    ASSERT_EQ(room.solids.size(), 3u);
    EXPECT_EQ(room.solids[0].id, "box");
    EXPECT_EQ(room.solids[1].id, "plan:c");
    EXPECT_EQ(room.solids[1].edgeJoint, EdgeJoint::Profile);
    // The island has no predecessor in the room and keeps the default joint.
    EXPECT_EQ(room.solids[2].edgeJoint, EdgeJoint::Miter);
    EXPECT_EQ(room.wallSources.size(), 4u);
}

TEST(PlanSyncUpdate, RepeatedSyncIsStable)
{
    Project p = boxProject();
    Column column;
    column.id = "c";
    column.polygon = qor::geom::rect(1500, 1500, 300, 300);
    p.floorPlan.columns.push_back(column);
    syncRoomsWithPlan(p, {});
    const Project once = p;
    const SyncReport report = syncRoomsWithPlan(p, {});
    EXPECT_EQ(p, once);
    // A room that did not change still gets a wall map in the report, one that maps every wall to
    // itself.
    ASSERT_EQ(report.changes.size(), 1u);
    EXPECT_TRUE(report.changes[0].isIdentity());
    ASSERT_EQ(p.rooms[0].solids.size(), 1u);
    EXPECT_EQ(p.rooms[0].solids[0].id, "plan:c");
}

TEST(PlanSyncUpdate, ObjectsOnSlantedWallsStayPutWhileTheirRoomDoesNotChange)
{
    // A slanted room beside a box room; edits of the box room leave the slanted one as it is, with
    // the objects along each of its walls exactly where they stood.
    Project p;
    // One wall that returns to its first point, so its four segments close the room on their own.
    p.floorPlan.walls.push_back(makeWall("s", {{0, 0}, {4000, 700}, {3300, 4100}, {-300, 3500}, {0, 0}}));
    addBox(p.floorPlan, 10000, 0, 14000, 3000);
    syncRoomsWithPlan(p, {});
    ASSERT_EQ(p.rooms.size(), 2u);
    // The order of the two rooms is not assumed: the slanted one lies left of x 5000, and the box
    // begins at 10000.
    Room& slanted = p.rooms[0].contour[0].x < 5000 ? p.rooms[0] : p.rooms[1];
    const std::size_t n = slanted.contour.size();
    for (std::size_t w = 0; w < n; ++w) {
        const Vec2 a = slanted.contour[w];
        const Vec2 b = slanted.contour[(w + 1) % n];
        Object o;
        o.id = "o" + std::to_string(w);
        o.wall = static_cast<int>(w);
        // A point 63 percent along the wall, pushed off it by odd fractions. Recomputing it from
        // the wall's direction would be likely to change the last digits, and the exact
        // comparisons below would show it.
        o.pos = {a.x * 0.37 + b.x * 0.63 + 0.123, a.y * 0.37 + b.y * 0.63 + 0.456, 0};
        o.rot = 9.87 * static_cast<double>(w);
        slanted.objects.push_back(o);
    }
    const Room before = slanted;
    // Out and back again, then a move of another wall, so the box room also returns to an earlier
    // shape while the slanted one is watched.
    const std::vector<std::pair<const char*, Vec2>> moves = {{"r", {10, 0}}, {"r", {-10, 0}}, {"t", {0, 35.5}}};
    for (const auto& [wall, by] : moves) {
        ASSERT_EQ(p.floorPlan.moveSegment(wall, 0, by), "");
        syncRoomsWithPlan(p, {});
        const Room* after = p.findRoom(before.id);
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(*after == before) << "after moving " << wall;
        for (std::size_t i = 0; after && i < after->objects.size(); ++i)
            EXPECT_EQ(after->objects[i].pos, before.objects[i].pos) << "object " << i << " after moving " << wall;
    }
}

TEST(PlanSyncUnbound, RoomThatLostItsWallsIsKeptOrRemoved)
{
    for (const bool removeWithWalls : {false, true}) {
        SCOPED_TRACE(removeWithWalls);
        Project p = twoRoomProject();
        ASSERT_EQ(p.rooms.size(), 2u);
        p.rooms[1].name = "Кухня";
        const std::string id = p.rooms[1].id;
        // "u" was the only wall that the right room did not share; "m" remains, because it bounds
        // the left room too.
        erase_if(p.floorPlan.walls, [](const Wall& w) { return w.id == "u"; });
        SyncOptions options;
        options.removeRoomsWithWalls = removeWithWalls;
        const SyncReport report = syncRoomsWithPlan(p, options);

        EXPECT_EQ(report.updated.size(), 1u);
        if (removeWithWalls) {
            EXPECT_TRUE(report.unbound.empty());
            // The removed list holds names, while the unbound list holds ids.
            EXPECT_EQ(report.removed, std::vector<std::string>{"Кухня"});
            EXPECT_EQ(report.messages.back(), filled(kRemovedText, "Кухня"));
            EXPECT_EQ(p.rooms.size(), 1u);
        } else {
            EXPECT_EQ(report.unbound, std::vector<std::string>{id});
            EXPECT_TRUE(report.removed.empty());
            EXPECT_EQ(report.messages.back(), filled(kUnboundText, "Кухня"));
            ASSERT_EQ(p.rooms.size(), 2u);
            EXPECT_EQ(p.rooms[1].id, id);
        }
    }
}

// Only the bottom wall goes. The other three still belong to this room alone, so it counts as
// having lost its outline and not its walls, and the option to remove does not apply.
TEST(PlanSyncUnbound, RoomWithOwnWallsLeftIsKeptEvenWhenRemovalIsAsked)
{
    Project p = boxProject();
    p.floorPlan.walls.erase(p.floorPlan.walls.begin());
    SyncOptions options;
    options.removeRoomsWithWalls = true;
    const SyncReport report = syncRoomsWithPlan(p, options);
    EXPECT_EQ(report.unbound, std::vector<std::string>{p.rooms[0].id});
    EXPECT_TRUE(report.removed.empty());
}

TEST(PlanSyncUnbound, MarkDropsIdsNoLongerPresent)
{
    Project p = boxProject();
    SyncReport report;
    // An id in the list may belong to a room that has gone in the meantime; it is dropped without
    // a message, and the room that still exists gets one.
    report.unbound = {"gone", p.rooms[0].id};
    markUnboundRooms(p, {}, report);
    EXPECT_EQ(report.unbound, std::vector<std::string>{p.rooms[0].id});
    EXPECT_EQ(report.messages.size(), 1u);
}

TEST(PlanSyncRemoval, WallsOnlyOfRoomSkipsSharedAndMissingWalls)
{
    Project p = twoRoomProject();
    EXPECT_EQ(wallsOnlyOfRoom(p, p.rooms[1]), std::vector<std::string>{"u"});
    EXPECT_EQ(wallsOnlyOfRoom(p, p.rooms[0]), std::vector<std::string>{"lb"});
    // The left room still names "lb" as a source, but the wall has left the plan; "m" is shared
    // with the right room, so nothing is left to list.
    erase_if(p.floorPlan.walls, [](const Wall& w) { return w.id == "lb"; });
    EXPECT_TRUE(wallsOnlyOfRoom(p, p.rooms[0]).empty());
}

TEST(PlanSyncRemoval, RemovingARoomTakesItsOwnWallsAndOpenings)
{
    Project p = twoRoomProject();
    const std::string left = p.rooms[0].id;
    // An empty string means success. "u" goes and takes its door along, while "m" stays for the
    // left room. The right side is then open, so no void is needed.
    EXPECT_EQ(removeRoomAndWalls(p, p.rooms[1].id), "");
    ASSERT_EQ(p.rooms.size(), 1u);
    EXPECT_EQ(p.rooms[0].id, left);
    EXPECT_FALSE(p.floorPlan.hasWall("u"));
    EXPECT_TRUE(p.floorPlan.openings.empty());
    EXPECT_TRUE(p.floorPlan.voids.empty());
}

TEST(PlanSyncRemoval, EnclosedRegionOfRemovedRoomBecomesAVoid)
{
    Project p = threeRoomProject();
    ASSERT_EQ(p.rooms.size(), 3u);
    const std::string middle = p.rooms[1].id;
    EXPECT_EQ(removeRoomAndWalls(p, middle), "");
    EXPECT_EQ(p.rooms.size(), 2u);
    // None of the walls could go, as each also bounds a neighbour. The region is still closed and
    // would turn into a room again at the next synchronisation, so a void marks it as empty.
    EXPECT_EQ(p.floorPlan.walls.size(), 6u);
    ASSERT_EQ(p.floorPlan.voids.size(), 1u);

    // Later syncs keep the region empty.
    const SyncReport again = syncRoomsWithPlan(p, {});
    EXPECT_TRUE(again.created.empty());
    EXPECT_EQ(p.floorPlan.voids.size(), 1u);

    // A wall splitting the void forgets it, and its two halves become rooms.
    p.floorPlan.walls.push_back(makeWall("cut", {{3000, 1500}, {6000, 1500}}));
    // The void was 2800 high, and each half is 1300 (100..1400 and 1600..2900), less than half of
    // it. Neither half matches the void, so it is dropped and both become rooms.
    const SyncReport split = syncRoomsWithPlan(p, {});
    EXPECT_EQ(split.created.size(), 2u);
    EXPECT_TRUE(p.floorPlan.voids.empty());
}

TEST(PlanSyncRemoval, UnknownAndDrawnRooms)
{
    Project p;
    p.rooms.push_back(handRoom("hand", qor::geom::rect(0, 0, 1000, 1000)));
    // An unknown id gives an error text and leaves the rooms as they were.
    EXPECT_EQ(removeRoomAndWalls(p, "nope"), "Помещение не найдено");
    EXPECT_EQ(p.rooms.size(), 1u);
    EXPECT_EQ(removeRoomAndWalls(p, "hand"), "");
    EXPECT_TRUE(p.rooms.empty());
}

TEST(PlanSyncRemoval, EraseRoomTakesItsAnnotationsAndVariantEntries)
{
    Project p;
    // Both rooms have the same outline, so only the id can tell what belongs to which.
    p.rooms = {handRoom("a", qor::geom::rect(0, 0, 1000, 1000)), handRoom("b", qor::geom::rect(0, 0, 1000, 1000))};
    // Plan, wall and surface views carry the room id in second place, and a dimension already
    // hidden with -1 goes with its room as well. A sheet view names no room and stays.
    for (const char* view : {"plan:a", "wall:a:2", "wall:a:-1", "surface:a:floor", "sheet:1", "plan:b", "wall:b:0"}) {
        Annotation a;
        a.view = view;
        p.annotations.push_back(a);
    }
    Variant variant;
    variant.finishes["a"]["floor"] = {};
    variant.finishes["b"]["floor"] = {};
    p.variants = {variant};

    p.eraseRoom("a");
    ASSERT_EQ(p.rooms.size(), 1u);
    EXPECT_EQ(p.rooms[0].id, "b");
    std::vector<std::string> views;
    for (const Annotation& a : p.annotations) views.push_back(a.view);
    EXPECT_EQ(views, (std::vector<std::string>{"sheet:1", "plan:b", "wall:b:0"}));
    EXPECT_FALSE(p.variants[0].finishes.contains("a"));
    EXPECT_TRUE(p.variants[0].finishes.contains("b"));
}

TEST(PlanSyncVoids, MatchVoidNeedsNinetyPercentBothWays)
{
    FloorPlan plan;
    // The first void is far too small, and the other two are equal, so a result of 1 also shows
    // that the first match in the list is taken.
    plan.voids = {qor::geom::rect(0, 0, 10, 10), qor::geom::rect(0, 0, 1000, 1000), qor::geom::rect(0, 0, 1000, 1000)};
    struct Case {
        Polygon outline;
        int expected;
    };
    // The shared part must reach 90 percent of the void and of the outline alike. In the fourth
    // case the void is covered completely, yet it fills only 1000 of 1200, or 83 percent, of the
    // outline. Two points enclose no area and match nothing.
    const Case cases[] = {
        {qor::geom::rect(0, 0, 1000, 1000), 1},
        {qor::geom::rect(50, 0, 1000, 1000), 1},   // 95 % shared
        {qor::geom::rect(150, 0, 1000, 1000), -1},  // 85 % shared
        {qor::geom::rect(0, 0, 1000, 1200), -1},    // the region is much larger
        {Polygon{{0, 0}, {1000, 0}}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(matchVoid(plan, c.outline), c.expected);
}

TEST(PlanSyncPreview, ReportsWithoutChangingTheProject)
{
    Project p;
    addBox(p.floorPlan, 0, 0, 4000, 3000);
    const Project before = p;
    const SyncReport report = previewSync(p, {});
    // The report tells of a room that would be created, but the project passed in does not receive
    // it.
    EXPECT_EQ(report.created.size(), 1u);
    EXPECT_EQ(p, before);
}
