/*
 * Checks the selection boxes of lights and objects, from plan millimetres to scene metres and then
 * to a pixel test. lightGizmo and objectGizmo place an item in its room and give eight corners, a
 * centre, a base and, for open strips, end handles; insideGizmo projects those corners and tells
 * whether a pixel falls within them. A missing room or asset gives a gizmo with valid unset. The
 * room is 3000 by 2000 and 2700 high, which the expected positions rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geom/polygon.h"
#include "geom/screen_projection.h"
#include "model/catalog.h"
#include "model/project.h"
#include "vec3_expect.h"
#include "viewport/gizmo.h"

using namespace qor;
using namespace qor::viewport;
using qor::testing::expectNear;

namespace {

model::Project bathProject()
{
    model::Room room;
    room.id = "bath";
    room.contour = geom::rect(0, 0, 3000, 2000);
    room.height = 2700;
    model::Project project;
    project.rooms.push_back(room);
    return project;
}

// With fromCeiling set, z is measured down from the ceiling, otherwise up from the floor.
model::Light lightAt(model::LightKind kind, double x, double y, double z, bool fromCeiling)
{
    model::Light light;
    light.id = "L";
    light.kind = kind;
    light.x = x;
    light.y = y;
    light.z = z;
    light.fromCeiling = fromCeiling;
    return light;
}

// Corners 0 to 3 are the bottom and 4 to 7 the top, in the same order round. The diagonal pairs
// checked here fix both rectangles of an unrotated box. The front has the larger z, because scene
// z is minus plan y.
void expectBox(const Gizmo& g, Vec3 lo, Vec3 hi)
{
    expectNear(g.corners[0], {lo.x, lo.y, hi.z}, 1e-12);
    expectNear(g.corners[2], {hi.x, lo.y, lo.z}, 1e-12);
    expectNear(g.corners[4], {lo.x, hi.y, hi.z}, 1e-12);
    expectNear(g.corners[6], {hi.x, hi.y, lo.z}, 1e-12);
    expectNear(g.centre, (lo + hi) * 0.5, 1e-12);
    expectNear(g.base, {(lo.x + hi.x) / 2, lo.y, (lo.z + hi.z) / 2}, 1e-12);
}

}  // namespace

TEST(LightGizmo, SpotCubesBySize)
{
    const model::Project project = bathProject();
    model::Light spot = lightAt(model::LightKind::Spot, 1000, 500, 0, true);
    for (double size : {0.0, 80.0, 200.0}) {
        spot.size = size;
        const Gizmo g = lightGizmo(project, 0, spot, 1000);
        ASSERT_TRUE(g.valid);
        // Small lamps get a cube of at least 80 mm so they can still be picked. Dividing by 2000
        // halves the size and turns it into metres: 200 gives 0.1.
        const double h = std::max(80.0, size) / 2000;
        expectBox(g, {1 - h, 2.7 - h, -0.5 - h}, {1 + h, 2.7 + h, -0.5 + h});
        EXPECT_TRUE(g.isLight);
        EXPECT_EQ(g.roomId, "bath");
        EXPECT_EQ(g.itemId, "L");
        EXPECT_EQ(g.ringRadius, 0.0);
        EXPECT_EQ(g.rotation, 0.0);
        EXPECT_TRUE(g.handles.empty());
        EXPECT_TRUE(g.label.empty());
    }
    EXPECT_FALSE(lightGizmo(project, 1, spot, 1000).valid);
}

TEST(LightGizmo, StripsAndTheirHandles)
{
    const model::Project project = bathProject();
    // A vertical strip 100 mm under a 2700 mm ceiling, 1000 long: 1600..2600 mm.
    model::Light vertical = lightAt(model::LightKind::Strip, 0, 1000, 100, true);
    vertical.vertical = true;
    vertical.length = 1000;
    const Gizmo v = lightGizmo(project, 0, vertical, 1000);
    // The box reaches 25 mm beyond the strip on each side, so 1.6..2.6 becomes 1.575..2.625.
    expectBox(v, {-0.025, 1.575, -1.025}, {0.025, 2.625, -0.975});
    ASSERT_EQ(v.handles.size(), 2u);
    // A vertical strip lists its upper end first, whereas a path lists its start first, so the end
    // has to be told by atStart and not by index.
    expectNear(v.handles[0].position, {0, 2.6, -1}, 1e-12);
    expectNear(v.handles[0].direction, {0, 1, 0});
    EXPECT_FALSE(v.handles[0].atStart);
    expectNear(v.handles[1].position, {0, 1.6, -1}, 1e-12);
    expectNear(v.handles[1].direction, {0, -1, 0});
    EXPECT_TRUE(v.handles[1].atStart);

    // A path strip 200 mm above the floor: the box of its points, handles pointing out of its ends.
    model::Light path = lightAt(model::LightKind::Strip, 0, 0, 200, false);
    path.path = {{100, 100}, {1100, 100}, {1100, 600}};
    const Gizmo p = lightGizmo(project, 0, path, 1000);
    expectBox(p, {0.075, 0.175, -0.625}, {1.125, 0.225, -0.075});
    ASSERT_EQ(p.handles.size(), 2u);
    EXPECT_TRUE(p.handles[0].atStart);
    expectNear(p.handles[0].position, {0.1, 0.2, -0.1}, 1e-12);
    // The start handle points against the first segment, and the other along the last one, which
    // runs towards larger plan y and so towards -z.
    expectNear(p.handles[0].direction, {-1, 0, 0}, 1e-12);
    EXPECT_FALSE(p.handles[1].atStart);
    expectNear(p.handles[1].direction, {0, 0, -1}, 1e-12);

    path.closed = true;
    // A closed path has no ends to drag.
    EXPECT_TRUE(lightGizmo(project, 0, path, 1000).handles.empty());
    path.closed = false;
    path.path.resize(1);
    // One point still makes a box but gives no direction for a handle; no points at all make no
    // gizmo.
    const Gizmo single = lightGizmo(project, 0, path, 1000);
    EXPECT_TRUE(single.valid);
    EXPECT_TRUE(single.handles.empty());
    path.path.clear();
    EXPECT_FALSE(lightGizmo(project, 0, path, 1000).valid);
}

TEST(ObjectGizmo, BoxRingAndMissingAssets)
{
    model::Project project = bathProject();
    project.rooms.push_back(project.rooms[0]);
    project.rooms[1].id = "second";
    model::Catalog catalog;
    model::Asset asset;
    asset.id = "cabinet";
    asset.size = {600, 800, 900};
    catalog.assets[asset.id] = asset;
    model::Object object;
    object.id = "o";
    object.asset = "cabinet";
    object.pos = {1000, 2000, 100};
    object.rot = 90;

    const Gizmo g = objectGizmo(project, 0, object, catalog, 1000);
    ASSERT_TRUE(g.valid);
    // The 600 by 800 footprint has a half diagonal of 0.5 m, so the ring passes outside its
    // corners.
    EXPECT_NEAR(g.ringRadius, 0.62, 1e-12);
    EXPECT_EQ(g.rotation, 90.0);
    EXPECT_FALSE(g.isLight);
    EXPECT_TRUE(g.handles.empty());
    EXPECT_EQ(g.itemId, "o");
    // Turned by 90°: the local front (-d) lies along +x of the plan, the width along y.
    expectNear(g.corners[0], {1.8, 0.1, -1.7}, 1e-12);
    expectNear(g.corners[1], {1.8, 0.1, -2.3}, 1e-12);
    expectNear(g.corners[2], {1.0, 0.1, -2.3}, 1e-12);
    expectNear(g.corners[7], {1.0, 1.0, -1.7}, 1e-12);
    // The object's position is the middle of its back edge, not its centre: 800 mm of depth runs
    // from x = 1.0 to 1.8, which puts the base at 1.4.
    expectNear(g.base, {1.4, 0.1, -2.0}, 1e-12);
    expectNear(g.centre, {1.4, 0.55, -2.0}, 1e-12);

    // The second room lies after the first and the gap given.
    const Gizmo second = objectGizmo(project, 1, object, catalog, 500);
    EXPECT_EQ(second.roomId, "second");
    // The first room's 3000 mm plus the 500 mm gap gives 3.5; the gap does not move an item in the
    // first room.
    EXPECT_NEAR(second.base.x - g.base.x, 3.5, 1e-12);

    EXPECT_FALSE(objectGizmo(project, 2, object, catalog, 1000).valid);
    object.asset = "gone";
    EXPECT_FALSE(objectGizmo(project, 0, object, catalog, 1000).valid);
}

TEST(InsideGizmo, ProjectedBoxWithItsEdges)
{
    // A local named project, as in the other tests, would hide the project function called below.
    const model::Project bath = bathProject();
    model::Light spot = lightAt(model::LightKind::Spot, 0, 0, 1000, false);
    spot.size = 400;
    const Gizmo g = lightGizmo(bath, 0, spot, 1000);  // a 0.4 m cube about (0, 1, 0)
    OrbitCamera camera;
    camera.target = {0, 1, 0};
    camera.yaw = 0;
    camera.pitch = 0;
    camera.distance = 3;
    const double w = 400, h = 300;
    EXPECT_TRUE(insideGizmo(camera, g, w, h, 200, 150));
    EXPECT_FALSE(insideGizmo(camera, g, w, h, 10, 10));
    // The front face is the silhouette: a pixel exactly on its left edge counts.
    const ScreenPoint corner = project(camera, g.corners[0], w, h, 0.02);
    EXPECT_TRUE(insideGizmo(camera, g, w, h, corner.x, 150));
    EXPECT_FALSE(insideGizmo(camera, g, w, h, corner.x - 0.01, 150));
    EXPECT_FALSE(insideGizmo(camera, Gizmo{}, w, h, 200, 150));
    // One corner behind the eye makes the whole box unusable, even under a visible part.
    camera.distance = 0.2;
    // The eye is now at z = 0.2, in the plane of the cube's front face, so those corners have no
    // depth to divide by.
    EXPECT_FALSE(insideGizmo(camera, g, w, h, 200, 150));
}
