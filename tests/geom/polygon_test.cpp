// Geometry primitives and polygon operations.
#include <cmath>

#include <gtest/gtest.h>

#include "geom/polygon.h"

using namespace qor::geom;

namespace {

Polygon reversedPoly(Polygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

void expectNear(const Polygon& got, const Polygon& want, double tol = 1e-9)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, tol) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, tol) << "vertex " << i;
    }
}

bool allFinite(const Polygon& p)
{
    for (const Vec2& v : p)
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

// A triangle whose corner at the origin measures `deg` degrees.
Polygon wedge(double deg)
{
    const double a = deg * 3.141592653589793 / 180;
    return {{0, 0}, {100, 0}, {100 * std::cos(a), 100 * std::sin(a)}};
}

}  // namespace

TEST(GeomBounds, EmptyPolygonGivesTheEmptyBox)
{
    EXPECT_EQ(bounds({}), (Box{1e300, 1e300, -1e300, -1e300}));
    EXPECT_EQ(bounds({{3, -1}, {-2, 4}}), (Box{-2, -1, 3, 4}));
}

TEST(GeomArea, SignFollowsOrientation)
{
    const Polygon r = rect(0, 0, 10, 10);
    EXPECT_DOUBLE_EQ(signedArea(r), 100);
    EXPECT_DOUBLE_EQ(signedArea(reversedPoly(r)), -100);
    EXPECT_DOUBLE_EQ(absArea(reversedPoly(r)), 100);
    EXPECT_EQ(signedArea({}), 0);
    EXPECT_EQ(signedArea({{1, 1}, {5, 7}}), 0);
    EXPECT_EQ(ccw(r), r);
    EXPECT_EQ(ccw(reversedPoly(r)), r);
    EXPECT_LT(signedArea(rect(0, 0, -10, 10)), 0);  // rect does not normalise
}

TEST(GeomArea, ShapeSubtractsHolesWhateverTheirOrientation)
{
    const Shape s{rect(0, 0, 10, 10), {rect(1, 1, 2, 2), reversedPoly(rect(5, 5, 3, 3))}};
    EXPECT_DOUBLE_EQ(area(s), 100 - 4 - 9);
    EXPECT_DOUBLE_EQ(area(std::vector<Shape>{s, Shape{rect(0, 0, 1, 1), {}}}), 88);
}

TEST(GeomContains, BoundaryFollowsTheStrictComparisons)
{
    const Polygon r = rect(0, 0, 10, 10);
    for (Vec2 p : {Vec2{0, 5}, Vec2{5, 0}, Vec2{0, 0}, Vec2{5, 5}}) EXPECT_TRUE(contains(r, p)) << p.x << "," << p.y;
    for (Vec2 p : {Vec2{10, 5}, Vec2{5, 10}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}, Vec2{-1, 5}})
        EXPECT_FALSE(contains(r, p)) << p.x << "," << p.y;
    EXPECT_FALSE(contains({}, {0, 0}));
}

TEST(GeomRotated, TurnsAboutTheOriginThenMoves)
{
    const Polygon p = rotated(rect(-5, -5, 10, 10), 90, {100, 0});
    expectNear(p, {{105, -5}, {105, 5}, {95, 5}, {95, -5}});
}

TEST(GeomDistance, SegmentAndSignedShape)
{
    EXPECT_DOUBLE_EQ(segmentDistance({3, 4}, {0, 0}, {0, 0}), 5);
    EXPECT_DOUBLE_EQ(segmentDistance({5, 3}, {0, 0}, {10, 0}), 3);
    EXPECT_DOUBLE_EQ(segmentDistance({13, 4}, {0, 0}, {10, 0}), 5);
    const Shape s{rect(0, 0, 10, 10), {rect(4, 4, 2, 2)}};
    EXPECT_DOUBLE_EQ(signedDistance(s, {1, 5}), 1);
    EXPECT_DOUBLE_EQ(signedDistance(s, {5, 5}), -1);  // inside the hole
    EXPECT_DOUBLE_EQ(signedDistance(s, {-2, 5}), -2);
    EXPECT_EQ(signedDistance(Shape{}, {0, 0}), -1e300);
}

TEST(GeomLabelPoint, FindsTheMostClearPoint)
{
    double r = -1;
    EXPECT_EQ(labelPoint(Shape{{{3, 4}, {5, 6}}, {}}, &r), (Vec2{3, 4}));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(labelPoint(Shape{}, &r), (Vec2{0, 0}));
    EXPECT_EQ(labelPoint(Shape{rect(0, 0, 100, 50), {}}, &r), (Vec2{50, 25}));
    EXPECT_EQ(r, 25);
    // An L: the best point lies in the wide corner, clear of the edges.
    const Shape l{{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}}, {}};
    const Vec2 p = labelPoint(l, &r);
    EXPECT_GT(r, 9.9);
    EXPECT_NEAR(signedDistance(l, p), r, 1e-12);
    EXPECT_NO_THROW(labelPoint(l));
}

TEST(GeomConvexity, AllTurnsOneSign)
{
    EXPECT_TRUE(isConvex(rect(0, 0, 10, 10)));
    EXPECT_TRUE(isConvex(reversedPoly(rect(0, 0, 10, 10))));
    EXPECT_TRUE(isConvex({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}));  // collinear vertex ignored
    EXPECT_FALSE(isConvex({{0, 0}, {5, 0}, {10, 0}}));                    // all collinear
    EXPECT_FALSE(isConvex({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}));
    EXPECT_FALSE(isConvex({{0, 0}, {10, 0}}));
}

TEST(GeomBoxLike, AreaAgainstBoundingBox)
{
    EXPECT_TRUE(isBoxLike(rect(0, 0, 10, 10), 0));
    EXPECT_FALSE(isBoxLike({{0, 0}, {10, 0}, {10, 10}}, 1e-6));
    EXPECT_FALSE(isBoxLike({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, 1e-6));
    EXPECT_TRUE(isBoxLike({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}, 1));
    EXPECT_FALSE(isBoxLike(rect(0, 0, 0, 10), 1));
}

TEST(GeomSharpAngle, SpikesUnderThreeDegrees)
{
    EXPECT_TRUE(hasSharpAngle(Shape{wedge(2), {}}));
    EXPECT_FALSE(hasSharpAngle(Shape{wedge(4), {}}));
    EXPECT_TRUE(hasSharpAngle(Shape{rect(-500, -500, 1000, 1000), {wedge(2)}}));
    // A repeated vertex has a zero-length neighbour edge and is skipped.
    EXPECT_FALSE(hasSharpAngle(Shape{{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, {}}));
}

TEST(GeomClipConvex, KeepsThePartInside)
{
    const Polygon subject = rect(0, 0, 10, 10);
    EXPECT_EQ(clipConvex(subject, {}), subject);
    EXPECT_TRUE(clipConvex(subject, rect(20, 20, 5, 5)).empty());
    const Polygon cut = clipConvex(subject, reversedPoly(rect(5, -5, 10, 20)));  // clip made ccw
    EXPECT_DOUBLE_EQ(signedArea(cut), 50);
    EXPECT_EQ(bounds(cut), (Box{5, 0, 10, 10}));
    const Polygon cwCut = clipConvex(reversedPoly(subject), rect(5, -5, 10, 20));
    EXPECT_DOUBLE_EQ(signedArea(cwCut), -50);  // keeps the subject's orientation
}

TEST(GeomWithoutCollinear, DropsRepeatsStraightVerticesAndSpikes)
{
    // A U-shaped face clipped by a box that cuts off one prong: the convex clip leaves the bridge
    // along the box edge as a spike doubling back, which must go, with the straight-on vertices.
    const Polygon u{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 5}, {10, 5}, {10, 20}, {0, 20}};
    const Polygon clipped = clipConvex(u, rect(-5, -5, 20, 30));
    EXPECT_DOUBLE_EQ(absArea(clipped), 15 * 5 + 10 * 15);
    const Polygon clean = withoutCollinear(clipped);
    EXPECT_DOUBLE_EQ(absArea(clean), absArea(clipped));
    EXPECT_EQ(clean.size(), 6u);  // the L of the kept prong and its foot
    for (std::size_t k = 0; k < clean.size(); ++k) {
        const Vec2 in = clean[k] - clean[k == 0 ? clean.size() - 1 : k - 1];
        const Vec2 out = clean[(k + 1) % clean.size()] - clean[k];
        EXPECT_GT(std::abs(cross(in, out)), 1e-9) << k;
    }
    EXPECT_EQ(withoutCollinear({{0, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}}).size(), 4u);
    EXPECT_TRUE(withoutCollinear({{0, 0}, {10, 0}, {20, 0}}).empty());  // nothing of area is left
    // A run back along an edge whose far end is repeated but for the rounding of doubles, as the
    // convex clip leaves it on a face far from the origin: the run goes all the same.
    EXPECT_EQ(withoutCollinear({{0, 0}, {30, 0}, {30 + 1e-12, 1e-13}, {10, 0}, {10, 10}, {0, 10}}).size(), 4u);
}

TEST(GeomFitsInside, WholePieceTest)
{
    const Polygon outline = rect(0, 0, 100, 100);
    const std::vector<Box> holeBoxes{{40, 40, 60, 60}};
    EXPECT_TRUE(fitsInside(outline, rect(10, 10, 20, 20), holeBoxes));
    EXPECT_TRUE(fitsInside(outline, rect(20, 40, 20, 20), holeBoxes));  // touches the box
    EXPECT_FALSE(fitsInside(outline, rect(20, 40, 20.001, 20), holeBoxes));
    EXPECT_FALSE(fitsInside(outline, rect(90, 10, 20, 20), holeBoxes));  // a vertex outside
    // A notch of the outline reaching into the piece.
    const Polygon notched{{0, 0}, {100, 0}, {100, 100}, {50, 100}, {20, 20}, {40, 100}, {0, 100}};
    EXPECT_FALSE(fitsInside(notched, reversedPoly(rect(10, 10, 20, 20)), {}));
}

TEST(GeomOffsetPolygon, MovesEdgesInward)
{
    expectNear(offsetPolygon(rect(0, 0, 10, 10), 1), {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    expectNear(offsetPolygon(reversedPoly(rect(0, 0, 10, 10)), -1), {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}});
    EXPECT_EQ(offsetPolygon(reversedPoly(rect(0, 0, 10, 10)), 0), rect(0, 0, 10, 10));
    const Polygon two{{0, 0}, {5, 5}};
    EXPECT_EQ(offsetPolygon(two, 1), two);
    // A collinear vertex is moved along its incoming edge's normal.
    expectNear(offsetPolygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 1),
               {{1, 1}, {5, 1}, {9, 1}, {9, 9}, {1, 9}});
}

TEST(GeomOffsetPolygon, RepeatedVerticesAreDroppedNotNaN)
{
    const Polygon repeated{{0, 0}, {0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}, {0, 0}};
    const Polygon out = offsetPolygon(repeated, 1);
    EXPECT_TRUE(allFinite(out));
    expectNear(out, {{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    // Fewer than 3 distinct vertices: returned as a short polygon is.
    const Polygon flat{{0, 0}, {0, 0}, {5, 5}};
    EXPECT_EQ(offsetPolygon(flat, 1), ccw(flat));
}

TEST(GeomOffsetEdges, EachEdgeByItsOwnDistance)
{
    const Polygon r = rect(0, 0, 10, 10);
    expectNear(offsetEdges(r, {-1, -2, -3, -4}), {{-4, -1}, {12, -1}, {12, 13}, {-4, 13}});
    EXPECT_EQ(offsetEdges(r, {1, 1, 1}), r);
    EXPECT_EQ(offsetEdges({{0, 0}, {1, 1}}, {1, 1}), (Polygon{{0, 0}, {1, 1}}));
    // Parallel edges: the outgoing edge's distance and normal.
    expectNear(offsetEdges({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, {1, 2, 1, 1, 1}),
               {{1, 1}, {5, 2}, {9, 2}, {9, 9}, {1, 9}});
    // Orientation is kept: a clockwise polygon moves outward for a positive distance.
    expectNear(offsetEdges(reversedPoly(r), {1, 1, 1, 1}), {{-1, 11}, {11, 11}, {11, -1}, {-1, -1}});
}

TEST(GeomOffsetEdges, ZeroLengthEdgeIsDroppedWithItsDistance)
{
    // Edge 1 (vertex 1 to vertex 2) has no length; its distance 99 goes with it.
    const Polygon repeated{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Polygon out = offsetEdges(repeated, {-1, 99, -2, -3, -4});
    EXPECT_TRUE(allFinite(out));
    expectNear(out, {{-4, -1}, {12, -1}, {12, 13}, {-4, 13}});
    // Repeat across the wrap: the last vertex equals the first.
    const Polygon wrapped{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    expectNear(offsetEdges(wrapped, {-1, -2, -3, -4, 99}), {{-4, -1}, {12, -1}, {12, 13}, {-4, 13}});
}

TEST(GeomInsetNonEmpty, DiscFitsInside)
{
    const Polygon r = rect(0, 0, 10, 10);
    EXPECT_TRUE(insetNonEmpty(r, 4.9));
    EXPECT_FALSE(insetNonEmpty(r, 5.0));
    EXPECT_FALSE(insetNonEmpty(r, 5.1));
    EXPECT_TRUE(insetNonEmpty({{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, 4.9));
    EXPECT_FALSE(insetNonEmpty({{0, 0}, {1, 1}}, 0));
    Polygon a;
    Polygon b;
    EXPECT_TRUE(insetNonEmpty({{0, 0}, {30, 0}, {0, 30}}, 8.7, a, b));
    EXPECT_FALSE(insetNonEmpty({{0, 0}, {30, 0}, {0, 30}}, 8.9, a, b));  // inradius 8.79
}
