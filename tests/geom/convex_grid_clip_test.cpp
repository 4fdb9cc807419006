// The grid cut of a convex tile gives what the polygon library gives, vertex for vertex, on faces
// laid at an angle with openings, and leaves touching contours to the library.
#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/convex_grid_clip.h"
#include "geom/polygon.h"
#include "regular_hexagon.h"
#include "shape_order.h"

using namespace qor::geom;

namespace {

using qor::geom::test::clockwise;
using qor::geom::test::fromLeast;
using qor::geom::test::normalised;

using qor::geom::test::hexagon;

// A wall with a door and a window turned to a random angle, as a face laid at an angle sees it, cut
// to rectangles and hexagons around the openings' corners.
TEST(GeomConvexGridClip, CutsAsThePolygonLibrary)
{
    std::mt19937 rng(5);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int fast = 0;
    int withHole = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const double angle = uniform(0, 90);
        const Vec2 shift{uniform(-500, 500), uniform(-500, 500)};
        const double door = uniform(150, 900);
        Shape face{rotated(rect(0, 0, 3000, 2700), angle, shift),
                   {clockwise(rotated(rect(1500, 900, 1200, 1200), angle, shift)),
                    clockwise(rotated(rect(door, 150, 500, 1900), angle, shift))}};
        const Vec2 corner = face.holes[trial % 2][trial % 4];
        const Vec2 at{corner.x + uniform(-250, 250), corner.y + uniform(-250, 250)};
        const Polygon tile = trial % 3 == 0 ? hexagon(at, uniform(40, 150), uniform(0, 60))
                                            : rotated(rect(0, 0, uniform(50, 600), uniform(50, 300)), uniform(0, 90), at);
        std::vector<Shape> parts;
        if (!clipConvexOnGrid(face, tile, parts)) continue;
        ++fast;
        const std::vector<Shape> library = clipTo(face, tile);
        withHole += library.size() == 1 && parts.size() == 1 && library[0].outer.size() != 4;
        ASSERT_EQ(normalised(parts), normalised(library)) << "trial " << trial;
    }
    EXPECT_GT(fast, 3000);
    EXPECT_GT(withHole, 1000);
}

TEST(GeomConvexGridClip, LeavesTouchesAndOddHolesToTheLibrary)
{
    std::vector<Shape> parts;
    const Polygon tile = rotated(rect(0, 0, 200, 100), 30, {900, 0});
    // A door standing on the outline's edge, inside the tile.
    const Shape door{rect(0, 0, 3000, 2700), {clockwise(rect(950, 0, 500, 2000))}};
    EXPECT_FALSE(clipConvexOnGrid(door, tile, parts));
    // A tile vertex on a hole's edge.
    const Shape onEdge{rect(-1000, -1000, 5000, 5000), {clockwise(rect(900, -500, 500, 500))}};
    EXPECT_FALSE(clipConvexOnGrid(onEdge, tile, parts));
    // Overlapping holes, which the non-zero rule fills where they overlap.
    const Shape overlap{rect(-1000, -1000, 5000, 5000),
                        {clockwise(rect(950, 20, 60, 60)), clockwise(rect(980, 40, 60, 60))}};
    EXPECT_FALSE(clipConvexOnGrid(overlap, tile, parts));
    // A hole that cuts the tile's part in two.
    const Shape band{rect(-1000, -1000, 5000, 5000), {clockwise(rect(930, -200, 20, 600))}};
    EXPECT_FALSE(clipConvexOnGrid(band, tile, parts));
    EXPECT_TRUE(parts.empty());
    // A hole wholly inside the tile stays a hole of the part.
    const Shape inner{rect(-1000, -1000, 5000, 5000), {clockwise(rotated(rect(0, 0, 20, 20), 30, {1000, 60}))}};
    ASSERT_TRUE(clipConvexOnGrid(inner, tile, parts));
    EXPECT_EQ(normalised(parts), normalised(clipTo(inner, tile)));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].holes.size(), 1u);
}

}  // namespace
