/*
 * Checks how an opening placed on a wall of the floor plan turns into an opening of the rooms
 * beside that wall. Small plans built by the helpers go through roomsFromPlan, which gives rooms
 * and messages together, while the clamping and refusal cases call roomOpeningFromPlan with a
 * hand-made contour, so that room edges can lie apart from the walls. On straight walls the plan
 * gives an opening's centre along the wall, and the room gives its near side measured back from
 * the end of the room edge: x is the centre's distance to that end minus half the width.
 */
#include "room/plan_room_openings.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "room/plan_rooms.h"
#include "room/wall_runs.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// A height of 0 still lets the wall bound a room, as the ring's walls do; thickness and the other
// fields keep their defaults.
Wall planRoomOpeningsWallOf(std::string id, std::vector<Vec2> points, double height = 0)
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.height = height;
    return w;
}

// Four walls of thickness 200 around (0,0)–(4000,3000), drawn counter-clockwise.
FloorPlan planRoomOpeningsRingPlan()
{
    FloorPlan plan;
    // Each wall starts where the one before it ends, so the ring closes into one room with inner
    // corners (100,100) and (3900,2900). The order matters: the tests expect the room edge along
    // w1 to be number 0 and the one along w3 number 2.
    plan.walls = {planRoomOpeningsWallOf("w1", {{0, 0}, {4000, 0}}), planRoomOpeningsWallOf("w2", {{4000, 0}, {4000, 3000}}),
                  planRoomOpeningsWallOf("w3", {{4000, 3000}, {0, 3000}}), planRoomOpeningsWallOf("w4", {{0, 3000}, {0, 0}})};
    return plan;
}

// The along value is the opening's centre, not its near side; kind and segment keep their
// defaults.
PlanOpening openingOf(std::string id, std::string wall, double along, double w = 800)
{
    PlanOpening o;
    o.id = std::move(id);
    o.wall = std::move(wall);
    o.along = along;
    o.w = w;
    return o;
}

}  // namespace

TEST(PlanRoomOpenings, WindowOnOuterWall)
{
    FloorPlan plan = planRoomOpeningsRingPlan();
    PlanOpening window = openingOf("o1", "w1", 1000);
    window.kind = OpeningKind::Window;
    window.name = "Юг";
    window.y = 900;
    window.h = 1400;
    window.revealDepth = 150;
    window.style.sillOverhang = 80;
    plan.openings = {window};
    const PlanRooms r = roomsFromPlan(plan);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.rooms.size(), 1u);
    ASSERT_EQ(r.rooms[0].openings.size(), 1u);
    const Opening& o = r.rooms[0].openings[0];
    // The room's opening carries no id of its own; planOpening, checked below, ties it to the
    // plan.
    EXPECT_TRUE(o.id.empty());
    EXPECT_EQ(o.kind, OpeningKind::Window);
    EXPECT_EQ(o.name, "Юг");
    EXPECT_EQ(o.wall, 0);
    EXPECT_NEAR(o.x, 2900 - 400, 1e-6);  // the centre lies 2900 from the edge's end at (3900,100)
    EXPECT_EQ(o.y, 900.0);
    EXPECT_EQ(o.w, 800.0);
    EXPECT_EQ(o.h, 1400.0);
    EXPECT_EQ(o.revealDepth, 150.0);
    EXPECT_EQ(o.planOpening, "o1");
    EXPECT_FALSE(o.tiledReveals);
    EXPECT_FALSE(o.tiledHatch);
    EXPECT_EQ(o.edgeJoint, EdgeJoint::Miter);
    EXPECT_EQ(o.style, window.style);
}

TEST(PlanRoomOpenings, DoorBetweenRoomsIsSeenFromEachSide)
{
    FloorPlan plan = planRoomOpeningsRingPlan();
    // The wall splits the ring into a lower room up to y 1400 and an upper one from y 1600, and
    // both take the same door.
    plan.walls.push_back(planRoomOpeningsWallOf("mid", {{0, 1500}, {4000, 1500}}));
    PlanOpening door = openingOf("d1", "mid", 1000);
    door.swingRight = true;
    door.hingeAtEnd = false;
    door.threshold = Threshold::Wall;
    door.thresholdRight = Threshold::None;
    door.doorType = DoorType::Folding;
    door.style.openAngle = 0.5;
    plan.openings = {door};
    const PlanRooms r = roomsFromPlan(plan);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.rooms.size(), 2u);
    ASSERT_EQ(r.rooms[0].openings.size(), 1u);
    ASSERT_EQ(r.rooms[1].openings.size(), 1u);

    // The lower room lies on the wall's right: its edge runs against the wall's direction.
    const Opening& lower = r.rooms[0].openings[0];
    EXPECT_EQ(lower.wall, 2);
    // This edge runs from x 3900 to x 100, so the door's centre at x 1000 lies 900 from its end.
    EXPECT_NEAR(lower.x, 900 - 400, 1e-6);
    // The door swings to the wall's right, into this room, hence not outwards here but outwards
    // for the upper room.
    EXPECT_FALSE(lower.swingOut);
    EXPECT_FALSE(lower.hingeAtEnd);
    // Each room gets the threshold of its own side: thresholdRight here, threshold for the room on
    // the left.
    EXPECT_EQ(lower.threshold, Threshold::None);

    // The upper room lies on its left: same direction.
    const Opening& upper = r.rooms[1].openings[0];
    EXPECT_EQ(upper.wall, 0);
    EXPECT_NEAR(upper.x, 2900 - 400, 1e-6);
    EXPECT_TRUE(upper.swingOut);
    // The hinge end flips where the room edge runs with the wall, and stays as given where it runs
    // against it.
    EXPECT_TRUE(upper.hingeAtEnd);
    EXPECT_EQ(upper.threshold, Threshold::Wall);

    for (const Opening* o : {&lower, &upper}) {
        EXPECT_EQ(o->planOpening, "d1");
        EXPECT_EQ(o->doorType, DoorType::Folding);
        EXPECT_EQ(o->style.openAngle, 0.5);
    }
}

TEST(PlanRoomOpenings, AlongIsClampedToTheSegment)
{
    // A room edge longer than the wall, so that both clamped ends still lie on it.
    const FloorPlan plan = planRoomOpeningsRingPlan();
    const Polygon contour = {{-1000, 100}, {5000, 100}, {5000, 2900}, {-1000, 2900}};
    const std::vector<WallSource> sources(4);
    struct Case {
        double along;
        double x;  // centre's distance from (-1000,100) seen from the edge's end (5000,100), minus 400
    };
    // The centre is held within 0 to 4000, the wall's length, whatever the width: -50 becomes 0,
    // 5000 from the edge's end, and 99999 becomes 4000, 1000 from it.
    for (const Case& c : {Case{-50, 5000 - 400}, Case{0, 5000 - 400}, Case{99999, 1000 - 400}, Case{4000, 1000 - 400}}) {
        const auto o = roomOpeningFromPlan(plan, openingOf("o", "w1", c.along), contour, sources);
        ASSERT_TRUE(o) << c.along;
        EXPECT_EQ(o->wall, 0);
        EXPECT_NEAR(o->x, c.x, 1e-6) << c.along;
    }
}

TEST(PlanRoomOpenings, OpeningsNoRoomTakes)
{
    FloorPlan plan = planRoomOpeningsRingPlan();
    plan.walls.push_back(planRoomOpeningsWallOf("low", {{500, 1500}, {3500, 1500}}, 1200));
    // The low wall's axis at y 1500 is 1400 mm from both the bottom and the top edge of this
    // contour.
    const Polygon contour = {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}};
    const std::vector<WallSource> sources(4);
    struct Case {
        const char* what;
        PlanOpening opening;
    };
    PlanOpening badSegment = openingOf("o", "w1", 1000);
    // The wall has two points and so one segment, number 0; 1 is the first number out of range.
    badSegment.segment = 1;
    PlanOpening farInside = openingOf("o", "low", 1000);
    const Case cases[] = {
        {"missing wall", openingOf("o", "nope", 1000)},
        {"low wall", farInside},
        {"segment out of range", badSegment},
        {"width beyond 1e9", openingOf("o", "w1", 1000, 2e9)},
    };
    for (const Case& c : cases) EXPECT_FALSE(roomOpeningFromPlan(plan, c.opening, contour, sources)) << c.what;

    // Too far from every room edge: the room's edges lie 300 mm inside the wall's face.
    const Polygon smaller = {{100, 400}, {3900, 400}, {3900, 2900}, {100, 2900}};
    EXPECT_FALSE(roomOpeningFromPlan(plan, openingOf("o", "w1", 1000), smaller, sources));
}

TEST(PlanRoomOpenings, Label)
{
    PlanOpening window;
    window.kind = OpeningKind::Window;
    window.name = "Север";
    EXPECT_EQ(planOpeningLabel(window), "Окно «Север»");
    PlanOpening door;
    // An opening left at its default kind and without a name gets the general word alone, with no
    // empty quotes.
    EXPECT_EQ(planOpeningLabel(door), "Проём");
    PlanOpening vent;
    vent.kind = OpeningKind::Vent;
    vent.name = "В1";
    // A vent shares the general word; of the kinds tried here only the window has its own.
    EXPECT_EQ(planOpeningLabel(vent), "Проём «В1»");
}

TEST(PlanRoomOpenings, OpeningBeyondItsRoomWallStaysWithAMessage)
{
    FloorPlan plan = planRoomOpeningsRingPlan();
    PlanOpening window = openingOf("o1", "w1", 3600, 1000);  // centre 300 from the edge's end
    window.kind = OpeningKind::Window;
    plan.openings = {window};
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    ASSERT_EQ(r.rooms[0].openings.size(), 1u);
    // The centre is 300 from the edge's end and half the width is 500, so x is -200. It is kept
    // negative rather than moved into the wall, and the message tells the user.
    EXPECT_NEAR(r.rooms[0].openings[0].x, -200, 1e-6);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "Окно выходит за участок стены помещения (3800 мм) — рядом примыкает стена или "
                             "колонна; сдвиньте проём");
}

TEST(PlanRoomOpenings, WindowOnArcWallIsPlacedAlongTheRun)
{
    FloorPlan plan = planRoomOpeningsRingPlan();
    // On a 4000 mm chord this bulge gives a sagitta of 400 mm, enough for the room wall to be a
    // run of several edges.
    plan.walls[2].bulges = {0.2};
    const double arcLength = wallSegment(plan.walls[2], 0).length();
    PlanOpening window = openingOf("o1", "w3", arcLength / 2);
    window.kind = OpeningKind::Window;
    plan.openings = {window};
    const PlanRooms r = roomsFromPlan(plan);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.rooms.size(), 1u);
    const PlanRoom& room = r.rooms[0];
    ASSERT_EQ(room.openings.size(), 1u);
    // wallRuns reads a Room, so the contour and its sources are copied into one; the sources tell
    // which edges belong to the same arc.
    Room asRoom;
    asRoom.contour = room.contour;
    asRoom.wallSources = room.wallSources;
    const std::vector<WallRun> runs = wallRuns(asRoom);
    ASSERT_EQ(runs.size(), 1u);
    const Opening& o = room.openings[0];
    EXPECT_EQ(o.wall, runs[0].first);
    // The arc is symmetric, so its middle lies half the run from the run's origin.
    EXPECT_NEAR(o.x, runs[0].length / 2 - 400, 1.0);
    EXPECT_TRUE(o.hingeAtEnd);  // the room wall runs with the arc: same direction
}

TEST(PlanRoomOpenings, WindowOnArcTooFlatForARunReachesNoRoom)
{
    FloorPlan plan = planRoomOpeningsRingPlan();
    plan.walls[2].bulges = {1e-4};  // sagitta 0.2 mm: the room wall is a single edge
    PlanOpening window = openingOf("o1", "w3", 2000);
    window.kind = OpeningKind::Window;
    plan.openings = {window};
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    EXPECT_EQ(r.rooms[0].contour.size(), 4u);
    // The single edge still names its arc as wall id and segment number, yet it forms no run, so
    // the window is neither placed on it as on a straight wall nor lost silently: the message
    // reports it.
    EXPECT_EQ(r.rooms[0].wallSources[2].arc, "w3:0");
    EXPECT_TRUE(r.rooms[0].openings.empty());
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "Окно не попал ни в одно помещение — проверьте стену и положение");
}
