/*
 * Checks the text shown for a wall under the cursor and the choice of the segment it describes.
 * The label gives the length of the nearest segment, the thickness and the height, and for a wall
 * of several segments also the segment's number and the total length.
 */
#include <gtest/gtest.h>

#include "desktop/interact/wall_pick_label.h"
#include "model/floor_plan.h"

namespace qor::desktop {
namespace {

model::Wall wallThrough(std::vector<geom::Vec2> points, double height = 0.0)
{
    model::Wall wall;
    wall.id = "w";
    wall.points = std::move(points);
    wall.thickness = 200;
    wall.height = height;
    return wall;
}

// Lets expected labels show the thin space between thousands as an underscore. Going byte by byte
// is fine for the Cyrillic text, since no byte of a multi-byte UTF-8 character equals an
// underscore.
std::string thin(const char* text)
{
    std::string out;
    for (const char* c = text; *c; ++c) out += *c == '_' ? std::string("\u2009") : std::string(1, *c);
    return out;
}

TEST(WallPickLabel, StraightWallShowsLengthThicknessAndHeight)
{
    // A wall height of 0 means the default passed in, here 2700.
    EXPECT_EQ(wallPickLabel(wallThrough({{0, 0}, {3450, 0}}), {1000, 50}, 2700),
              thin("Стена 3_450 мм · толщина 200 · высота 2_700"));
    EXPECT_EQ(wallPickLabel(wallThrough({{0, 0}, {3450, 0}}, 3000), {1000, 50}, 2700),
              thin("Стена 3_450 мм · толщина 200 · высота 3_000"));
    EXPECT_EQ(wallPickLabel(wallThrough({{0, 0}}), {0, 0}, 2700), "Стена");
    EXPECT_EQ(nearestWallSegment(wallThrough({}), {0, 0}), -1);
}

TEST(WallPickLabel, PolylineWallNamesTheSegmentUnderTheCursor)
{
    const model::Wall wall = wallThrough({{0, 0}, {1200, 0}, {1200, 800}, {3200, 800}});
    EXPECT_EQ(wallPickLabel(wall, {1210, 400}, 2700),
              thin("Стена 800 мм · толщина 200 · высота 2_700 · участок 2 из 3, всего 4_000"));
    // Equally near the first two segments: the first.
    EXPECT_EQ(nearestWallSegment(wall, {1100, 100}), 0);
    EXPECT_EQ(nearestWallSegment(wall, {3000, 900}), 2);
}

TEST(WallPickLabel, ArcSegmentMeasuresAlongTheArc)
{
    model::Wall wall = wallThrough({{0, 0}, {2000, 0}});
    wall.bulges = {1.0};  // a half circle of radius 1000
    // Half of the circle: π × 1000 = 3141.6, shown as 3142.
    EXPECT_EQ(wallPickLabel(wall, {1000, -1000}, 2700), thin("Стена 3_142 мм · толщина 200 · высота 2_700"));
}

}  // namespace
}  // namespace qor::desktop
