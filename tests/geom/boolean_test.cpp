// Polygon booleans, offsets, narrow width and triangulation.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"

using namespace qor::geom;

namespace {

// Takes its argument by value, so the caller's polygon keeps its order. Tests use it both to hand
// in a clockwise outline and to write a hole already in clockwise order.
Polygon reversedPoly(Polygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

// Outer counter-clockwise, holes clockwise.
bool normalised(const Shape& s)
{
    // A zero area fails too, here and for holes, so a collapsed contour does not count as
    // normalised.
    if (signedArea(s.outer) <= 0) return false;
    for (const Polygon& h : s.holes)
        if (signedArea(h) >= 0) return false;
    return true;
}

Shape square(double x, double y, double size) { return {rect(x, y, size, size), {}}; }

// An L whose two arms are `arm` wide and `len` long.
Shape lShape(double arm, double len)
{
    // The area is arm * len + arm * (len - arm): for lShape(30, 100) that is 3000 + 2100 = 5100,
    // the figure the triangulation test expects.
    return {{{0, 0}, {len, 0}, {len, arm}, {arm, arm}, {arm, len}, {0, len}}, {}};
}

// Adds signed areas, so a clockwise triangle lowers the sum and shows up as a mismatch instead of
// being hidden by an absolute value.
double triangleSum(const std::vector<Triangle>& tris)
{
    double sum = 0;
    for (const Triangle& t : tris) sum += signedArea({t.a, t.b, t.c});
    return sum;
}

}  // namespace

TEST(GeomBridge, ScalesAndRoundsHalfAwayFromZero)
{
    // One unit becomes 10000 integer steps: 0.00005 scales to 0.5 and rounds to 1, its negative to
    // -1, and 1.23456 scales to 12345.6 and rounds to 12346.
    const ClipperLib::Path p = toPath({{0.00005, -0.00005}, {1.23456, -2.5}});
    EXPECT_EQ(p[0], (ClipperLib::IntPoint{1, -1}));
    EXPECT_EQ(p[1], (ClipperLib::IntPoint{12346, -25000}));
    EXPECT_EQ(fromPath(p), (Polygon{{0.0001, -0.0001}, {1.2346, -2.5}}));
    EXPECT_EQ(static_cast<int>(ClipType::Intersection), 1);
    EXPECT_EQ(static_cast<int>(ClipType::Union), 2);
    EXPECT_EQ(static_cast<int>(ClipType::Difference), 3);
}

TEST(GeomBridge, ShapePathsAreOrientedAndShortContoursDropped)
{
    ClipperLib::Paths paths;
    // Outline and first hole both come in the wrong direction and must be turned; the second hole
    // has two points and is dropped, which leaves two paths.
    appendShapePaths(paths, Shape{reversedPoly(rect(0, 0, 10, 10)), {rect(1, 1, 2, 2), {{5, 5}, {6, 6}}}});
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_GT(ClipperLib::Area(paths[0]), 0);
    EXPECT_LT(ClipperLib::Area(paths[1]), 0);
    // An outline of two points drops the whole shape, its valid hole included, so the count stays
    // at 2.
    appendShapePaths(paths, Shape{{{0, 0}, {1, 1}}, {rect(1, 1, 2, 2)}});
    EXPECT_EQ(paths.size(), 2u);
}

TEST(GeomBoolean, EmptyInputs)
{
    const std::vector<Shape> a{Shape{reversedPoly(rect(0, 0, 10, 10)), {}}};
    EXPECT_TRUE(intersect(a, {}).empty());
    // Subtracting nothing must still turn the clockwise outline, not hand the input back
    // untouched.
    const std::vector<Shape> copy = subtract(a, {});
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_TRUE(normalised(copy[0]));
    EXPECT_DOUBLE_EQ(area(copy), 100);
    EXPECT_TRUE(unite({}, {}).empty());
    // A zero distance still merges the overlapping squares: 100 + 100 - 25 = 175.
    const std::vector<Shape> merged = offset({square(0, 0, 10), square(5, 5, 10)}, 0);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_DOUBLE_EQ(area(merged), 175);
}

TEST(GeomBoolean, ShortContoursTakeNoPart)
{
    // The hole is a proper rectangle, so a non-empty result would mean it had been taken without
    // its outline.
    const Shape flat{{{0, 0}, {10, 10}}, {rect(1, 1, 2, 2)}};
    EXPECT_TRUE(unite({flat}, {}).empty());
    const std::vector<Shape> r = unite({Shape{rect(0, 0, 10, 10), {{{1, 1}, {5, 5}}}}}, {});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].holes.empty());
}

TEST(GeomBoolean, UniteSubtractIntersect)
{
    const std::vector<Shape> u = unite({square(0, 0, 10)}, {square(5, 5, 10)});
    ASSERT_EQ(u.size(), 1u);
    EXPECT_DOUBLE_EQ(area(u), 175);
    EXPECT_TRUE(normalised(u[0]));

    const std::vector<Shape> ring = subtract({square(0, 0, 10)}, {square(3, 3, 4)});
    ASSERT_EQ(ring.size(), 1u);
    ASSERT_EQ(ring[0].holes.size(), 1u);
    EXPECT_TRUE(normalised(ring[0]));
    EXPECT_DOUBLE_EQ(area(ring), 84);

    const std::vector<Shape> both = intersect({square(0, 0, 10)}, {square(5, 5, 10)});
    ASSERT_EQ(both.size(), 1u);
    EXPECT_DOUBLE_EQ(area(both), 25);
}

TEST(GeomBoolean, IslandInsideAHoleComesFirst)
{
    const Shape frame{rect(0, 0, 100, 100), {reversedPoly(rect(20, 20, 60, 60))}};
    // The island lies in the frame's hole without touching it, so two shapes come back. The checks
    // by index fix their order: the 20 by 20 island, area 400, precedes the frame around it.
    const std::vector<Shape> r = unite({frame}, {square(40, 40, 20)});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(area(r[0]), 400);
    EXPECT_TRUE(r[0].holes.empty());
    EXPECT_EQ(r[1].holes.size(), 1u);
    EXPECT_TRUE(normalised(r[0]) && normalised(r[1]));
}

TEST(GeomBoolean, ResultsAreQuantised)
{
    // The right edge is 0.00005 + 10.000049 = 10.000099, which rounds to 10.0001: the corner is
    // rounded, not the width.
    const std::vector<Shape> r = unite({Shape{rect(0.00005, 0.12344, 10.000049, 5), {}}}, {});
    ASSERT_EQ(r.size(), 1u);
    const Box b = bounds(r[0].outer);
    EXPECT_DOUBLE_EQ(b.minX, 0.0001);
    EXPECT_DOUBLE_EQ(b.minY, 0.1234);
    EXPECT_DOUBLE_EQ(b.maxX, 10.0001);
    for (const Vec2& v : r[0].outer) {
        // Exact equality is intended: each coordinate must be the very double that dividing a
        // whole number of steps by 10000 gives.
        EXPECT_EQ(std::llround(v.x * 10000) / 10000.0, v.x);
        EXPECT_EQ(std::llround(v.y * 10000) / 10000.0, v.y);
    }
}

TEST(GeomBoolean, ClipToAndOverlapArea)
{
    const Shape ring{rect(0, 0, 10, 10), {rect(4, 4, 2, 2)}};  // hole given counter-clockwise
    // The clip outline runs clockwise and covers x from 5 up, so it keeps 5 * 10 = 50 of the
    // square less the 1 by 2 half of the hole, 48.
    const std::vector<Shape> cut = clipTo(ring, reversedPoly(rect(5, -5, 10, 20)));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_DOUBLE_EQ(area(cut), 48);
    EXPECT_DOUBLE_EQ(overlapArea(ring, rect(5, -5, 10, 20)), 48);
    EXPECT_DOUBLE_EQ(overlapArea(ring, rect(20, 20, 5, 5)), 0);
}

TEST(GeomBoolean, UnreachableCoordinatesGiveEmptyResultsWithoutThrowing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Shape bad{{{0, 0}, {nan, 0}, {10, 10}}, {}};
    // The inner check also requires an empty result; the calls below only have to return without
    // throwing.
    EXPECT_NO_THROW(EXPECT_TRUE(unite({bad}, {}).empty()));
    EXPECT_NO_THROW(offset({bad}, 1));
    EXPECT_NO_THROW(narrowWidth(Shape{{{0, 0}, {1e300, 0}, {5, 5}, {0, 1e300}}, {}}, 50));
    // L-shaped and notched pieces with a corner out of reach: every shortcut of the width search
    // meets them and none throws or loops.
    for (const Vec2 far : {Vec2{nan, 40}, Vec2{1e300, 40}, Vec2{60, -1e300}}) {
        EXPECT_NO_THROW(narrowWidth(Shape{{{0, 0}, {300, 0}, {300, 40}, far, {60, 100}, {0, 100}}, {}}, 50));
        EXPECT_NO_THROW(narrowerThan(Shape{{{0, 0}, {300, 0}, {300, 40}, far, {60, 100}, {0, 100}}, {}}, 50));
    }
}

TEST(GeomOffset, GrowsAndShrinksMitred)
{
    const std::vector<Shape> grown = offset({square(0, 0, 10)}, 1);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_EQ(bounds(grown[0].outer), (Box{-1, -1, 11, 11}));
    // Mitred corners give the full 12 * 12 = 144; rounded ones would give about 143.1.
    EXPECT_DOUBLE_EQ(area(grown), 144);
    EXPECT_DOUBLE_EQ(area(offset({square(0, 0, 10)}, -1)), 64);
    // Shrinking by 6 passes the half width of 5, so nothing is left.
    EXPECT_TRUE(offset({square(0, 0, 10)}, -6).empty());

    const Shape ring{rect(0, 0, 10, 10), {reversedPoly(rect(3, 3, 4, 4))}};
    // Growing the material shrinks the hole from 4 by 4 to 2 by 2, hence the 4 taken from 144.
    const std::vector<Shape> r = offset({ring}, 1);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].holes.size(), 1u);
    EXPECT_DOUBLE_EQ(area(r), 144 - 4);
    EXPECT_TRUE(normalised(r[0]));
    // Two squares 1 apart merge when grown by 0.5 each.
    EXPECT_EQ(offset({square(0, 0, 10), square(11, 0, 10)}, 0.5).size(), 1u);
}

TEST(GeomOpenedArea, ShrinkThenRegrow)
{
    ClipperLib::Paths p;
    appendShapePaths(p, Shape{rect(0, 0, 100, 30), {}});
    // A strip 30 high survives a shrink of 10 and regrows to its full 3000; 15.5 exceeds its half
    // height of 15 and leaves nothing to regrow.
    EXPECT_NEAR(openedArea(p, 10, false), 3000, 1e-6);
    EXPECT_EQ(openedArea(p, 15.5, false), 0);
    ClipperLib::Paths l;
    appendShapePaths(l, lShape(30, 100));
    // The arms are 30 wide, so distances of 14 and 16 lie on either side of the half width, 15.
    EXPECT_NEAR(openedArea(l, 14, true), area(lShape(30, 100)), 1e-6);
    EXPECT_LT(openedArea(l, 16, true), 1);
}

TEST(GeomNarrowWidth, BoxConvexAndGeneralCases)
{
    EXPECT_EQ(narrowWidth(Shape{rect(0, 0, 100, 30), {}}, 50), 30);
    EXPECT_NEAR(narrowWidth(lShape(30, 100), 50), 30, 0.1);
    // The second argument limits the search: with no part narrower than 20, the answer is the side
    // of the bounding box, 100, not the arm width. The triangle below likewise gives 40, since its
    // width of about 23.4 is over 20.
    EXPECT_EQ(narrowWidth(lShape(30, 100), 20), 100);
    EXPECT_EQ(narrowWidth(Shape{}, 50), 0);
    // A right triangle with legs 40: its inscribed circle has radius 11.72.
    const Shape tri{{{0, 0}, {40, 0}, {0, 40}}, {}};
    EXPECT_NEAR(narrowWidth(tri, 50), 2 * 11.716, 0.05);
    EXPECT_EQ(narrowWidth(tri, 20), 40);
    // A frame 10 wide around a hole.
    const Shape frame{rect(0, 0, 100, 100), {reversedPoly(rect(10, 10, 80, 80))}};
    EXPECT_NEAR(narrowWidth(frame, 50), 10, 0.1);
}

TEST(GeomTriangulate, ConvexFanAndShapesWithHoles)
{
    EXPECT_TRUE(triangulate(Shape{{{0, 0}, {1, 1}}, {}}).empty());
    // Clockwise pentagon: fanned from the first vertex of its counter-clockwise form.
    const Polygon pentagon{{0, 0}, {10, 0}, {14, 8}, {5, 14}, {-4, 8}};
    const std::vector<Triangle> fan = triangulate(Shape{reversedPoly(pentagon), {}});
    // Expected vertices come from ccw() itself, so the test follows whichever start vertex that
    // function picks.
    const Polygon o = ccw(reversedPoly(pentagon));
    ASSERT_EQ(fan.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fan[i].a, o[0]);
        EXPECT_EQ(fan[i].b, o[i + 1]);
        EXPECT_EQ(fan[i].c, o[i + 2]);
    }

    const Shape ring{rect(0, 0, 10, 10), {rect(3, 3, 4, 4)}};
    const std::vector<Triangle> tris = triangulate(ring);
    // Eight vertices and one hole need at least 8 + 2 - 2 = 8 triangles; more are allowed, as the
    // exact split is not fixed.
    EXPECT_GE(tris.size(), 8u);
    EXPECT_NEAR(triangleSum(tris), 84, 1e-9);
    for (const Triangle& t : tris) {
        EXPECT_GT(signedArea({t.a, t.b, t.c}), 0);
        const Vec2 c{(t.a.x + t.b.x + t.c.x) / 3, (t.a.y + t.b.y + t.c.y) / 3};
        // A positive distance means inside the material, so a triangle centred in the hole fails
        // even if the areas add up.
        EXPECT_GT(signedDistance(ring, c), 0);
    }

    EXPECT_NEAR(triangleSum(triangulate(Shape{reversedPoly(lShape(30, 100).outer), {}})), 5100, 1e-9);
    // Overlapping holes are merged by the cleaning step.
    const Shape twoHoles{rect(0, 0, 100, 100), {rect(10, 10, 40, 40), rect(30, 30, 40, 40)}};
    // The holes cover 1600 each and share a 20 by 20 square, so 1600 + 1600 - 400 = 2800 is
    // removed once.
    EXPECT_NEAR(triangleSum(triangulate(twoHoles)), 10000 - 2800, 1e-9);
}
