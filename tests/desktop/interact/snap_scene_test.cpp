/*
 * Checks what the snap scenes contain for each view: a whole floor plan, a single room, and a wall
 * elevation. The builders turn walls, rooms, openings and lights into segments and typed points,
 * leaving out the item whose id is passed as excluded. The tests count those entries, so a change
 * to the shared room fixture or to the order in which lines are added shows up here. One test also
 * feeds its scene to resolveSnap() to confirm that a room corner can be caught in two ways.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "desktop/interact/snap_scene.h"
#include "desktop/interact/snap_tracking.h"
#include "fixtures/reference_bathroom.h"
#include "model/catalog.h"
#include "model/project.h"
#include "desktop/plan_room_fixture.h"

namespace qor::desktop {
namespace {

using geom::Vec2;

std::size_t countKind(const SnapScene& scene, SnapKind kind)
{
    return static_cast<std::size_t>(
        std::count_if(scene.points.begin(), scene.points.end(), [&](const SnapPoint& p) { return p.kind == kind; }));
}

// Compares the kind as well as the place, since a point of another kind may lie at the same spot.
bool hasPoint(const SnapScene& scene, Vec2 at, SnapKind kind, double tolerance = 1e-9)
{
    return std::any_of(scene.points.begin(), scene.points.end(), [&](const SnapPoint& p) {
        return p.kind == kind && geom::distance(p.point, at) <= tolerance;
    });
}

model::Project snapScenePlanProject()
{
    model::Project project;
    model::Wall left = fixtures::bathroom::planWall("a", {{0, 0}, {3000, 0}});
    // Puts the wall body on one side of its axis, which decides how many face lines are expected
    // below.
    left.justify = model::Justify::Left;
    project.floorPlan.walls.push_back(left);
    project.floorPlan.walls.push_back(fixtures::bathroom::planWall("b", {{3000, 0}, {3000, 3000}}));
    model::PlanOpening door;
    door.wall = "a";
    // Measured to the centre of the opening. Half of the 800 width reaches past the wall's start,
    // so the clamping of ends is exercised.
    door.along = 300;
    door.w = 800;
    project.floorPlan.openings.push_back(door);
    model::Room derived = test::planTestRoom();
    // One source per wall marks the room as derived from the plan. The free room gets none and is
    // therefore left out of the plan scene.
    derived.wallSources.resize(4);
    project.rooms.push_back(derived);
    model::Room free = model::rectRoom("F", 1000, 1000, 2700);
    free.id = "free";
    project.rooms.push_back(free);
    return project;
}

TEST(SnapScene, PolygonEdges)
{
    SnapScene scene;
    // A single point has no edge, even when closing is asked for.
    addPolygonEdges(scene, {{0, 0}}, true, true);
    EXPECT_TRUE(scene.segments.empty());
    // The second and third points are 5e-7 apart, so of the three edges of this open outline two
    // remain.
    addPolygonEdges(scene, {{0, 0}, {1000, 0}, {1000, 0.0000005}, {0, 1000}}, false, true);
    ASSERT_EQ(scene.segments.size(), 2u);  // the short edge is skipped, no closing edge
    EXPECT_TRUE(scene.segments[0].endpoints);
    EXPECT_TRUE(scene.segments[0].midpoint);
    addPolygonEdges(scene, {{0, 0}, {1000, 0}, {0, 1000}}, true, false);
    // Two from before plus three, this time with the closing edge.
    EXPECT_EQ(scene.segments.size(), 5u);
    EXPECT_FALSE(scene.segments.back().endpoints);
}

TEST(SnapScene, RoomSidesCornersAndOpenings)
{
    model::Room room = test::planTestRoom();
    // The id prefix "plan:" marks a solid that comes from the plan.
    room.solids.push_back(fixtures::bathroom::box("plan:col", {{900, 900}, {1000, 900}, {1000, 1000}, {900, 1000}}, 2700));
    SnapScene scene;
    // The last argument excludes the solid "b", as when an item must not snap to itself.
    addRoomToScene(scene, room, true, "b");
    // Four sides without ends, four outer edges, the shower zone; the excluded and the plan block left out.
    ASSERT_EQ(scene.segments.size(), 12u);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(scene.segments[static_cast<std::size_t>(i)].endpoints);
    EXPECT_NEAR(geom::distance(scene.segments[4].a, {-100, -100}), 0, 1e-9);
    EXPECT_EQ(countKind(scene, SnapKind::RoomCorner), 4u);
    // The door on the bottom wall, 300 from its left end seen from inside, which is the corner (2000, 0).
    EXPECT_TRUE(hasPoint(scene, {1300, 0}, SnapKind::OpeningCentre));
    EXPECT_TRUE(hasPoint(scene, {1700, 0}, SnapKind::Endpoint));
    EXPECT_TRUE(hasPoint(scene, {900, 0}, SnapKind::Endpoint));
    // A corner is a room corner; without that kind it is still found as the sides' crossing.
    SnapSettings settings;
    SnapResult r = resolveSnap(scene, {{1997, 2998}, std::nullopt, {}, std::nullopt, 10, std::nullopt}, settings);
    EXPECT_EQ(r.type, 8);
    // Clears one bit and keeps every other kind.
    settings.kinds &= ~static_cast<std::uint32_t>(SnapKind::RoomCorner);
    r = resolveSnap(scene, {{1997, 2998}, std::nullopt, {}, std::nullopt, 10, std::nullopt}, settings);
    EXPECT_EQ(r.type, 4);
    EXPECT_EQ(r.point, (Vec2{2000, 3000}));
}

TEST(SnapScene, PlanWallsFacesAndOpenings)
{
    const model::Project project = snapScenePlanProject();
    const SnapScene scene = planSnapScene(project, true, "", "", "");
    // Wall a, justified left: its axis and only the right face line, at the full thickness.
    ASSERT_GE(scene.segments.size(), 5u);
    EXPECT_TRUE(scene.segments[0].endpoints);
    // The other face coincides with the axis and is not added a second time, so wall b starts at
    // segment 2.
    EXPECT_EQ(scene.segments[1].a, (Vec2{0, -100}));
    EXPECT_FALSE(scene.segments[1].endpoints);
    // Wall b, centred: faces 50 mm either side.
    EXPECT_EQ(scene.segments[3].a, (Vec2{2950, 0}));
    EXPECT_EQ(scene.segments[4].a, (Vec2{3050, 0}));
    // The plan door: centre at 300, ends at 0 (clamped) and 700.
    EXPECT_TRUE(hasPoint(scene, {300, 0}, SnapKind::OpeningCentre));
    EXPECT_TRUE(hasPoint(scene, {0, 0}, SnapKind::Endpoint));
    EXPECT_TRUE(hasPoint(scene, {700, 0}, SnapKind::Endpoint));
    // The derived room is in without its own openings; the free room is not.
    EXPECT_EQ(countKind(scene, SnapKind::OpeningCentre), 1u);
    EXPECT_EQ(countKind(scene, SnapKind::RoomCorner), 4u);
    // Excluding wall a drops its lines and its opening.
    const SnapScene without = planSnapScene(project, true, "", "a", "");
    EXPECT_EQ(countKind(without, SnapKind::OpeningCentre), 0u);
    // The two are wall a's axis and its single face line. The room's sides stay, although its
    // bottom side runs along that wall.
    EXPECT_EQ(without.segments.size(), scene.segments.size() - 2);
}

TEST(SnapScene, ArcWallsInPieces)
{
    struct Case {
        double sweep;
        std::size_t pieces;
    };
    for (const Case c : {Case{20, 4}, Case{100, 14}}) {
        model::Project project;
        project.floorPlan.walls.push_back(
            fixtures::bathroom::planWall("arc", {{0, 0}, {2000, 0}}, std::tan(c.sweep * geom::kDegree / 4)));
        const SnapScene scene = planSnapScene(project, true, "", "", "");
        ASSERT_EQ(scene.segments.size(), c.pieces) << c.sweep;
        // The joints between pieces are no real ends, so the pieces carry no end or middle snaps.
        // The arc's two ends and its middle are added as points instead.
        for (const SnapSegment& s : scene.segments) EXPECT_FALSE(s.endpoints || s.midpoint);
        EXPECT_EQ(countKind(scene, SnapKind::Endpoint), 2u);
        EXPECT_EQ(countKind(scene, SnapKind::Midpoint), 1u);
        EXPECT_NEAR(geom::distance(scene.segments.front().a, {0, 0}), 0, 1e-9);
    }
}

TEST(SnapScene, SingleRoomMode)
{
    const model::Project project = snapScenePlanProject();
    const SnapScene scene = planSnapScene(project, false, project.rooms[0].id, "", "");
    // Here the room's own openings are included, unlike in the plan scene, where the same room
    // adds none.
    EXPECT_EQ(countKind(scene, SnapKind::OpeningCentre), 2u);  // the room's door and window
    // An unknown room id gives an empty scene, not an error.
    EXPECT_TRUE(planSnapScene(project, false, "missing", "", "").segments.empty());
}

TEST(SnapScene, ElevationLightsAndShift)
{
    const model::Room room = test::planTestRoom();
    EXPECT_TRUE(elevationSnapScene(ElevationGeometry{}, "").segments.empty());
    const ElevationGeometry right = elevationGeometryOf(room, 1);  // the niche's wall
    const std::size_t withNiche = elevationSnapScene(right, "").segments.size();
    // The excluded niche takes its four edges with it, and so does the box on the other wall.
    EXPECT_EQ(elevationSnapScene(right, "n").segments.size(), withNiche - 4);
    const ElevationGeometry left = elevationGeometryOf(room, 3);  // the box's wall
    EXPECT_EQ(elevationSnapScene(left, "b").segments.size(), elevationSnapScene(left, "").segments.size() - 4);
    const ElevationGeometry bottom = elevationGeometryOf(room, 0);  // the door: 300 … 1100, 0 … 2000
    const SnapScene doorScene = elevationSnapScene(bottom, "");
    // A door offers two centres: the middle of its width, (300 + 1100) / 2 = 700, at floor level,
    // and the middle of the whole opening at half of its height of 2000.
    EXPECT_TRUE(hasPoint(doorScene, {700, 0}, SnapKind::OpeningCentre, 1e-6));
    EXPECT_TRUE(hasPoint(doorScene, {700, 1000}, SnapKind::OpeningCentre, 1e-6));

    model::Room lit = room;
    lit.lights.resize(3);
    lit.lights[0].id = "l0";
    lit.lights[0].x = 500;
    lit.lights[1].id = "l1";
    lit.lights[2].id = "strip";
    lit.lights[2].kind = model::LightKind::Strip;
    SnapScene lights;
    // Of the three lights "l1" is excluded by id and the strip by its kind, which leaves only
    // "l0".
    addLightCentres(lights, lit, "l1");
    ASSERT_EQ(lights.points.size(), 1u);
    EXPECT_EQ(lights.points[0].kind, SnapKind::LightCentre);

    SnapScene strip;
    // Segments and points must move together, or snaps would part from the drawn lines; both are
    // checked against the unshifted source.
    appendShifted(strip, doorScene, {3000, 0});
    ASSERT_EQ(strip.segments.size(), doorScene.segments.size());
    EXPECT_EQ(strip.segments[0].a, (doorScene.segments[0].a + Vec2{3000, 0}));
    EXPECT_EQ(strip.points.back().point, (doorScene.points.back().point + Vec2{3000, 0}));
}

}  // namespace
}  // namespace qor::desktop
