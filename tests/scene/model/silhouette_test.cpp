// Silhouette rings of 2D triangles: the occupancy raster, specks and narrow holes dropped, and the
// Douglas–Peucker thinning of closed rings.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "scene/model/silhouette.h"

namespace qor::scene {
namespace {

using geom::Polygon;
using geom::Vec2;
using Points = std::vector<Vec2>;

// Two triangles covering the rectangle.
void addRect(Points& points, double x0, double y0, double x1, double y1)
{
    points.insert(points.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// A 768 mm square (one cell is 1 mm) with a hole from (x0, y0) to (x1, y1), made of four strips.
Points squareWithHole(double x0, double y0, double x1, double y1)
{
    Points points;
    addRect(points, 0, 0, x0, 768);
    addRect(points, x1, 0, 768, 768);
    addRect(points, x0, 0, x1, y0);
    addRect(points, x0, y1, x1, 768);
    return points;
}

bool near(Vec2 a, Vec2 b, double tolerance) { return geom::distance(a, b) <= tolerance; }

TEST(SilhouetteRings, SquareOfTwoTrianglesIsOneRingOfItsFourCorners)
{
    Points square;
    addRect(square, 0, 0, 600, 600);
    const std::vector<Polygon> rings = silhouetteRings(square);
    ASSERT_EQ(rings.size(), 1U);
    ASSERT_EQ(rings[0].size(), 4U);
    const double cell = 600.0 / 768.0;
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{600, 0}, Vec2{600, 600}, Vec2{0, 600}})
        EXPECT_TRUE(std::any_of(rings[0].begin(), rings[0].end(), [&](Vec2 p) { return near(p, corner, cell); }))
            << corner.x << ' ' << corner.y;
}

TEST(SilhouetteRings, HolesShowOnlyWhenWideEnough)
{
    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        bool kept;
    };
    // A square hole needs a side of six cells, a long slot about three cells of width.
    const Case cases[] = {{"square of 5 cells", 300, 300, 305, 305, false},
                          {"square of 7 cells", 300, 300, 307, 307, true},
                          {"slot 2 cells wide", 100, 300, 600, 302, false},
                          {"slot 4 cells wide", 100, 300, 600, 304, true}};
    for (const Case& c : cases) {
        const std::vector<Polygon> rings = silhouetteRings(squareWithHole(c.x0, c.y0, c.x1, c.y1));
        ASSERT_EQ(rings.size(), c.kept ? 2U : 1U) << c.name;
        EXPECT_NEAR(geom::absArea(rings[0]), 768.0 * 768.0, 1.0) << c.name;
        if (!c.kept) continue;
        EXPECT_NEAR(geom::absArea(rings[1]), (c.x1 - c.x0) * (c.y1 - c.y0), 1e-6) << c.name;
        EXPECT_EQ(rings[1].size(), 4U) << c.name;
        const geom::Box hole = geom::bounds(rings[1]);
        EXPECT_NEAR(hole.minX, c.x0, 1e-6) << c.name;
        EXPECT_NEAR(hole.maxY, c.y1, 1e-6) << c.name;
    }
}

TEST(SilhouetteRings, SpecksAreDroppedAndTrailingPointsIgnored)
{
    // A triangle, then two points that widen the box but make no triangle of their own.
    Points points = {{0, 0}, {600, 0}, {0, 600}, {1200, 1200}, {1200, 1000}};
    std::vector<Polygon> rings = silhouetteRings(points);
    ASSERT_EQ(rings.size(), 1U);
    const geom::Box box = geom::bounds(rings[0]);
    const double cell = 1200.0 / 768.0;
    EXPECT_NEAR(box.maxX, 600.0, cell);
    EXPECT_NEAR(box.maxY, 600.0, cell);
    EXPECT_LE(rings[0].size(), 5U);
    // A triangle of about one cell lies apart from the big one: too small to show.
    points.resize(3);
    points.insert(points.end(), {{1000, 1000}, {1001.5, 1000}, {1000, 1001.5}, {1200, 1200}, {1200, 1199}});
    rings = silhouetteRings(points);
    ASSERT_EQ(rings.size(), 1U);
    EXPECT_LT(geom::bounds(rings[0]).maxX, 700.0);
}

TEST(SilhouetteRings, DegenerateViewsGiveNoRings)
{
    const Points cases[] = {
        {},
        {{0, 0}, {0.4, 0}, {0, 0.4}},               // under 1 mm across
        {{0, 0}, {600, 0}, {300, 0}, {0, 0}, {0, 0}, {600, 0}},  // triangles collapsed to a line
    };
    for (const Points& points : cases) EXPECT_TRUE(silhouetteRings(points).empty()) << points.size();
}

TEST(OccupancyGrid, CellCentresFillAndThinTrianglesMarkTheirEdges)
{
    const auto grid = [] {
        OccupancyGrid g;
        g.width = 10;
        g.height = 10;
        g.cells.assign(100, 0);
        return g;
    };
    const auto covered = [](const OccupancyGrid& g) { return std::count(g.cells.begin(), g.cells.end(), 1); };
    // A right triangle over cells 0..3: the centres on or below the diagonal are covered.
    OccupancyGrid g = grid();
    g.fillTriangle({0, 0}, {4, 0}, {0, 4});
    EXPECT_EQ(covered(g), 4 + 3 + 2 + 1);
    EXPECT_EQ(g.cells[0], 1);
    EXPECT_EQ(g.cells[3 * 10 + 1], 0);
    // Thinner than any cell centre: only the edge samples cover the cells along row 5.
    g = grid();
    g.fillTriangle({0.2, 5.1}, {9.8, 5.1}, {9.8, 5.3});
    EXPECT_EQ(covered(g), 10);
    EXPECT_EQ(g.cells[5 * 10 + 9], 1);
    // A sliver with its corners on one line covers nothing.
    g = grid();
    g.fillTriangle({0.2, 5.1}, {9.8, 5.1}, {5.0, 5.1});
    EXPECT_EQ(covered(g), 0);
    // Parts outside the grid are cut off.
    g = grid();
    g.fillTriangle({-50, -50}, {150, -50}, {-50, 150});
    EXPECT_EQ(covered(g), 100);
}

TEST(SimplifyRing, DouglasPeuckerOnClosedRings)
{
    const Polygon kBumped = {{0, 0}, {10, 0}, {10, 10}, {5, 10.5}, {0, 10}};
    struct Case {
        const char* name;
        Polygon ring;
        double tolerance;
        Polygon expected;
    };
    const Case cases[] = {
        {"three points unchanged", {{0, 0}, {0, 0}, {5, 5}}, 100, {{0, 0}, {0, 0}, {5, 5}}},
        // The bump lies 0.5 off the top edge, between the far corner and the kept last point.
        {"bump within the tolerance", kBumped, 1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        {"bump beyond it", kBumped, 0.4, kBumped},
        {"collinear points", {{0, 0}, {4, 0}, {8, 0}, {8, 8}, {4, 8}, {0, 8}}, 0.01, {{0, 0}, {8, 0}, {8, 8}, {0, 8}}},
        // Three points lie 5 from point 0: the first of them splits the ring, which keeps (4, 3);
        // splitting at (5, 0) would keep that one instead.
        {"first farthest point on ties", {{0, 0}, {4, 3}, {5, 0}, {0, 5}}, 3.5, {{0, 0}, {4, 3}, {0, 5}}},
    };
    for (const Case& c : cases) EXPECT_EQ(simplifyRing(c.ring, c.tolerance), c.expected) << c.name;
}

}  // namespace
}  // namespace qor::scene
