// A view's silhouette rings: the occupancy raster of the triangles, its covered runs united into
// shapes, specks and holes too narrow to show dropped, and the rest thinned to about a cell.
#include "scene/model/silhouette.h"

#include <algorithm>
#include <cmath>

#include "geom/boolean.h"
#include "geom/polygon.h"

namespace qor::scene {
namespace {

using geom::Polygon;
using geom::Vec2;

// The longer side of the box is split into this many cells.
constexpr double kCellsAcross = 768.0;

// A grid over the box with a margin of at least one cell on every side; false for a view under
// 1 mm across.
bool makeGrid(const geom::Box& box, OccupancyGrid& grid)
{
    const double width = box.maxX - box.minX;
    const double height = box.maxY - box.minY;
    if (width + height < 1.0) return false;
    const double cell = std::max(width, height) / kCellsAcross;
    if (!(cell > 0.0) || !std::isfinite(cell)) return false;
    grid.cell = cell;
    grid.originX = box.minX - cell;
    grid.originY = box.minY - cell;
    grid.width = static_cast<std::int32_t>(width / cell) + 3;
    grid.height = static_cast<std::int32_t>(height / cell) + 3;
    grid.cells.assign(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height), 0);
    return true;
}

// One rectangle per maximal run of covered cells in a row.
std::vector<geom::Shape> coveredRuns(const OccupancyGrid& grid)
{
    std::vector<geom::Shape> runs;
    for (int j = 0; j < grid.height; ++j) {
        const std::uint8_t* row = grid.cells.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(grid.width);
        for (int m = 0; m < grid.width;) {
            if (!row[m]) {
                ++m;
                continue;
            }
            int k = m;
            while (k < grid.width && row[k]) ++k;
            runs.push_back({geom::rect(grid.originX + m * grid.cell, grid.originY + j * grid.cell, (k - m) * grid.cell,
                                       grid.cell),
                            {}});
            m = k;
        }
    }
    return runs;
}

double perimeter(const Polygon& ring)
{
    double total = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) total += geom::distance(ring[i], ring[(i + 1) % ring.size()]);
    return total;
}

}  // namespace

std::vector<Polygon> silhouetteRings(const std::vector<Vec2>& points)
{
    if (points.empty()) return {};
    geom::Box box;
    for (const Vec2& p : points) box.expand(p);
    OccupancyGrid grid;
    if (!makeGrid(box, grid)) return {};
    for (std::size_t t = 0; t + 2 < points.size(); t += 3) grid.fillTriangle(points[t], points[t + 1], points[t + 2]);

    const double c = grid.cell;
    const double speck = 4.0 * c * c;
    std::vector<Polygon> rings;
    for (const geom::Shape& shape : geom::unite(coveredRuns(grid), {})) {
        if (geom::absArea(shape.outer) < speck) continue;
        rings.push_back(simplifyRing(shape.outer, 1.1 * c));
        // A hole shows only when it is wide enough: a slot about three cells, a square six.
        for (const Polygon& hole : shape.holes) {
            const double a = geom::absArea(hole);
            if (a >= speck && 2.0 * a >= 3.0 * c * perimeter(hole)) rings.push_back(simplifyRing(hole, 1.1 * c));
        }
    }
    return rings;
}

Polygon simplifyRing(const Polygon& ring, double tolerance)
{
    if (ring.size() < 4) return ring;
    std::size_t far = 0;
    double farthest = -1.0;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const double d = geom::distance(ring[0], ring[i]);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    // The ring closed by a copy of its first point; spans are split until every skipped point lies
    // within the tolerance of its span's chord.
    const std::size_t n = ring.size();
    const auto point = [&](std::size_t i) { return ring[i % n]; };
    std::vector<bool> kept(n + 1, false);
    kept[0] = kept[far] = kept[n] = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, far}, {far, n}};
    while (!spans.empty()) {
        const auto [s, e] = spans.back();
        spans.pop_back();
        const Vec2 ps = point(s);
        const Vec2 chord = point(e) - ps;
        const double chordLength = std::max(1e-12, geom::length(chord));
        std::size_t worst = 0;
        double worstDistance = -1.0;
        for (std::size_t i = s + 1; i < e; ++i) {
            const double d = std::abs(geom::cross(chord, point(i) - ps)) / chordLength;
            if (d > worstDistance) {
                worstDistance = d;
                worst = i;
            }
        }
        if (worst == 0 || worstDistance <= tolerance) continue;
        kept[worst] = true;
        spans.push_back({worst, e});
        spans.push_back({s, worst});
    }
    Polygon out;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i]) out.push_back(ring[i]);
    return out;
}

}  // namespace qor::scene
