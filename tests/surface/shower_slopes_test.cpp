/*
 * Checks the planes that make up a sloped shower floor: their derived values, the height lookup
 * across several planes, the polygon helpers and the final measuring step. Heights follow h0 + gx
 * · x + gy · y in millimetres, and a plane has to be finished before its slope and frame are read.
 * The measuring tests fill the outline, drain top and planes first, since measureShowerGeometry
 * works out the top height, rise, screed volume and corner marks from them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "surface/shower_slopes.h"

using namespace qor::model;
using qor::geom::Polygon;
using qor::geom::Vec2;

namespace {

const Polygon kShowerSlopesSquare{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

SlopePlane plane(Polygon outline, double h0, double gx, double gy)
{
    SlopePlane p;
    // The outline is copied before it is moved into polygon, and finish comes last because it
    // derives the slope, downhill direction and frame from h0, gx and gy.
    p.outline = outline;
    p.polygon = std::move(outline);
    p.h0 = h0;
    p.gx = gx;
    p.gy = gy;
    p.finish();
    return p;
}

}  // namespace

TEST(ShowerSlopePlane, FinishFillsSlopeDownhillAndFrame)
{
    const SlopePlane p = plane({}, -7.5, 0.03, -0.04);
    // The gradient (0.03, -0.04) is 0.05 long, hence 5 %, and downhill is its negated unit vector.
    EXPECT_NEAR(p.slopePct, 5.0, 1e-12);
    EXPECT_NEAR(p.downhill.x, -0.6, 1e-12);
    EXPECT_NEAR(p.downhill.y, 0.8, 1e-12);
    EXPECT_EQ(p.frame.origin, (qor::geom::Vec3{0, 0, -7.5}));
    EXPECT_EQ(p.frame.axisU, (qor::geom::Vec3{1, 0, 0.03}));
    EXPECT_EQ(p.frame.axisV, (qor::geom::Vec3{0, 1, -0.04}));

    const SlopePlane flat = plane({}, 3, 0, 0);
    EXPECT_EQ(flat.slopePct, 0.0);
    EXPECT_EQ(flat.downhill, (Vec2{0, 0}));
}

TEST(ShowerSlopePlane, BoundaryIsTheOutlineElseThePolygon)
{
    SlopePlane p;
    p.polygon = {{0, 0}, {10, 0}, {0, 10}};
    EXPECT_EQ(p.boundary(), p.polygon);
    p.outline = kShowerSlopesSquare;
    EXPECT_EQ(p.boundary(), kShowerSlopesSquare);
}

// Outside its boundary a plane is extended, not clamped: at x = 1100 the second one, lowered to h0
// = -20 by then, gives -20 + 0.01 · 1100 = -9, while its edge would give -10.
TEST(ShowerSlopeHeight, NearestPlaneFirstOfEqualsElseTopHeight)
{
    ShowerGeometry g;
    g.topHeight = 42;
    EXPECT_EQ(slopeHeightAt(g, {5, 5}), 42.0);

    // Two halves of the square meeting on x = 500, falling to that seam from both sides.
    g.planes.push_back(plane({{0, 0}, {500, 0}, {500, 1000}, {0, 1000}}, 0, -0.01, 0));
    g.planes.push_back(plane({{500, 0}, {1000, 0}, {1000, 1000}, {500, 1000}}, -10, 0.01, 0));
    g.planes[1].index = 1;
    EXPECT_NEAR(slopeHeightAt(g, {100, 300}), -1.0, 1e-12);
    EXPECT_NEAR(slopeHeightAt(g, {900, 300}), -1.0, 1e-12);
    // On the seam the first plane wins, even where the second would give another height.
    g.planes[1].h0 = -20;
    EXPECT_NEAR(slopeHeightAt(g, {500, 300}), -5.0, 1e-12);
    // Outside every boundary the nearest one answers.
    EXPECT_NEAR(slopeHeightAt(g, {1100, 300}), -9.0, 1e-12);
}

TEST(ShowerSlopeGeometryHelpers, HalfPlaneChordAndCentroid)
{
    const Polygon left = halfPlane({0, 0}, {1, 0}, 1);
    EXPECT_GT(qor::geom::signedArea(left), 0.0);
    EXPECT_TRUE(qor::geom::contains(left, {0, 10}));
    EXPECT_FALSE(qor::geom::contains(left, {0, -10}));
    EXPECT_TRUE(qor::geom::contains(halfPlane({0, 0}, {1, 0}, -1), {0, -10}));

    Vec2 a;
    Vec2 b;
    ASSERT_TRUE(chordAlong(kShowerSlopesSquare, {100, 600}, {1, 0}, a, b));
    EXPECT_NEAR(a.x, 0.0, 1e-9);
    EXPECT_NEAR(b.x, 1000.0, 1e-9);
    EXPECT_NEAR(a.y, 600.0, 1e-9);
    EXPECT_FALSE(chordAlong(kShowerSlopesSquare, {0, 1500}, {1, 0}, a, b));
    EXPECT_FALSE(chordAlong({}, {0, 0}, {1, 0}, a, b));

    EXPECT_EQ(polygonCentroid({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), (Vec2{1, 1}));
    // Points on one line enclose no area to divide by, so this case needs a fallback; here it
    // yields the middle point.
    EXPECT_EQ(polygonCentroid({{0, 0}, {1, 0}, {2, 0}}), (Vec2{1, 0}));
    EXPECT_EQ(polygonCentroid({}), (Vec2{0, 0}));
}

TEST(ShowerSlopeMeasure, FlatFloorAtTheDrainTopHasNoScreedAndNoRise)
{
    ShowerGeometry g;
    g.outline = kShowerSlopesSquare;
    g.drainTop = -10;
    HeightMark drainMark;
    drainMark.label = "верх трапа";
    g.marks.push_back(drainMark);
    g.planes.push_back(plane(kShowerSlopesSquare, -10, 0, 0));
    // Corner marks are appended to the marks already present, so the drain mark has to be added
    // beforehand to stay first.
    measureShowerGeometry(g);
    EXPECT_EQ(g.screedVolume, 0.0);
    EXPECT_EQ(g.rise, 0.0);
    EXPECT_EQ(g.topHeight, -10.0);
    // The drain-top mark stays first; the corners follow in outline order.
    ASSERT_EQ(g.marks.size(), 5u);
    EXPECT_EQ(g.marks[0].label, "верх трапа");
    for (std::size_t i = 0; i < kShowerSlopesSquare.size(); ++i) {
        EXPECT_EQ(g.marks[i + 1].at, kShowerSlopesSquare[i]);
        EXPECT_EQ(g.marks[i + 1].label, "угол зоны");
    }
}

TEST(ShowerSlopeMeasure, CornersBelowTheDrainTopKeepTopAtTheDrain)
{
    ShowerGeometry g;
    g.outline = kShowerSlopesSquare;
    g.drainTop = 0;
    g.planes.push_back(plane(kShowerSlopesSquare, -5, 0, 0));
    measureShowerGeometry(g);
    // The top height is the larger of the drain top and the corner heights, 0 against -5, so the
    // rise does not turn negative.
    EXPECT_EQ(g.topHeight, 0.0);
    EXPECT_EQ(g.rise, 0.0);
    EXPECT_EQ(g.screedVolume, 0.0);
}

TEST(ShowerSlopeMeasure, CountsScreedOnlyUphillOfTheLevelLine)
{
    // One plane over the square rising along y, at the drain top on y = 400: the strip below it
    // adds nothing, the 600 mm above it rises to 9 mm, 0.6 m² × 4.5 mm = 2.7 litres.
    ShowerGeometry g;
    g.outline = kShowerSlopesSquare;
    g.drainTop = 0;
    g.planes.push_back(plane(kShowerSlopesSquare, -6, 0, 0.015));
    measureShowerGeometry(g);
    // Subtracting the strip below the drain top would give a mean height of 1.5 mm over 1 m², only
    // 1.5 litres, so that strip has to be left out of the sum.
    EXPECT_NEAR(g.screedVolume, 2.7, 1e-9);
    EXPECT_NEAR(g.topHeight, 9.0, 1e-9);
    EXPECT_NEAR(g.rise, 9.0, 1e-9);
}
