#include <algorithm>
#include <cmath>
#include <utility>

#include "geom/boolean.h"
#include "scene/structure/shell.h"

namespace qor::scene::detail {
namespace {

using geom::Vec2;
using geom::Vec3;

// A stretch of an edge, by distance from its start, where a room's own finished surface lies.
using Stretch = std::pair<double, double>;

// The heights at which the walls are sliced: floor, full height and every cut's bottom and top,
// close levels merged.
std::vector<double> cutLevels(const std::vector<WallCut>& cuts, double fullHeight)
{
    std::vector<double> levels{0.0, fullHeight};
    for (const WallCut& cut : cuts)
        for (const double level : {cut.bottom, cut.top})
            if (level > 0.5 && level < fullHeight - 0.5) levels.push_back(level);
    std::sort(levels.begin(), levels.end());
    std::vector<double> kept;
    for (const double level : levels)
        if (kept.empty() || std::abs(level - kept.back()) >= 0.5) kept.push_back(level);
    return kept;
}

// The stretches of the edge A + d·t, 0 ≤ t ≤ length, that lie on room edges, widened by 0.5 mm.
std::vector<Stretch> roomStretches(const std::vector<PlanEdge>& roomEdges, Vec2 a, Vec2 d, double length)
{
    std::vector<Stretch> stretches;
    for (const PlanEdge& edge : roomEdges) {
        if (std::abs(geom::cross(edge.start - a, d)) > 0.5 || std::abs(geom::cross(edge.end - a, d)) > 0.5) continue;
        const double s1 = std::min(geom::dot(edge.start - a, d), geom::dot(edge.end - a, d));
        const double s2 = std::max(geom::dot(edge.start - a, d), geom::dot(edge.end - a, d));
        if (geom::distance(edge.start, edge.end) >= 1e-6 && s2 > 0.5 && s1 < length - 0.5)
            stretches.emplace_back(s1 - 0.5, s2 + 0.5);
    }
    std::sort(stretches.begin(), stretches.end());
    return stretches;
}

// The direction of a cut whose outline has an edge along the wall edge through its midpoint (the
// edge is a reveal of that cut); false when none has.
bool revealDirection(const std::vector<WallCut>& active, Vec2 mid, Vec2 d, Vec2& direction)
{
    for (const WallCut& cut : active) {
        const geom::Polygon& ring = cut.outline;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Vec2 c = ring[i];
            const Vec2 e = ring[(i + 1) % ring.size()] - c;
            const double len = geom::length(e);
            if (len < 1e-6) continue;
            const Vec2 unit = e * (1.0 / len);
            if (std::abs(geom::cross(unit, d)) < 1e-6 && std::abs(geom::cross(mid - c, unit)) <= 0.5) {
                direction = cut.direction;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void WallContext::addWallBodies(const std::vector<geom::Shape>& walls, double fullHeight, ShellMeshes& shell) const
{
    if (walls.empty() || !(fullHeight > 0.0)) return;
    const std::vector<double> levels = cutLevels(cuts, fullHeight);
    std::vector<geom::Shape> previous = walls;
    std::vector<std::size_t> previousActive;
    for (std::size_t band = 0; band + 1 < levels.size(); ++band) {
        const double low = levels[band];
        const double high = levels[band + 1];
        std::vector<WallCut> active;
        std::vector<std::size_t> activeIndex;
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            if (!(cuts[i].bottom < high - 0.5 && cuts[i].top > low + 0.5)) continue;
            active.push_back(cuts[i]);
            activeIndex.push_back(i);
        }
        // The same cuts give the same section: no sill or lintel between two such bands.
        const bool sameSection = band > 0 && activeIndex == previousActive;
        std::vector<geom::Shape> section =
            sameSection ? previous : active.empty() ? walls : geom::subtract(walls, cutPolygons(active));
        addSideFaces(shell.walls, section, low, high, active, false, true);
        if (band > 0 && !sameSection) {
            addCaps(shell.walls, geom::subtract(previous, section), low, true, false, true);
            addCaps(shell.walls, geom::subtract(section, previous), low, false, false, true);
        }
        previous = std::move(section);
        previousActive = std::move(activeIndex);
    }
    addWallTops(shell.tops, previous, fullHeight);
}

void WallContext::addSideFaces(Mesh& mesh, const std::vector<geom::Shape>& shapes, double low, double high,
                               const std::vector<WallCut>& active, bool planar, bool skipRoomEdges) const
{
    const auto ring = [&](const geom::Polygon& points) {
        for (std::size_t i = 0; i < points.size(); ++i)
            addEdgeFace(mesh, points[i], points[(i + 1) % points.size()], low, high, active, planar, skipRoomEdges);
    };
    for (const geom::Shape& shape : shapes) {
        ring(shape.outer);
        for (const geom::Polygon& hole : shape.holes) ring(hole);
    }
}

void WallContext::addEdgeFace(Mesh& mesh, Vec2 a, Vec2 b, double low, double high, const std::vector<WallCut>& active,
                              bool planar, bool skipRoomEdges) const
{
    const double length = geom::distance(a, b);
    if (length < 1e-6) return;
    // Outer rings run counter-clockwise and holes clockwise, so the right-hand normal points out.
    const Vec2 d = (b - a) * (1.0 / length);
    const Vec2 n{d.y, -d.x};
    const Vec2 mid = (a + b) * 0.5;
    Vec2 faceDirection;
    if (!revealDirection(active, mid, d, faceDirection)) faceDirection = inRoom(mid + n * 60.0) ? Vec2{} : n;
    const Vec2 recessDirection = inRoom(mid - n * 510.0) ? Vec2{} : n * -1.0;
    const Vec3 normal{n.x, n.y, 0.0};
    const auto piece = [&](Vec2 start, double t0, double t1, Vec2 uv) {
        if (t1 - t0 < 0.001) return;
        const Vec2 p0 = start + d * t0;
        const Vec2 p1 = start + d * t1;
        addTriangle(mesh, {p0.x, p0.y, low}, {p1.x, p1.y, low}, {p1.x, p1.y, high}, normal, uv, planar);
        addTriangle(mesh, {p0.x, p0.y, low}, {p1.x, p1.y, high}, {p0.x, p0.y, high}, normal, uv, planar);
    };
    double at = 0.0;
    const std::vector<Stretch> stretches = skipRoomEdges ? roomStretches(roomEdges, a, d, length) : std::vector<Stretch>{};
    for (const auto& [start, end] : stretches) {
        if (at < start) piece(a, at, std::min(length, start), faceDirection);
        // Behind a room's own wall surface the body stands 2 mm back, so the two never fight.
        piece(a - n * 2.0, std::max({at, start, 0.0}), std::min(length, end), recessDirection);
        at = std::max(at, end);
        if (at >= length) break;
    }
    if (at < length) piece(a, at, length, faceDirection);
}

}  // namespace qor::scene::detail
