// Rasterising one triangle into a silhouette's occupancy grid: a scanline fill by cell centres,
// and edge samples for triangles too thin to hold a cell centre.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/model/silhouette.h"

namespace qor::scene {
namespace {

using geom::Vec2;

// The value as an integer index, first held within one step outside 0…limit, so that the
// conversion cannot overflow; callers clamp the result to the grid.
int clampedIndex(double value, int limit)
{
    return static_cast<int>(std::clamp(value, -1.0, static_cast<double>(limit) + 1.0));
}

// The x where the edge crosses the line at height y; the end points are taken lower one first, so
// that two triangles sharing the edge compute the same crossing.
double crossingX(Vec2 a, Vec2 b, double y)
{
    if (b.y < a.y) std::swap(a, b);
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

// Covers, row by row, the cells whose centres lie within the triangle's span on the row's centre line.
void fillSpans(OccupancyGrid& g, const Vec2 (&corners)[3])
{
    const double minY = std::min({corners[0].y, corners[1].y, corners[2].y});
    const double maxY = std::max({corners[0].y, corners[1].y, corners[2].y});
    const int firstRow = std::max(0, clampedIndex(std::ceil((minY - g.originY) / g.cell - 0.5), g.height));
    const int lastRow = std::min(g.height - 1, clampedIndex(std::floor((maxY - g.originY) / g.cell - 0.5), g.height));
    for (int j = firstRow; j <= lastRow; ++j) {
        const double y = g.originY + (j + 0.5) * g.cell;
        double xMin = 1e300;
        double xMax = -1e300;
        for (int e = 0; e < 3; ++e) {
            const Vec2 p = corners[e];
            const Vec2 q = corners[(e + 1) % 3];
            if ((p.y > y) == (q.y > y)) continue;
            const double x = crossingX(p, q, y);
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
        }
        if (xMin > xMax) continue;
        const int from = std::max(0, clampedIndex(std::ceil((xMin - g.originX) / g.cell - 0.5), g.width));
        const int to = std::min(g.width - 1, clampedIndex(std::floor((xMax - g.originX) / g.cell - 0.5), g.width));
        if (from <= to)
            std::memset(g.cells.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(g.width) + from, 1,
                        static_cast<std::size_t>(to - from + 1));
    }
}

// Covers the cells holding the points of the edge from p to q taken at most a cell apart.
void sampleEdge(OccupancyGrid& g, Vec2 p, Vec2 q)
{
    const Vec2 d = q - p;
    const int n = clampedIndex(geom::length(d) / g.cell, g.width + g.height) + 1;
    for (int k = 0; k <= n; ++k) {
        const Vec2 s = p + d * (static_cast<double>(k) / n);
        const double i = std::floor((s.x - g.originX) / g.cell);
        const double j = std::floor((s.y - g.originY) / g.cell);
        if (i < 0.0 || j < 0.0 || i >= g.width || j >= g.height) continue;
        g.cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(i)] = 1;
    }
}

}  // namespace

void OccupancyGrid::fillTriangle(Vec2 a, Vec2 b, Vec2 c)
{
    const double twiceArea = std::abs((c.y - a.y) * (b.x - a.x) - (c.x - a.x) * (b.y - a.y));
    const double longest = std::max({geom::distance(a, b), geom::distance(b, c), geom::distance(c, a)});
    if (twiceArea > 1e-12) fillSpans(*this, {a, b, c});
    // A triangle thinner than 1.5 cells may miss every cell centre; its edges mark where it lies.
    // Slivers (all three corners on one line) add nothing of area and get no samples.
    if (twiceArea >= 1.5 * cell * longest || twiceArea < 1e-6 * longest * longest) return;
    sampleEdge(*this, a, b);
    sampleEdge(*this, b, c);
    sampleEdge(*this, c, a);
}

}  // namespace qor::scene
