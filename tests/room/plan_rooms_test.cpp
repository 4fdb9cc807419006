/*
 * Checks what a floor plan of wall axes, columns and openings turns into: rooms with contours,
 * edge sources, solids, placed openings and messages. The tests mainly take a closed 4000 × 3000
 * mm ring of 200 mm walls, change something in it, pass it to roomsFromPlan and compare the result
 * with coordinates worked out by hand. A room's wallSources, wallThickness and wallMaterial run
 * parallel to its contour: entry i describes the edge from point i to the next point, the last
 * edge closing back to point 0. The expected point order therefore matters as much as the
 * positions. Each test builds its own plan, so the tests share no state and can run in any order.
 */
#include "room/plan_rooms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "room/plan_checks.h"
#include "room/plan_room_build.h"
#include "room/plan_room_openings.h"
#include "room/wall_runs.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

// The default height of 0 makes a wall that bounds rooms up to the storey height. The tests that
// want a low wall pass 1200, which makes it a screen instead.
Wall planRoomsWallOf(std::string id, std::vector<Vec2> points, double thickness = 200, double height = 0)
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    w.thickness = thickness;
    w.height = height;
    return w;
}

// Four walls of thickness 200 around (0,0)–(4000,3000), drawn counter-clockwise or clockwise.
FloorPlan planRoomsRingPlan(bool counterClockwise = true)
{
    // Neighbouring walls share their end points exactly, and the list order w1 to w4 is bottom,
    // right, top, left. Tests rely on that order when they change walls[0] or walls[2].
    FloorPlan plan;
    plan.walls = {planRoomsWallOf("w1", {{0, 0}, {4000, 0}}), planRoomsWallOf("w2", {{4000, 0}, {4000, 3000}}),
                  planRoomsWallOf("w3", {{4000, 3000}, {0, 3000}}), planRoomsWallOf("w4", {{0, 3000}, {0, 0}})};
    // Reversing the points of each wall keeps the ids and the list order, so walls[0] is still the
    // bottom wall. Just the direction changes, and with it which face looks into the room.
    if (!counterClockwise)
        for (Wall& w : plan.walls) std::reverse(w.points.begin(), w.points.end());
    return plan;
}

// Compares point by point from index 0, so the same outline started at another corner or wound the
// other way fails.
void expectPolygon(const Polygon& actual, const Polygon& expected, double tolerance = 1e-3)
{
    // The size check must be fatal, because the loop indexes both polygons by the expected size.
    // It leaves only this helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

// The pointer refers into room.solids, so it is good only while that room and its list stay
// unchanged. Null means that no solid has this id.
const Solid* findSolid(const PlanRoom& room, const std::string& id)
{
    const auto it = std::find_if(room.solids.begin(), room.solids.end(), [&](const Solid& s) { return s.id == id; });
    return it == room.solids.end() ? nullptr : &*it;
}

}  // namespace

TEST(PlanRoomsRing, FourWallsMakeOneRoom)
{
    const PlanRooms r = roomsFromPlan(planRoomsRingPlan());
    EXPECT_TRUE(r.messages.empty());
    // The four footprints merge into one region whose single hole is the inside of the ring.
    ASSERT_EQ(r.walls.size(), 1u);
    EXPECT_EQ(r.walls[0].holes.size(), 1u);
    EXPECT_TRUE(r.lowWalls.empty());
    ASSERT_EQ(r.rooms.size(), 1u);
    const PlanRoom& room = r.rooms[0];
    // Half of the 200 mm thickness lies on each side of the axis, so the faces stand 100 mm in: 0
    // + 100 = 100, 4000 - 100 = 3900 and 3000 - 100 = 2900.
    expectPolygon(room.contour, {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}});
    EXPECT_NEAR(room.area, 3800.0 * 2800.0, 1.0);
    EXPECT_TRUE(room.holes.empty());
    EXPECT_TRUE(room.solids.empty());
    ASSERT_EQ(room.wallSources.size(), 4u);
    // The contour starts at the lower left corner and runs counter-clockwise, as the walls do, so
    // edge i lies on wall i + 1. The room is then left of each wall's direction, which is side 1.
    for (int i = 0; i < 4; ++i) {
        const WallSource& s = room.wallSources[i];
        EXPECT_EQ(s.wall, "w" + std::to_string(i + 1));
        EXPECT_EQ(s.segment, 0);
        EXPECT_EQ(s.side, 1);
        EXPECT_TRUE(s.arc.empty());
        EXPECT_TRUE(s.column.empty());
        EXPECT_EQ(room.wallThickness[i], 200.0);
        EXPECT_EQ(room.wallMaterial[i], BaseMaterial::Concrete);
    }
}

TEST(PlanRoomsRing, ClockwiseWallsGiveRightFaces)
{
    const PlanRooms r = roomsFromPlan(planRoomsRingPlan(false));
    ASSERT_EQ(r.rooms.size(), 1u);
    for (const WallSource& s : r.rooms[0].wallSources) EXPECT_EQ(s.side, -1);
}

TEST(PlanRoomsRing, MiddleWallMakesTwoRoomsLowerFirst)
{
    FloorPlan plan = planRoomsRingPlan();
    // The wall's faces lie at 1500 - 100 = 1400 and 1500 + 100 = 1600, which become the top of the
    // lower room and the bottom of the upper one.
    plan.walls.push_back(planRoomsWallOf("w5", {{0, 1500}, {4000, 1500}}));
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 2u);
    expectPolygon(r.rooms[0].contour, {{100, 100}, {3900, 100}, {3900, 1400}, {100, 1400}});
    expectPolygon(r.rooms[1].contour, {{100, 1600}, {3900, 1600}, {3900, 2900}, {100, 2900}});
    // The middle wall bounds the lower room on its right face and the upper one on its left.
    EXPECT_EQ(r.rooms[0].wallSources[2].wall, "w5");
    // Edge 2 of the lower room is its top and edge 0 of the upper room is its bottom. Both lie on
    // w5, which is drawn left to right, so the room above is on its left.
    EXPECT_EQ(r.rooms[0].wallSources[2].side, -1);
    EXPECT_EQ(r.rooms[1].wallSources[0].wall, "w5");
    EXPECT_EQ(r.rooms[1].wallSources[0].side, 1);
}

TEST(PlanRoomsRing, RingClosesWhenFootprintsMeet)
{
    struct Case {
        const char* what;
        Vec2 end;  // end of the bottom wall, whose other end stays at (0,0)
        std::size_t rooms;
    };
    // The right wall's footprint starts at x = 3900. A bottom wall ending at 3500 stops short of
    // it and the inside stays open, which gives no room and no message. One ending at 3995 reaches
    // into it, so the ring closes although the axes do not meet, and the contour is the same as
    // for exact ends.
    for (const Case& c : {Case{"gap between footprints", {3500, 0}, 0},
                          Case{"ends 5 mm apart, footprints overlap", {3995, 0}, 1}}) {
        FloorPlan plan = planRoomsRingPlan();
        plan.walls[0].points[1] = c.end;
        const PlanRooms r = roomsFromPlan(plan);
        EXPECT_EQ(r.rooms.size(), c.rooms) << c.what;
        EXPECT_TRUE(r.messages.empty()) << c.what;
        if (c.rooms == 1) expectPolygon(r.rooms[0].contour, {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}});
    }
}

// Two rooms either side of a wall leaning 300 mm, drawn in two parts in line, the lower part made
// thicker or justified to one face: the parts meet in a step, and each room ends at it. The square
// ends of the two parts lie on one slanting line, each rounded on its own, and left a sliver between
// them that joined the rooms into one round the lower part, or gave a room a spike into the wall.
TEST(PlanRoomsRing, PartsOfALeaningWallMeetingInAStepKeepTheRoomsApart)
{
    struct Step {
        double thickness;
        Justify justify;
    };
    // The axis leans 300 mm over a rise of 2500. The vector up is its unit direction, so a cross
    // product with it is a plain distance from the axis in millimetres.
    const Vec2 foot{3000, 0}, top{3300, 2500};
    const Vec2 up = (top - foot) * (1.0 / qor::geom::distance(foot, top));
    for (const double share : {0.25, 0.5, 0.7925})
        for (const Step step : {Step{200, Justify::Center}, Step{100, Justify::Right}, Step{100, Justify::Left}}) {
            const std::string what = "split " + std::to_string(static_cast<int>(2500 * share)) + " mm up, lower part " +
                                     std::to_string(static_cast<int>(step.thickness)) + " mm thick, justified " +
                                     justifyName(step.justify);
            // The joint slides along the axis, for example to (3150, 1250) at a share of 0.5. The
            // shares give different roundings of the two square ends that meet there.
            const Vec2 joint = foot + (top - foot) * share;
            Wall lower = planRoomsWallOf("w1", {foot, joint}, step.thickness);
            lower.justify = step.justify;
            FloorPlan plan;
            // The left ring (w0, w1, w1b, w2, w3) and the right ring (v0, v1, v2) share the
            // leaning wall, so two rooms come out as long as its two parts leave no passage at the
            // step.
            plan.walls = {planRoomsWallOf("w0", {{0, 0}, foot}, 100), lower, planRoomsWallOf("w1b", {joint, top}, 100),
                          planRoomsWallOf("w2", {top, {0, 2500}}, 100), planRoomsWallOf("w3", {{0, 2500}, {0, 0}}, 100),
                          planRoomsWallOf("v0", {foot, {6000, 0}}, 100), planRoomsWallOf("v1", {{6000, 0}, {6000, 2500}}, 100),
                          planRoomsWallOf("v2", {{6000, 2500}, top}, 100)};
            const PlanRooms r = roomsFromPlan(plan);
            ASSERT_EQ(r.rooms.size(), 2u) << what;
            for (const auto& room : r.rooms) {
                const Polygon& c = room.contour;
                const bool left = qor::geom::contains(c, {1000, 1000});
                // Each probe point lies well inside one of the two rooms. A room holding both
                // means they have joined, and a room holding neither is wrong as well.
                EXPECT_NE(left, qor::geom::contains(c, {5000, 1000})) << what << ": one room on each side";
                for (std::size_t k = 0; k < c.size(); ++k) {
                    // Left of the wall's axis a point is further up it than its foot.
                    const double side = qor::geom::cross(up, c[k] - foot);
                    // The cross product is positive left of the axis. Zero has to pass, since a
                    // part justified to one side can have its face on the axis itself; the 1e-6 mm
                    // allows for rounding there.
                    EXPECT_TRUE(left ? side >= -1e-6 : side <= 1e-6)
                        << what << ": (" << c[k].x << ", " << c[k].y << ") past the wall's axis";
                    // Adding c.size() before taking 1 keeps the unsigned index from wrapping below
                    // zero at k = 0.
                    const Vec2 in = c[k] - c[(k + c.size() - 1) % c.size()], out = c[(k + 1) % c.size()] - c[k];
                    // The dot product over both lengths is the cosine of the turn, so a turn
                    // within about 2.6° of a full reversal fails. Two equal neighbouring points
                    // fail too, as both sides are then 0.
                    EXPECT_GT(qor::geom::dot(in, out), -0.999 * qor::geom::distance({}, in) * qor::geom::distance({}, out))
                        << what << ": the outline turns back at (" << c[k].x << ", " << c[k].y << ")";
                }
            }
        }
}

TEST(PlanRoomsRing, SquareWallEndMatchesNoFace)
{
    FloorPlan plan = planRoomsRingPlan();
    plan.walls.push_back(planRoomsWallOf("stub", {{2000, 0}, {2000, 1000}}));
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    const PlanRoom& room = r.rooms[0];
    // The stub is 200 mm thick, so the contour climbs its face at x = 1900, crosses its end at y =
    // 1000 and comes down at x = 2100. Those are edges 1, 2 and 3.
    expectPolygon(room.contour, {{100, 100}, {1900, 100}, {1900, 1000}, {2100, 1000}, {2100, 100}, {3900, 100},
                                 {3900, 2900}, {100, 2900}});
    // An edge without a source still takes its place in the parallel lists, with an empty source
    // and the fallback values of 100 mm and concrete rather than the stub's own 200 mm.
    EXPECT_EQ(room.wallSources[2], WallSource{});
    EXPECT_EQ(room.wallThickness[2], 100.0);
    EXPECT_EQ(room.wallMaterial[2], BaseMaterial::Concrete);
    EXPECT_EQ(room.wallSources[1].wall, "stub");
    EXPECT_EQ(room.wallSources[3].wall, "stub");
}

TEST(PlanRoomsRing, ArcWallEdgesShareTheArcText)
{
    FloorPlan plan = planRoomsRingPlan();
    // A bulge is the tangent of a quarter of the arc's sweep, and its height is bulge × chord / 2,
    // here 0.2 × 4000 / 2 = 400 mm. The wall runs right to left, so a positive bulge lies above
    // it, outside the ring.
    plan.walls[2].bulges = {0.2};  // the top wall bulges outwards
    plan.walls[2].material = BaseMaterial::Brick;
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    const PlanRoom& room = r.rooms[0];
    int arcEdges = 0;
    for (std::size_t i = 0; i < room.wallSources.size(); ++i) {
        if (room.wallSources[i].wall != "w3") continue;
        ++arcEdges;
        EXPECT_EQ(room.wallSources[i].arc, "w3:0");
        EXPECT_EQ(room.wallSources[i].side, 1);
        EXPECT_EQ(room.wallThickness[i], 200.0);
        EXPECT_EQ(room.wallMaterial[i], BaseMaterial::Brick);
    }
    EXPECT_GT(arcEdges, 4);
    // The three straight walls give one edge each, and the remaining edges are chords of the arc.
    EXPECT_EQ(arcEdges + 3, static_cast<int>(room.wallSources.size()));
    Room asRoom;
    asRoom.contour = room.contour;
    asRoom.wallSources = room.wallSources;
    // The shared arc text ties the chords into one run. The three straight edges add no runs of
    // their own.
    ASSERT_EQ(wallRuns(asRoom).size(), 1u);
}

TEST(PlanRoomsRing, EdgesOfAnArcSplitInTwoGoWithThePartTheyLieAlong)
{
    // The top wall bulges out 400 mm, split at the top of its arc into two arcs of the same circle:
    // every room edge there is a chord of that one circle, and goes with the part it runs along.
    FloorPlan plan = planRoomsRingPlan();
    // Half of the sweep 4·atan(0.2) is 2·atan(0.2), and the tangent of a quarter of that is about
    // 0.099, not 0.1. Halving the bulge itself would put the two parts on a different circle.
    const double half = std::tan(std::atan(0.2) / 2);
    for (const bool offMiddle : {false, true}) {
        const double x = offMiddle ? 2777 : 2000;
        // The circle through both ends and (2000, 3400): its centre at (2000, -1800), radius 5200.
        const double y = std::sqrt(5200.0 * 5200.0 - (x - 2000) * (x - 2000)) - 1800;
        // Both the points and the bulges are replaced in each pass, so nothing of the first split
        // is left in the second.
        Wall& top = plan.walls[2];
        top.points = {{4000, 3000}, {x, y}, {0, 3000}};
        // A chord of length c on radius 5200 spans the angle 2·asin(c / 2 / 5200). That gives the
        // sweep of the right part, and the left part takes the rest, so both stay on the one
        // circle.
        const double sweep = 4 * std::atan(0.2), right = 2 * std::asin(std::hypot(4000 - x, 3000 - y) / 2 / 5200);
        top.bulges = offMiddle ? std::vector<double>{std::tan(right / 4), std::tan((sweep - right) / 4)}
                               : std::vector<double>{half, half};
        const PlanRooms r = roomsFromPlan(plan);
        ASSERT_EQ(r.rooms.size(), 1u);
        const PlanRoom& room = r.rooms[0];
        const std::size_t n = room.contour.size();
        int edges[2] = {0, 0};
        for (std::size_t i = 0; i < n; ++i) {
            if (room.wallSources[i].wall != "w3") continue;
            const Vec2 middle = (room.contour[i] + room.contour[(i + 1) % n]) * 0.5;
            // The wall is drawn from x = 4000 down to 0, so part 0 is the one right of the split.
            const int part = middle.x > x ? 0 : 1;
            ++edges[part];
            EXPECT_EQ(room.wallSources[i].segment, part) << "split at x " << x << ", the edge from (" << room.contour[i].x
                                                          << ", " << room.contour[i].y << ")";
            EXPECT_EQ(room.wallSources[i].arc, part == 0 ? "w3:0" : "w3:1") << "split at x " << x;
        }
        EXPECT_GE(edges[0], 2);
        EXPECT_GE(edges[1], 2);
        Room asRoom;
        asRoom.contour = room.contour;
        asRoom.wallSources = room.wallSources;
        // The arc texts w3:0 and w3:1 differ, so the chords form two runs although they follow one
        // circle.
        EXPECT_EQ(wallRuns(asRoom).size(), 2u) << "split at x " << x;
    }
}

TEST(PlanRoomsSolids, FreeColumnBecomesHoleSolid)
{
    FloorPlan plan = planRoomsRingPlan();
    plan.height = 2800;
    Column column;
    column.id = "c1";
    column.polygon = {{1000, 1000}, {1400, 1000}, {1400, 1300}, {1000, 1300}};
    column.material = BaseMaterial::Brick;
    plan.columns = {column};
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    const PlanRoom& room = r.rooms[0];
    ASSERT_EQ(room.holes.size(), 1u);
    // Holes are wound with positive area, like the room contour itself, and room.area already has
    // them taken off.
    EXPECT_GT(qor::geom::signedArea(room.holes[0]), 0.0);
    EXPECT_NEAR(room.area, 3800.0 * 2800.0 - 400.0 * 300.0, 1.0);
    ASSERT_EQ(room.solids.size(), 1u);
    const Solid& s = room.solids[0];
    // The solid's id is "plan:" and the column's id. The column has no name, so the solid gets a
    // general one, and its height is the storey height set above.
    EXPECT_EQ(s.id, "plan:c1");
    EXPECT_EQ(s.name, "Колонна");
    EXPECT_EQ(s.kind, SolidKind::Box);
    EXPECT_EQ(s.height, 2800.0);
    EXPECT_EQ(s.elevation, 0.0);
    EXPECT_EQ(s.material, BaseMaterial::Brick);
    EXPECT_EQ(s.edgeJoint, EdgeJoint::Miter);
    EXPECT_NEAR(qor::geom::absArea(s.footprint), 400.0 * 300.0, 1e-3);
}

TEST(PlanRoomsSolids, ColumnAgainstWallGivesColumnSources)
{
    FloorPlan plan = planRoomsRingPlan();
    Column column;
    column.id = "c1";
    // The column reaches 50 mm into the right wall, whose face is at x = 3900. It therefore merges
    // with the wall and dents the contour instead of leaving a hole, which is also why no solid is
    // made.
    column.polygon = {{3600, 1000}, {3950, 1000}, {3950, 1400}, {3600, 1400}};
    column.material = BaseMaterial::Brick;
    plan.columns = {column};
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.walls.size(), 1u);
    ASSERT_EQ(r.rooms.size(), 1u);
    const PlanRoom& room = r.rooms[0];
    expectPolygon(room.contour, {{100, 100}, {3900, 100}, {3900, 1000}, {3600, 1000}, {3600, 1400}, {3900, 1400},
                                 {3900, 2900}, {100, 2900}});
    for (const int edge : {2, 3, 4}) {
        EXPECT_EQ(room.wallSources[edge].column, "c1") << edge;
        EXPECT_TRUE(room.wallSources[edge].wall.empty()) << edge;
        EXPECT_EQ(room.wallSources[edge].segment, -1) << edge;
        EXPECT_EQ(room.wallThickness[edge], 350.0) << edge;  // the narrower side of the column
        EXPECT_EQ(room.wallMaterial[edge], BaseMaterial::Brick) << edge;
    }
    EXPECT_EQ(room.wallSources[1].wall, "w2");
    EXPECT_TRUE(room.solids.empty());
}

TEST(PlanRoomsSolids, FreeStandingWallBecomesSolid)
{
    // The wall ends 900 mm short of the side walls' faces, so it stands free and becomes a hole
    // with a solid. An empty name is replaced by a general one, and a given name is kept.
    for (const std::string name : {"", "Перегородка"}) {
        FloorPlan plan = planRoomsRingPlan();
        plan.walls.push_back(planRoomsWallOf("w5", {{1000, 1500}, {3000, 1500}}, 100));
        plan.walls.back().name = name;
        plan.walls.back().material = BaseMaterial::Gypsum;
        const PlanRooms r = roomsFromPlan(plan);
        ASSERT_EQ(r.rooms.size(), 1u);
        ASSERT_EQ(r.rooms[0].solids.size(), 1u);
        const Solid& s = r.rooms[0].solids[0];
        EXPECT_EQ(s.id, "plan:w5");
        EXPECT_EQ(s.name, name.empty() ? "Стена" : name);
        EXPECT_EQ(s.material, BaseMaterial::Gypsum);
        EXPECT_EQ(s.height, 2700.0);
    }
}

TEST(PlanRoomsSolids, HoleOfNothingKnownIsAnIsland)
{
    const FloorPlan plan = planRoomsRingPlan();
    PlanRoomInputs in;
    in.plan = &plan;
    // The inputs are filled by hand here, and the index has to be built before holeSolid is
    // called. They hold a pointer to the plan, so the plan must outlive them.
    indexPlanRoomInputs(in);
    const Solid s = holeSolid(in, qor::geom::rect(1000, 1000, 200, 200), 3);
    // With no column or wall to name the hole after, the id is made from the number passed as the
    // last argument.
    EXPECT_EQ(s.id, "plan:island:3");
    EXPECT_TRUE(s.name.empty());
    EXPECT_EQ(s.material, BaseMaterial::Concrete);
    EXPECT_EQ(s.height, 2700.0);
}

TEST(PlanRoomsSolids, LowWallsBecomeScreens)
{
    FloorPlan plan = planRoomsRingPlan();
    plan.walls.push_back(planRoomsWallOf("low", {{0, 1500}, {4000, 1500}}, 100, 1200));
    plan.walls.back().material = BaseMaterial::Brick;
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);  // a low wall never splits a room
    ASSERT_EQ(r.lowWalls.size(), 1u);
    ASSERT_EQ(r.rooms[0].solids.size(), 1u);
    const Solid& s = r.rooms[0].solids[0];
    EXPECT_EQ(s.id, "plan:low");
    EXPECT_EQ(s.name, "Экран");
    EXPECT_EQ(s.height, 1200.0);
    EXPECT_EQ(s.material, BaseMaterial::Brick);
    // The screen is the low wall's footprint cut to the room: x from 0 to 4000 becomes 100 to
    // 3900, while y keeps 1500 ± 50.
    expectPolygon(s.footprint, {{100, 1450}, {3900, 1450}, {3900, 1550}, {100, 1550}});
}

TEST(PlanRoomsSolids, LowWallAcrossTwoRoomsKeepsItsIdInEach)
{
    FloorPlan plan = planRoomsRingPlan();
    plan.walls.push_back(planRoomsWallOf("mid", {{0, 1500}, {4000, 1500}}));
    plan.walls.push_back(planRoomsWallOf("low", {{2000, 0}, {2000, 3000}}, 100, 1200));
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 2u);
    for (const PlanRoom& room : r.rooms) {
        ASSERT_EQ(room.solids.size(), 1u);
        // Pieces are numbered within one room, so the first piece in either room has the plain id
        // without a number.
        EXPECT_EQ(room.solids[0].id, "plan:low");
    }
}

TEST(PlanRoomsSolids, ScreenPiecesAreNumberedAndTinyOnesDropped)
{
    // A column cuts the low wall into two pieces inside the room.
    FloorPlan plan = planRoomsRingPlan();
    plan.walls.push_back(planRoomsWallOf("low", {{0, 1500}, {4000, 1500}}, 100, 1200));
    Column column;
    column.id = "c1";
    // The column is 200 mm deep and covers the low wall's 100 mm thickness, leaving pieces from
    // 100 to 1900 and from 2100 to 3900. The first keeps the plain id and the second gets ":1".
    column.polygon = {{1900, 1400}, {2100, 1400}, {2100, 1600}, {1900, 1600}};
    plan.columns = {column};
    PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    EXPECT_NE(findSolid(r.rooms[0], "plan:c1"), nullptr);
    EXPECT_NE(findSolid(r.rooms[0], "plan:low"), nullptr);
    EXPECT_NE(findSolid(r.rooms[0], "plan:low:1"), nullptr);
    EXPECT_EQ(r.rooms[0].solids.size(), 3u);

    // A low wall poking 0.5 mm into the room leaves 50 mm² inside.
    plan = planRoomsRingPlan();
    plan.walls.push_back(planRoomsWallOf("low", {{2000, -500}, {2000, 100.5}}, 100, 1200));
    r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 1u);
    EXPECT_TRUE(r.rooms[0].solids.empty());
    // The low wall is still listed for the plan, although its piece in the room was too small to
    // keep.
    EXPECT_EQ(r.lowWalls.size(), 1u);
}

TEST(PlanRoomsMessages, OnlyLowWallsGiveNoRoomsAndNoOpeningMessages)
{
    FloorPlan plan = planRoomsRingPlan();
    for (Wall& w : plan.walls) w.height = 1200;
    PlanOpening door;
    door.id = "d1";
    door.wall = "w1";
    door.along = 2000;
    plan.openings = {door};
    const PlanRooms r = roomsFromPlan(plan);
    EXPECT_TRUE(r.walls.empty());
    EXPECT_TRUE(r.rooms.empty());
    EXPECT_FALSE(r.lowWalls.empty());
    // The door gets no message about missing every room, because the plan has no rooms at all.
    // With a room present, such an opening is reported.
    EXPECT_TRUE(r.messages.empty());
}

TEST(PlanRoomsMessages, BadColumnsAreReportedAndLeftOut)
{
    FloorPlan plan = planRoomsRingPlan();
    Column flat;
    flat.id = "c1";
    flat.polygon = {{1000, 1000}, {2000, 1000}};
    Column broken;
    broken.id = "c2";
    // Three points pass the count check that stops the first column, so this one is refused by
    // checkPlanColumn, whose text opens the message.
    broken.polygon = {{1000, 1000}, {2e9, 1000}, {1000, 1200}};
    plan.columns = {flat, broken};
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0], "Колонна 1: нужен контур из трёх и более точек");
    EXPECT_EQ(r.messages[1], checkPlanColumn(broken) + " — колонна пропущена");
    ASSERT_EQ(r.rooms.size(), 1u);
    EXPECT_TRUE(r.rooms[0].holes.empty());
}

TEST(PlanRoomsMessages, UnplacedOpeningsAreReported)
{
    FloorPlan plan = planRoomsRingPlan();
    plan.walls.push_back(planRoomsWallOf("low", {{500, 1500}, {3500, 1500}}, 100, 1200));
    PlanOpening window;
    window.id = "o1";
    window.kind = OpeningKind::Window;
    window.name = "Север";
    window.wall = "low";
    window.along = 1000;
    PlanOpening wide;
    wide.id = "o2";
    wide.wall = "w1";
    wide.along = 2000;
    wide.w = 2e9;
    PlanOpening taken;
    taken.id = "o3";
    taken.wall = "w1";
    taken.along = 2000;
    plan.openings = {window, wide, taken};
    const PlanRooms r = roomsFromPlan(plan);
    // The window is on a low wall, which gives the room no edge to place it on. The wide door is
    // refused earlier and gets just that one message, not a second one about missing the rooms.
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_EQ(r.messages[0], "Окно «Север» не попал ни в одно помещение — проверьте стену и положение");
    EXPECT_EQ(r.messages[1], checkPlanOpening(wide) + " — проём пропущен");
    ASSERT_EQ(r.rooms.size(), 1u);
    ASSERT_EQ(r.rooms[0].openings.size(), 1u);
    // The refused door does not hold its place: the valid one at the same position on w1 is still
    // placed.
    EXPECT_EQ(r.rooms[0].openings[0].planOpening, "o3");
}

TEST(PlanRoomsContour, Simplify)
{
    struct Case {
        const char* what;
        Polygon in;
        Polygon out;
    };
    // Of two points 0.04 mm apart the first is kept. Heights 1e-7 apart count as a tie, so (0,
    // 1e-7) comes before the slightly lower (1000, 0). A point in line is dropped when the outline
    // goes straight on, but not when it turns back. Three points in line reduce to fewer than a
    // polygon needs, and the result is empty.
    const Case cases[] = {
        {"collinear points keep the ends", {{0, 0}, {500, 0}, {1000, 0}, {1000, 1000}, {0, 1000}},
         {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}},
        {"points 0.04 mm apart become one", {{0, 0}, {1000, 0}, {1000, 1000}, {1000.04, 1000}, {0, 1000}},
         {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}},
        {"rotated to the lowest point, smaller x on a tie", {{1000, 1000}, {0, 1000}, {0, 1e-7}, {1000, 0}},
         {{0, 1e-7}, {1000, 0}, {1000, 1000}, {0, 1000}}},
        {"a spike doubling back stays", {{0, 0}, {1000, 0}, {500, 0}, {500, 800}},
         {{0, 0}, {1000, 0}, {500, 0}, {500, 800}}},
        {"too few points", {{0, 0}, {1000, 0}, {2000, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tolerance is far below the usual 1e-3, which could not tell a height of 1e-7 from 0.
        expectPolygon(simplifyContour(c.in), c.out, 1e-9);
    }
}

TEST(PlanRoomsGrid, IndexedLookupsMatchFullScans)
{
    // A 4 × 4 grid of rooms with columns, an arc and doors: every edge source and every opening
    // must be what a scan of the whole plan gives.
    FloorPlan plan;
    for (int k = 0; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        plan.walls.push_back(planRoomsWallOf("h" + n, {{0, k * 3000.0}, {12000, k * 3000.0}}));
        plan.walls.push_back(planRoomsWallOf("v" + n, {{k * 3000.0, 0}, {k * 3000.0, 12000}}));
    }
    // Walls were added in the order h0, v0, h1, v1 and so on, so index 0 is the bottom wall. The
    // bow is 0.05 × 12000 / 2 = 300 mm high at the middle and touches the four bottom rooms.
    plan.walls[0].bulges = {-0.05};  // the bottom wall bows into the rooms
    Column column;
    column.id = "c1";
    // The column spans x from 2700 to 3000 and v1's left face is at 2900, so it sticks 200 mm into
    // one room and gives that contour edges with a column source.
    column.polygon = qor::geom::rect(2700, 4000, 300, 300);
    plan.columns = {column};
    for (int k = 0; k < 4; ++k) {
        PlanOpening door;
        door.id = "d" + std::to_string(k);
        door.wall = "h2";
        door.along = 1500 + 3000 * k;
        door.swingRight = k % 2 == 0;
        plan.openings.push_back(door);
    }
    const PlanRooms r = roomsFromPlan(plan);
    ASSERT_EQ(r.rooms.size(), 16u);
    const std::vector<PlanSegment> pieces = planWallsToSegments(plan, true, nullptr);
    int doors = 0;
    int arcEdges = 0;
    for (const PlanRoom& room : r.rooms) {
        const std::size_t n = room.contour.size();
        for (std::size_t i = 0; i < n; ++i) {
            arcEdges += room.wallSources[i].arc.empty() ? 0 : 1;
            // This gets the pieces of the whole plan for each edge, so a piece that roomsFromPlan
            // overlooked in its own search shows up as a different source or thickness.
            const EdgeSource s = matchEdgeSource(room.contour[i], room.contour[(i + 1) % n], pieces, plan);
            EXPECT_EQ(room.wallSources[i], s.source);
            EXPECT_EQ(room.wallThickness[i], s.thickness);
        }
        std::vector<Opening> expected;
        for (const PlanOpening& o : plan.openings)
            if (auto found = roomOpeningFromPlan(plan, o, room.contour, room.wallSources)) expected.push_back(*found);
        // The expected openings are gathered in plan order, so the room must list its own in that
        // order too.
        EXPECT_EQ(room.openings, expected);
        doors += static_cast<int>(room.openings.size());
    }
    // Each of the four doors in h2 opens into the room below and the room above, so it is counted
    // twice.
    EXPECT_EQ(doors, 8);
    EXPECT_GT(arcEdges, 4);
    EXPECT_TRUE(r.messages.empty());
}
