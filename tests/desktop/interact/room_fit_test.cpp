#include <gtest/gtest.h>

#include "desktop/interact/room_fit.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"

namespace qor::desktop {
namespace {

using geom::Polygon;
using geom::Vec2;

model::Room room(Polygon contour)
{
    model::Room r;
    r.id = "r";
    r.contour = std::move(contour);
    return r;
}

const Polygon kSquare = {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}};
// An L: 0 … 3000 × 0 … 3000 without the top right quarter.
const Polygon kEll = {{0, 0}, {3000, 0}, {3000, 1500}, {1500, 1500}, {1500, 3000}, {0, 3000}};

void expectPolygon(const Polygon& got, const Polygon& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << i;
    }
}

TEST(RoomFit, SnapSpan)
{
    struct Case {
        double lo, hi, wantLo, wantHi;
    };
    const Case cases[] = {{40, 640, 0, 600},     {2360, 2960, 2400, 3000}, {-50, 550, 0, 550},
                          {10, 2980, 0, 3000},   {100, 700, 100, 700},     {2950, 3100, 2950, 3000},
                          {-50, 2980, 0, 3000}};
    for (const Case& c : cases) {
        double lo = c.lo, hi = c.hi;
        snapSpan(lo, hi, 0, 3000, 60);
        EXPECT_EQ(lo, c.wantLo) << c.lo << " … " << c.hi;
        EXPECT_EQ(hi, c.wantHi) << c.lo << " … " << c.hi;
    }
}

TEST(RoomFit, RectanglesSnapToTheNearestWall)
{
    const model::Room square = room(kSquare);
    // The left wall (30 mm away) wins over the bottom wall (40 mm): the points start at (0, 600).
    expectPolygon(fitRectToRoom(rectangleFromCorners({30, 40}, {630, 640}), square, 60),
                  {{0, 600}, {0, 0}, {600, 0}, {600, 600}});
    const Polygon far = rectangleFromCorners({100, 100}, {700, 700});
    EXPECT_EQ(fitRectToRoom(far, square, 60), far);
    // Crossing the right wall: clipped at the wall, not moved.
    const Polygon across = fitRectToRoom(rectangleFromCorners({2950, 100}, {3100, 700}), square, 60);
    const geom::Box b = geom::bounds(across);
    EXPECT_NEAR(b.minX, 2950, 1e-6);
    EXPECT_NEAR(b.maxX, 3000, 1e-6);
    EXPECT_NEAR(b.minY, 100, 1e-6);
    EXPECT_NEAR(b.maxY, 700, 1e-6);
    // Only 10 mm inside: refused by the wall fit, kept as the strip 2990 … 3000 by the box fit.
    const Polygon strip = rectangleFromCorners({2990, 1000}, {3010, 1600});
    EXPECT_FALSE(alignRectToWall(strip, kSquare, 60).has_value());
    const geom::Box s = geom::bounds(fitRectToRoom(strip, square, 60));
    EXPECT_NEAR(s.minX, 2990, 1e-6);
    EXPECT_NEAR(s.maxX, 3000, 1e-6);
    // Not four points, or no room: unchanged.
    const Polygon three = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(fitRectToRoom(three, square, 60), three);
    EXPECT_EQ(fitRectToRoom(far, room({}), 60), far);
}

TEST(RoomFit, SlantedWallTurnsTheRectangle)
{
    // A diamond room: the rectangle drawn near its lower right side comes back parallel to it.
    const Polygon diamond = {{0, -2000}, {2000, 0}, {0, 2000}, {-2000, 0}};
    const auto aligned = alignRectToWall(rectangleFromCorners({900, -900}, {1100, -700}), diamond, 200);
    ASSERT_TRUE(aligned.has_value());
    const Vec2 side = (*aligned)[1] - (*aligned)[0];
    EXPECT_NEAR(side.x, side.y, 1e-6);  // along the side (1, 1)
}

TEST(RoomFit, InnerCornerOfAnL)
{
    const model::Room ell = room(kEll);
    // Over the inner corner: the wall fit keeps the part below the inner side, clipped to it.
    const Polygon fitted = fitRectToRoom(rectangleFromCorners({1200, 1200}, {1800, 1800}), ell, 60);
    EXPECT_TRUE(insideOrOnContour(kEll, fitted));
    const geom::Box b = geom::bounds(fitted);
    EXPECT_NEAR(b.minX, 1500, 1e-6);
    EXPECT_NEAR(b.maxX, 1800, 1e-6);
    EXPECT_NEAR(b.minY, 1200, 1e-6);
    EXPECT_NEAR(b.maxY, 1500, 1e-6);
    // Too little inside for a wall fit: the candidate is clipped to the room, an L of 10 mm arms.
    const Polygon clipped = fitRectToRoom(rectangleFromCorners({1490, 1490}, {1800, 1800}), ell, 0);
    EXPECT_TRUE(insideOrOnContour(kEll, clipped));
    EXPECT_NEAR(geom::absArea(clipped), 10.0 * 310.0 + 300.0 * 10.0, 1.0);
    // A clip leaving under 100 mm² gives the drawn rectangle back.
    const Polygon corner = rectangleFromCorners({1499.9, 1499.9}, {1800, 1800});
    EXPECT_EQ(fitRectToRoom(corner, ell, 0), corner);
}

TEST(RoomFit, RoomPicksAndCorners)
{
    model::Project project;
    project.rooms.push_back(room(kSquare));
    project.rooms[0].id = "a";
    project.rooms.push_back(room({{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}));
    project.rooms[1].id = "b";
    project.rooms.push_back(room({{0, 0}, {5000, 0}}));
    project.rooms[2].id = "line";
    EXPECT_EQ(roomAt(project, {1500, 1500}, "b"), "b");
    EXPECT_EQ(roomAt(project, {500, 500}, "b"), "a");
    EXPECT_EQ(roomAt(project, {1500, 1500}, ""), "a");
    EXPECT_EQ(roomAt(project, {4000, 500}, "line"), "");
    EXPECT_EQ(rectangleFromCorners({5, 9}, {1, 2}), (Polygon{{1, 2}, {5, 2}, {5, 9}, {1, 9}}));
    EXPECT_TRUE(insideOrOnContour(kSquare, {{3000.4, 10}}));
    EXPECT_FALSE(insideOrOnContour(kSquare, {{3000.6, 10}}));
}

}  // namespace
}  // namespace qor::desktop
