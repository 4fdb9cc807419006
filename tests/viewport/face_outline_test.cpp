/*
 * Follows outlines on a room surface from the face's own millimetres to scene metres and on to
 * screen pixels. faceToScene places u,v points with an origin, two axes and a plan offset;
 * surfaceOutline feeds it a face's rings or a chosen region; projectPolyline then clips a scene
 * ring near the eye and projects it. The expected values are worked out by hand from a small wall
 * and a simple front camera.
 */
#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "model/project.h"
#include "surface/surface.h"
#include "vec3_expect.h"
#include "viewport/face_outline.h"

using namespace qor;
using namespace qor::viewport;
using qor::testing::expectNear;

namespace {

// The wall along plan y = 0 seen from inside: u along +x, v up.
model::Surface wallFace()
{
    model::Surface face;
    face.key = "wall:0";
    face.origin = {500, 0, 0};
    face.axisU = {1, 0, 0};
    face.axisV = {0, 0, 1};
    face.outline = geom::rect(0, 0, 3000, 2700);
    face.holes = {geom::rect(100, 0, 800, 2000), geom::rect(1500, 900, 600, 600)};
    return face;
}

model::Project oneRoom()
{
    model::Room room;
    room.contour = geom::rect(0, 0, 3000, 2000);
    model::Project project;
    project.rooms.push_back(room);
    return project;
}

// Looking along -z from (0, 0, 5).
OrbitCamera frontCamera()
{
    // Distance and target keep their defaults, which the expected pixels below depend on.
    OrbitCamera c;
    c.yaw = 0;
    c.pitch = 0;
    c.fov = 90;
    return c;
}

}  // namespace

TEST(FaceOutline, FaceFrameToScene)
{
    // The first point is 500, 200 + 300, 100 + 400 in plan; the offset makes it 1500, 2500, 500,
    // and the scene takes x, height and minus plan y in metres: 1.5, 0.5, -2.5.
    const std::vector<Vec3> points =
        faceToScene({500, 200, 100}, {0, 1, 0}, {0, 0, 1}, {1000, 2000}, {{300, 400}, {0, 0}});
    ASSERT_EQ(points.size(), 2u);
    expectNear(points[0], {1.5, 0.5, -2.5}, 1e-12);
    expectNear(points[1], {1.5, 0.1, -2.2}, 1e-12);
    EXPECT_TRUE(faceToScene({}, {1, 0, 0}, {0, 1, 0}, {}, {}).empty());
}

TEST(FaceOutline, OuterRingHolesOrARegion)
{
    const model::Project project = oneRoom();
    const model::Surface face = wallFace();
    const auto whole = surfaceOutline(project, 0, face, {});
    ASSERT_EQ(whole.size(), 3u);
    ASSERT_EQ(whole[0].size(), 4u);
    expectNear(whole[0][2], {3.5, 2.7, 0}, 1e-12);
    // The first hole's second corner is at u = 100 + 800, so with the origin at 500 it lands at x
    // = 1.4.
    expectNear(whole[1][1], {1.4, 0, 0}, 1e-12);
    expectNear(whole[2][0], {2.0, 0.9, 0}, 1e-12);
    // A region replaces both the outer ring and the holes, so one ring comes back.
    const auto region = surfaceOutline(project, 0, face, {{0, 0}, {200, 0}, {200, 200}});
    ASSERT_EQ(region.size(), 1u);
    ASSERT_EQ(region[0].size(), 3u);
    expectNear(region[0][2], {0.7, 0.2, 0}, 1e-12);
    EXPECT_TRUE(surfaceOutline(project, 1, face, {}).empty());
    EXPECT_TRUE(surfaceOutline(model::Project{}, 0, face, {}).empty());
}

TEST(FaceOutline, ProjectionClipsAtTheEye)
{
    const OrbitCamera c = frontCamera();
    const std::vector<Vec3> front{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const auto all = projectPolyline(c, front, 200, 100, 0.02);
    ASSERT_EQ(all.size(), 4u);
    // At 5 m with a 90 degree field of view and a 2:1 view, the corner lands at pixel 110, 60;
    // screen y grows downwards.
    EXPECT_NEAR(all[1].x, (1.0 / (2 * 5) + 1) * 100, 1e-12);
    EXPECT_NEAR(all[1].y, (1 + 1.0 / 5) * 50, 1e-12);
    const std::vector<Vec3> behind{{-1, 0, 6}, {1, 0, 6}, {1, 1, 7}, {-1, 1, 7}};
    EXPECT_TRUE(projectPolyline(c, behind, 200, 100, 0.02).empty());
    EXPECT_TRUE(projectPolyline(c, {}, 200, 100, 0.02).empty());
    EXPECT_TRUE(projectPolyline(c, front, 0, 100, 0.02).empty());
    EXPECT_TRUE(projectPolyline(c, front, 200, 0, 0.02).empty());

    // A floor square reaching behind the eye: its two front corners and two crossings at the plane.
    const std::vector<Vec3> floor{{-1, -1, 0}, {1, -1, 0}, {1, -1, 10}, {-1, -1, 10}};
    // With the eye at z = 5 and a near distance of 0.5, the cut runs along z = 4.5.
    const auto cut = projectPolyline(c, floor, 200, 100, 0.5);
    ASSERT_EQ(cut.size(), 4u);
    // The smaller near distance of 0.25 keeps this point, at depth 0.5, clear of the limit. It
    // projects to 200, 150, below the view: clipping is against the near plane and not the screen
    // edges.
    const ScreenPoint crossing = project(c, {1, -1, 4.5}, 200, 100, 0.25);
    EXPECT_NEAR(cut[2].x, crossing.x, 1e-9);
    EXPECT_NEAR(cut[2].y, crossing.y, 1e-9);
    EXPECT_LT(cut[3].x, 100);
    // A corner exactly on the plane is kept once, without a crossing of its own.
    const std::vector<Vec3> touching{{-1, -1, 0}, {1, -1, 0}, {0, -1, 4.5}, {0, -1, 8}};
    // Two front corners, the corner on the plane and the crossing of the closing edge make four.
    EXPECT_EQ(projectPolyline(c, touching, 200, 100, 0.5).size(), 4u);
}
