// The fast path for faces of axis-parallel edges gives what the polygon library gives: tiles cut by
// cell arithmetic.
#include <algorithm>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "shape_order.h"
#include "geom/rectilinear_clip.h"

using namespace qor::geom;

namespace {

using qor::geom::test::clockwise;
using qor::geom::test::fromLeast;
using qor::geom::test::normalised;

// Random rectangular, L-shaped and slantwise cut faces with up to three rectangular holes, cut to
// random tiles on whole and half millimetres: the same parts, vertex for vertex up to where a
// contour starts, in the library's order.
TEST(GeomRectilinearClip, CutsAsThePolygonLibrary)
{
    std::mt19937 rng(7);
    const auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int fast = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const double w = uniform(500, 3000);
        const double h = uniform(500, 3000);
        Shape face{rect(0, 0, w, h), {}};
        const double a = uniform(1, static_cast<int>(w) - 1);
        const double b = uniform(1, static_cast<int>(h) - 1);
        if (uniform(0, 3) == 0) face.outer = {{0, 0}, {w, 0}, {w, b}, {a, b}, {a, h}, {0, h}};
        // A corner cut off slantwise, as the chords of an arc wall cut a floor.
        if (uniform(0, 3) == 0) face.outer = {{0, 0}, {w, 0}, {w, b}, {a, h}, {0, h}};
        for (int k = uniform(0, 3); k > 0; --k)
            face.holes.push_back(clockwise(rect(uniform(-100, 2500), uniform(-100, 2500), uniform(10, 800), uniform(10, 800))));
        const Polygon tile = rect(uniform(-200, 3000) + 0.5 * uniform(0, 1), uniform(-200, 3000), uniform(20, 700), uniform(20, 700));
        std::vector<Shape> parts;
        if (!clipRectilinearToBox(face, tile, parts)) continue;
        ++fast;
        ASSERT_EQ(normalised(parts), normalised(clipTo(face, tile))) << "trial " << trial;
    }
    EXPECT_GT(fast, 2000);
}

TEST(GeomRectilinearClip, LeavesCornerContactsAndOddFacesToTheLibrary)
{
    std::vector<Shape> parts;
    // Two holes leave cells that meet only at a corner.
    const Shape checker{rect(0, 0, 100, 100), {clockwise(rect(0, 0, 50, 50)), clockwise(rect(50, 50, 50, 50))}};
    EXPECT_FALSE(clipRectilinearToBox(checker, rect(0, 0, 100, 100), parts));
    // Overlapping holes.
    const Shape overlap{rect(0, 0, 100, 100), {clockwise(rect(10, 10, 50, 50)), clockwise(rect(30, 30, 50, 50))}};
    EXPECT_FALSE(clipRectilinearToBox(overlap, rect(0, 0, 100, 100), parts));
    EXPECT_TRUE(parts.empty());
    // Coordinates the grid cannot hold.
    EXPECT_FALSE(isAxisRectangle(rect(0, 0, std::numeric_limits<double>::quiet_NaN(), 1)));
    EXPECT_FALSE(clipRectilinearToBox(Shape{rect(0, 0, 1e300, 10), {}}, rect(0, 0, 60, 60), parts));
    // A slanted edge through the box.
    EXPECT_FALSE(clipRectilinearToBox(Shape{{{0, 0}, {100, 0}, {0, 100}}, {}}, rect(0, 0, 60, 60), parts));
    EXPECT_TRUE(isAxisRectangle(rect(1, 2, 3, 4)));
    EXPECT_FALSE(isAxisRectangle(rotated(rect(1, 2, 3, 4), 10, {})));
}

}  // namespace
