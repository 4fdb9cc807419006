// Rasterising one triangle into a silhouette's occupancy grid: a scanline fill by cell centres,
// and edge samples for triangles too thin to hold a cell centre.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/silhouette.h"

namespace qor::scene {
namespace {

using geom::Vec2;

// The integer cell index of the value clamped to [lo, hi] first, so that no conversion overflows.
int clampedIndex(double value, int lo, int hi)
{
    return static_cast<int>(std::clamp(value, static_cast<double>(lo) - 1.0, static_cast<double>(hi) + 1.0));
}

// The x where the edge crosses the line at height y; the end points are taken lower one first, so
// that two triangles sharing the edge compute the same crossing.
double crossingX(Vec2 a, Vec2 b, double y)
{
    if (b.y < a.y) std::swap(a, b);
    return a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
}

}  // namespace

void OccupancyGrid::fillTriangle(Vec2 a, Vec2 b, Vec2 c)
{
    const double twiceArea = std::abs((c.y - a.y) * (b.x - a.x) - (c.x - a.x) * (b.y - a.y));
    const double longest = std::max({geom::distance(a, b), geom::distance(b, c), geom::distance(c, a)});
    const Vec2 corners[3] = {a, b, c};
    if (twiceArea > 1e-12) {
        const double minY = std::min({a.y, b.y, c.y});
        const double maxY = std::max({a.y, b.y, c.y});
        const int firstRow = std::max(0, clampedIndex(std::ceil((minY - originY) / cell - 0.5), 0, height));
        const int lastRow = std::min(height - 1, clampedIndex(std::floor((maxY - originY) / cell - 0.5), 0, height));
        for (int j = firstRow; j <= lastRow; ++j) {
            const double y = originY + (j + 0.5) * cell;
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
            const int from = std::max(0, clampedIndex(std::ceil((xMin - originX) / cell - 0.5), 0, width));
            const int to = std::min(width - 1, clampedIndex(std::floor((xMax - originX) / cell - 0.5), 0, width));
            if (from <= to)
                std::memset(cells.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + from, 1,
                            static_cast<std::size_t>(to - from + 1));
        }
    }
    // A triangle thinner than 1.5 cells may miss every cell centre; its edges mark where it lies.
    // Slivers (all three corners on one line) add nothing of area and get no samples.
    if (twiceArea >= 1.5 * cell * longest || twiceArea < 1e-6 * longest * longest) return;
    for (int e = 0; e < 3; ++e) {
        const Vec2 p = corners[e];
        const Vec2 d = corners[(e + 1) % 3] - p;
        const int n = clampedIndex(geom::length(d) / cell, 0, width + height) + 1;
        for (int k = 0; k <= n; ++k) {
            const Vec2 s = p + d * (static_cast<double>(k) / n);
            const double i = std::floor((s.x - originX) / cell);
            const double j = std::floor((s.y - originY) / cell);
            if (i < 0.0 || j < 0.0 || i >= width || j >= height) continue;
            cells[static_cast<std::size_t>(j) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i)] = 1;
        }
    }
}

}  // namespace qor::scene
