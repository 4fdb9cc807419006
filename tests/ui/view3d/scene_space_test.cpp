/*
 * Checks how plan millimetres become scene metres: plan x stays x, height becomes y, and plan y
 * becomes negative z. A room's plan offset is added before the conversion. Wall strips and room
 * prisms are then checked on a 3000 by 2000 room, where outlines append to one shared list, so
 * later size checks count earlier calls too.
 */
#include <gtest/gtest.h>

#include <QColor>

#include "geom/polygon.h"
#include "model/project.h"
#include "ui/view3d/scene_space.h"
#include "vec3_expect.h"

using namespace qor;
using namespace qor::desktop;
using qor::testing::expectNear;

TEST(SceneSpace, PlanPointsAndWallPoints)
{
    expectNear(scenePoint({1000, 2000}, {0, 0}, 2700), {1.0, 2.7, -2.0});
    expectNear(scenePoint({0, 0}, {500, -1000}, 0), {0.5, 0, 1.0});
    const model::WallFrame wall{{3000, 0}, {-1, 0}, {0, 1}, 3000, true};
    expectNear(wallPoint(wall, {}, 1000, 500), {2.0, 0.5, 0}, 1e-12);
    // Distances along the wall are clamped to its 3000 mm length: -50 gives the start at x 3.0,
    // 1e9 the end at x 0.
    expectNear(wallPoint(wall, {}, -50, 0), {3.0, 0, 0}, 1e-12);
    expectNear(wallPoint(wall, {}, 1e9, 0), {0, 0, 0}, 1e-12);
    // Behind the wall face by the depth, without clamping.
    expectNear(wallDepthPoint({3000, 0}, {-1, 0}, {0, 1}, {}, 4000, 100, 200), {-1.0, 0.1, 0.2}, 1e-12);
    const std::array<float, 3> rgb = colorTriple(QColor::fromRgbF(0.25f, 0.5f, 1.0f));
    // QColor stores 16-bit channels, so 0.25 and 0.5 come back slightly rounded, while 1.0 is
    // exact.
    EXPECT_NEAR(rgb[0], 0.25f, 1e-4);
    EXPECT_NEAR(rgb[1], 0.5f, 1e-4);
    EXPECT_EQ(rgb[2], 1.0f);
}

TEST(SceneSpace, WallStripsAndTheirBounds)
{
    model::Room room;
    room.contour = geom::rect(0, 0, 3000, 2000);
    std::vector<std::vector<Vec3>> outlines;
    // Wall 0 runs from contour point 1 (3000, 0) towards point 0; asked from -500 it starts at 0.
    wallStripOutline(room.contour, {}, 0, 0, 2700, -500, 1e9, outlines);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    expectNear(outlines[0][0], {3.0, 0, 0}, 1e-12);
    expectNear(outlines[0][1], {0, 0, 0}, 1e-12);
    expectNear(outlines[0][2], {0, 2.7, 0}, 1e-12);
    expectNear(outlines[0][3], {3.0, 2.7, 0}, 1e-12);
    // A clockwise contour is made counter-clockwise first: its wall 0 is the right side.
    const geom::Polygon clockwise{{0, 0}, {0, 2000}, {3000, 2000}, {3000, 0}};
    wallStripOutline(clockwise, {}, 0, 800, 2000, 100, 900, outlines);
    ASSERT_EQ(outlines.size(), 2u);
    // The wall starts at (3000, 2000) and runs towards y 0, so 100 mm along is plan y 1900, hence
    // z -1.9.
    expectNear(outlines[1][0], {3.0, 0.8, -1.9}, 1e-12);
    for (int bad : {-1, 4}) wallStripOutline(room.contour, {}, bad, 0, 2700, 0, 1e9, outlines);
    // Wall indexes outside the contour and this 0.5 mm wall append nothing.
    wallStripOutline({{0, 0}, {0.5, 0}, {0.5, 1000}, {0, 1000}}, {}, 0, 0, 2700, 0, 1e9, outlines);
    EXPECT_EQ(outlines.size(), 2u);

    Box3 box;
    wallStripBounds(room, {1000, 0}, box, 4, 0, 2700, 0, 1e9);
    EXPECT_FALSE(box.valid());
    wallStripBounds(room, {1000, 0}, box, 1, 500, 1500, 0, 1e9);
    // Wall 1 lies at plan x 3000; the 1000 offset puts the flat box at x 4.0.
    expectNear(box.min, {4.0, 0.5, -2.0}, 1e-12);
    expectNear(box.max, {4.0, 1.5, 0}, 1e-12);
}

TEST(SceneSpace, RoomPrisms)
{
    model::Project project;
    model::Room room;
    room.contour = geom::rect(0, 0, 3000, 2000);
    project.rooms = {room, room};
    const Box3 first = roomPrismBounds(project, 0, 0, 2700);
    expectNear(first.min, {0, 0, -2.0}, 1e-12);
    expectNear(first.max, {3.0, 2.7, 0}, 1e-12);
    // The second room lies after the first and the scene's 1000 mm gap.
    EXPECT_NEAR(roomPrismBounds(project, 1, 0, 2700).min.x, 4.0, 1e-12);
    EXPECT_FALSE(roomPrismBounds(project, 2, 0, 2700).valid());
    project.rooms[0].contour.clear();
    const Box3 empty = roomPrismBounds(project, 0, 0, 2700);
    // Without contour points the box keeps its inverted starting limits, min above max.
    EXPECT_EQ(empty.min.x, 1e300);
    EXPECT_EQ(empty.max.y, -1e300);
}
