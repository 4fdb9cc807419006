// Hidden-line outlines of models: which edges show in a view (borders, creases, silhouettes, facing
// steps), welding and seams, hidden stretches, short edges, the segment cap and degenerate input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene/model/visible_edges.h"

namespace qor::scene {
namespace {

using Point = std::array<double, 3>;
using Lines = std::vector<std::vector<geom::Vec2>>;

void addTriangle(EdgePoints& points, Point a, Point b, Point c)
{
    points.insert(points.end(), {a, b, c});
}

// A horizontal square of side s at height z, two triangles, facing up.
void addSquare(EdgePoints& points, double x, double y, double s, double z)
{
    addTriangle(points, {x, y, z}, {x + s, y, z}, {x + s, y + s, z});
    addTriangle(points, {x, y, z}, {x + s, y + s, z}, {x, y + s, z});
}

// Whether some line runs from a to b (either way) within the tolerance.
bool hasLine(const Lines& lines, geom::Vec2 a, geom::Vec2 b, double tolerance = 1e-6)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::vector<geom::Vec2>& l) {
        return (geom::distance(l[0], a) < tolerance && geom::distance(l[1], b) < tolerance) ||
               (geom::distance(l[0], b) < tolerance && geom::distance(l[1], a) < tolerance);
    });
}

EdgePoints cube(double s)
{
    const Point c[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}, {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    EdgePoints points;
    for (const auto& q : quads) {
        addTriangle(points, c[q[0]], c[q[1]], c[q[2]]);
        addTriangle(points, c[q[0]], c[q[2]], c[q[3]]);
    }
    return points;
}

TEST(VisibleEdges, SingleTriangleShowsItsThreeBorders)
{
    EdgePoints points;
    addTriangle(points, {0, 0, 0}, {100, 0, 0}, {0, 100, 0});
    const Lines lines = visibleEdges(points, 0);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_TRUE(hasLine(lines, {0, 0}, {100, 0}));
    EXPECT_TRUE(hasLine(lines, {100, 0}, {0, 100}));
    EXPECT_TRUE(hasLine(lines, {0, 100}, {0, 0}));
}

// Whether every line lies on the border of the square 0..100 (the far bottom edges project onto it
// too, in cells the top's raster leaves empty).
bool onSquareBorder(const Lines& lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const std::vector<geom::Vec2>& l) {
        const auto on = [](double a, double b, double v) { return std::abs(a - v) < 1e-9 && std::abs(b - v) < 1e-9; };
        return on(l[0].x, l[1].x, 0) || on(l[0].x, l[1].x, 100) || on(l[0].y, l[1].y, 0) || on(l[0].y, l[1].y, 100);
    });
}

TEST(VisibleEdges, CubeInPlanShowsTheOutlineOfItsTopOnly)
{
    const Lines lines = visibleEdges(cube(100), 0);
    EXPECT_TRUE(onSquareBorder(lines));
    EXPECT_LE(lines.size(), 8U);
    EXPECT_TRUE(hasLine(lines, {0, 0}, {100, 0}));
    EXPECT_TRUE(hasLine(lines, {100, 0}, {100, 100}));
    EXPECT_TRUE(hasLine(lines, {100, 100}, {0, 100}));
    EXPECT_TRUE(hasLine(lines, {0, 100}, {0, 0}));
}

TEST(VisibleEdges, FrontAndSideViewsProjectAsTheirTableSays)
{
    const Lines front = visibleEdges(cube(100), 1);
    EXPECT_TRUE(onSquareBorder(front));
    EXPECT_TRUE(hasLine(front, {0, 100}, {100, 100}));  // x and height
    const Lines side = visibleEdges(cube(100), 2);
    EXPECT_TRUE(onSquareBorder(side));
    EXPECT_TRUE(hasLine(side, {100, 0}, {100, 100}));  // y and height
    EXPECT_EQ(detail::projectToView({1, 2, 3}, 2).depth, -1.0);
    EXPECT_EQ(detail::viewDirection(1), (Point{0, -1, 0}));
}

TEST(VisibleEdges, CornersWithinAHundredthOfAMillimetreWeldIntoOneSharedEdge)
{
    EdgePoints points;
    addTriangle(points, {0, 0, 0}, {100, 0, 0}, {100, 100, 0});
    addTriangle(points, {0.003, -0.004, 0}, {100.004, 99.997, 0}, {0, 100, 0});
    EdgePoints welded;
    const std::vector<detail::MeshEdge> edges = detail::meshEdges(points, welded);
    ASSERT_EQ(welded.size(), 4U);
    EXPECT_EQ(welded[0], (Point{0, 0, 0}));  // the first point seen stands for the position
    ASSERT_EQ(edges.size(), 5U);
    const auto diagonal = std::find_if(edges.begin(), edges.end(), [](const auto& e) { return e.a == 0 && e.b == 2; });
    ASSERT_NE(diagonal, edges.end());
    EXPECT_EQ(diagonal->count, 2);
    EXPECT_NEAR(diagonal->normal2[2], 1.0, 1e-9);
    // Coplanar: the shared diagonal is not drawn, only the square's border.
    const Lines lines = visibleEdges(points, 0);
    EXPECT_EQ(lines.size(), 4U);
    EXPECT_FALSE(hasLine(lines, {0, 0}, {100, 100}, 0.01));
}

TEST(VisibleEdges, TJunctionBetweenCoplanarQuadsIsASeam)
{
    EdgePoints points;
    addSquare(points, 0, 0, 100, 0);
    addTriangle(points, {100, 0, 0}, {200, 0, 0}, {100, 50, 0});
    addTriangle(points, {100, 50, 0}, {200, 0, 0}, {200, 100, 0});
    addTriangle(points, {100, 50, 0}, {200, 100, 0}, {100, 100, 0});
    const Lines lines = visibleEdges(points, 0);
    for (const auto& l : lines) EXPECT_FALSE(std::abs(l[0].x - 100) < 1e-6 && std::abs(l[1].x - 100) < 1e-6);
    EXPECT_EQ(lines.size(), 6U);  // two stretches along each long side, one at each end
}

TEST(VisibleEdges, EdgesBehindNearerSurfaceAreCutAway)
{
    EdgePoints points;
    addSquare(points, 50, 50, 100, 0);  // below
    addSquare(points, 0, 0, 100, 10);   // above, covering the lower square's corner
    const Lines lines = visibleEdges(points, 0);
    const double cell = 150.0 / 640.0;
    const auto onLowerLeftEdge = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return std::abs(l[0].x - 50) < 1e-6 && std::abs(l[1].x - 50) < 1e-6;
    });
    ASSERT_NE(onLowerLeftEdge, lines.end());
    const double low = std::min((*onLowerLeftEdge)[0].y, (*onLowerLeftEdge)[1].y);
    const double high = std::max((*onLowerLeftEdge)[0].y, (*onLowerLeftEdge)[1].y);
    EXPECT_NEAR(low, 100, 2 * cell);
    EXPECT_NEAR(high, 150, 1e-6);
}

TEST(VisibleEdges, SmoothCylinderShowsOnlyItsTurnsAndFacingSteps)
{
    // An open cylinder along x, radius 100, of 48 faces; φ from straight up, edges at multiples of 7.5°.
    const double r = 100, length = 400;
    const int n = 48;
    EdgePoints points;
    for (int i = 0; i < n; ++i) {
        const double f0 = 2 * std::numbers::pi * i / n, f1 = 2 * std::numbers::pi * (i + 1) / n;
        const Point a{0, r * std::sin(f0), r * std::cos(f0)}, b{0, r * std::sin(f1), r * std::cos(f1)};
        const Point a2{length, a[1], a[2]}, b2{length, b[1], b[2]};
        addTriangle(points, a, a2, b2);
        addTriangle(points, a, b2, b);
    }
    std::vector<double> alongX;
    for (const auto& l : visibleEdges(points, 0))
        if (std::abs(l[0].y - l[1].y) < 1e-6 && std::abs(l[0].x - l[1].x) > length / 2) alongX.push_back(l[0].y);
    const double step = r * std::sin(std::numbers::pi / 4);
    ASSERT_FALSE(alongX.empty());
    for (const double y : alongX)
        EXPECT_TRUE(std::abs(std::abs(y) - r) < 1e-6 || std::abs(std::abs(y) - step) < 1e-6) << y;
    EXPECT_EQ(std::count_if(alongX.begin(), alongX.end(), [&](double y) { return std::abs(std::abs(y) - step) < 1e-6; }),
              2);
}

TEST(VisibleEdges, ShortEdgesAndShortStretchesAreDropped)
{
    // The view is 100 wide, so a cell is 100 / 640 ≈ 0.156: an edge of 0.1 is under a cell, one of
    // 0.2 under 1.5 cells.
    for (const double shortSide : {0.1, 0.2}) {
        EdgePoints points;
        addTriangle(points, {0, 0, 0}, {100, 0, 0}, {100, shortSide, 0});
        const Lines lines = visibleEdges(points, 0);
        EXPECT_EQ(lines.size(), 2U) << shortSide;
        EXPECT_FALSE(hasLine(lines, {100, 0}, {100, shortSide})) << shortSide;
    }
}

TEST(VisibleEdges, AtMostSixThousandOfTheLongestSegments)
{
    // 1000 larger and 1100 smaller separate triangles: 6300 borders, the 300 shortest go.
    EdgePoints points;
    for (int i = 0; i < 2100; ++i) {
        const double x = (i % 50) * 20.0, y = (i / 50) * 20.0, s = i < 1000 ? 12.0 : 10.0;
        addTriangle(points, {x, y, 0}, {x + s, y, 0}, {x, y + s, 0});
    }
    const Lines lines = visibleEdges(points, 0);
    ASSERT_EQ(lines.size(), 6000U);
    const auto ofLength = [&](double len) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& l) { return std::abs(geom::distance(l[0], l[1]) - len) < 1e-6; });
    };
    EXPECT_EQ(ofLength(12.0), 2000);
    EXPECT_EQ(ofLength(10.0), 1900);
}

TEST(VisibleEdges, DegenerateInputGivesNothing)
{
    EdgePoints onePoint(6, Point{5, 5, 5});
    EXPECT_TRUE(visibleEdges({}, 0).empty());
    EXPECT_TRUE(visibleEdges({{0, 0, 0}, {100, 0, 0}}, 0).empty());
    EXPECT_TRUE(visibleEdges(onePoint, 0).empty());
    EXPECT_TRUE(visibleEdges(cube(100), 5).empty());
    EXPECT_TRUE(visibleEdges(cube(100), -1).empty());
}

}  // namespace
}  // namespace qor::scene
