// What insets tell about a polygon without clipping: the largest circle inside a convex polygon, and
// whether the edges moved inward keep the polygon's shape.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <span>

#include "geom/polygon.h"

namespace qor::geom {

namespace {

// Edge lines as n·x = c with n the unit normal to the left (inward of a counter-clockwise polygon).
struct EdgeLine {
    Vec2 n;
    double c = 0.0;
};

// Edges of more than this many lines are left to the clipping bisection: the search goes over triples.
constexpr std::size_t kMaxInradiusEdges = 12;

}  // namespace

double convexInradius(const Polygon& poly)
{
    // The lines live on the stack: narrow-width searches ask this of most convex cut pieces.
    std::array<EdgeLine, kMaxInradiusEdges> lines;
    std::size_t m = 0;
    const std::size_t n = poly.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = poly[k];
        const Vec2 e = poly[k + 1 == n ? 0 : k + 1] - a;
        const double length = std::sqrt(dot(e, e));
        if (length < 1e-9) continue;
        if (m == kMaxInradiusEdges) return -1.0;
        const Vec2 normal{-e.y / length, e.x / length};
        lines[m++] = {normal, dot(normal, a)};
    }
    if (m < 3) return -1.0;
    // The largest r with a centre x where n·x - c >= r for every line: a vertex of that linear
    // programme touches three lines, n·x - c = r for each; their differences fix x.
    double best = -1.0;
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i + 1; j < m; ++j)
            for (std::size_t k = j + 1; k < m; ++k) {
                const Vec2 u = lines[i].n - lines[j].n;
                const Vec2 w = lines[i].n - lines[k].n;
                const double det = cross(u, w);
                if (std::abs(det) < 1e-12) continue;
                const double cu = lines[i].c - lines[j].c;
                const double cw = lines[i].c - lines[k].c;
                const Vec2 centre{(cu * w.y - cw * u.y) / det, (u.x * cw - w.x * cu) / det};
                const double r = dot(lines[i].n, centre) - lines[i].c;
                if (r <= best) continue;
                const bool inside = std::all_of(lines.begin(), lines.begin() + m, [&](const EdgeLine& l) {
                    return dot(l.n, centre) - l.c >= r - 1e-9 * (1.0 + std::abs(r));
                });
                if (inside) best = r;
            }
    return best;
}

namespace {

// The crossing of edge line i moved in by the distance with edge line j moved in by it.
Vec2 movedLinesCrossing(const Polygon& c, std::size_t i, std::size_t j, double distance)
{
    const std::size_t n = c.size();
    const Vec2 ei = c[i + 1 == n ? 0 : i + 1] - c[i];
    const Vec2 ej = c[j + 1 == n ? 0 : j + 1] - c[j];
    const Vec2 a = c[i] + (distance / std::sqrt(dot(ei, ei))) * Vec2{-ei.y, ei.x};
    const Vec2 b = c[j] + (distance / std::sqrt(dot(ej, ej))) * Vec2{-ej.y, ej.x};
    const double turn = cross(ei, ej);
    if (std::abs(turn) < 1e-12 * std::sqrt(dot(ei, ei) * dot(ej, ej))) return b;
    return a + (cross(b - a, ej) / turn) * ei;
}

// Whether the closed polygon's edges that share no vertex stay the margin apart and do not cross.
bool edgesApart(std::span<const Vec2> p, double margin)
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i + 2 < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j + 1 == n) continue;
            const Vec2 a0 = p[i];
            const Vec2 a1 = p[i + 1];
            const Vec2 b0 = p[j];
            const Vec2 b1 = p[j + 1 == n ? 0 : j + 1];
            if (segmentsCross(a0, a1, b0, b1)) return false;
            const double gap = std::min({segmentDistance(a0, b0, b1), segmentDistance(a1, b0, b1),
                                         segmentDistance(b0, a0, a1), segmentDistance(b1, a0, a1)});
            if (gap < margin) return false;
        }
    return true;
}

// Pieces of more vertices than this are left to the clipping bisection: corner filling keeps its
// mitres on the stack.
constexpr std::size_t kMaxCollapseVertices = 64;

// Corners sharper than this (degrees) are left to the polygon library: their long mitres, rounded
// to its grid, lose area of their own.
constexpr double kSharpestCorner = 15.0;

bool hasAcuteCorner(const Polygon& c)
{
    static const double cosLimit = std::cos(kSharpestCorner * 3.141592653589793 / 180.0);
    const std::size_t n = c.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 back = unitOr(c[k == 0 ? n - 1 : k - 1] - c[k], {});
        const Vec2 ahead = unitOr(c[k + 1 == n ? 0 : k + 1] - c[k], {});
        if (cross(ahead, back) > 0 && dot(back, ahead) > cosLimit) return true;
    }
    return false;
}

// An edge of a counter-clockwise polygon and the inset distance at which it shrinks to nothing.
struct Collapse {
    std::size_t edge = 0;
    double distance = std::numeric_limits<double>::infinity();
};

// The edge the mitred inset shrinks to nothing first; infinite distance where no edge shrinks.
Collapse firstCollapse(const Polygon& c)
{
    // Moved in by r, vertex k goes to c[k] + r·mitre[k]: the edge lines' crossing is linear in r.
    const std::size_t n = c.size();
    std::array<Vec2, kMaxCollapseVertices> mitre;
    for (std::size_t k = 0; k < n; ++k) mitre[k] = movedLinesCrossing(c, k == 0 ? n - 1 : k - 1, k, 1.0) - c[k];
    Collapse first;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 == n ? 0 : k + 1;
        const Vec2 edge = c[next] - c[k];
        const double length = std::sqrt(dot(edge, edge));
        if (length == 0.0) return {k, 0.0};
        const double shrink = -dot(mitre[next] - mitre[k], edge) / length;  // length lost per unit of r
        if (shrink > 0 && length / shrink < first.distance) first = {k, length / shrink};
    }
    return first;
}

// Whether the edge cuts off a corner: both its ends turn left and its neighbours, extended, meet
// beyond it (turning less than half a circle between them).
bool cutsCorner(const Polygon& c, std::size_t k)
{
    const std::size_t n = c.size();
    const Vec2 before = c[k] - c[(k + n - 1) % n];
    const Vec2 edge = c[(k + 1) % n] - c[k];
    const Vec2 after = c[(k + 2) % n] - c[(k + 1) % n];
    return cross(before, edge) > 0 && cross(edge, after) > 0 && cross(before, after) > 0;
}

// Replaces the edge by the crossing of its neighbours' lines: the corner it cut off, filled.
void fillCorner(Polygon& c, std::size_t k)
{
    const std::size_t n = c.size();
    const Vec2 a = c[(k + n - 1) % n];
    const Vec2 before = c[k] - a;
    const Vec2 b = c[(k + 1) % n];
    const Vec2 after = c[(k + 2) % n] - b;
    c[k] = a + (cross(b - a, after) / cross(before, after)) * before;
    c.erase(c.begin() + static_cast<std::ptrdiff_t>((k + 1) % n));
}

// Fills, in the order the inset loses them, the corners whose cutting edges shrink to nothing before
// the distance `until`. Beyond its collapse an edge that cuts off a corner no longer bounds the
// inset, so the inset is the filled polygon's. Returns where another edge shrinks to nothing first:
// infinity where none does before `until`, 0 where the polygon has too few or too many vertices.
double fillCornersBefore(Polygon& c, double until)
{
    for (;;) {
        if (c.size() < 3 || c.size() > kMaxCollapseVertices) return 0.0;
        const Collapse first = firstCollapse(c);
        if (!(first.distance < until)) return std::numeric_limits<double>::infinity();
        if (!cutsCorner(c, first.edge)) return first.distance;
        fillCorner(c, first.edge);
    }
}

bool hasRepeatedVertex(const Polygon& c)
{
    const std::size_t n = c.size();
    for (std::size_t k = 0; k < n; ++k)
        if (c[k] == c[k + 1 == n ? 0 : k + 1]) return true;
    return false;
}

}  // namespace

double firstLosingCollapse(const Polygon& poly)
{
    Polygon c = ccw(poly);
    if (c.size() < 3 || hasRepeatedVertex(c)) return 0.0;
    return fillCornersBefore(c, std::numeric_limits<double>::infinity());
}

std::optional<double> keptOpeningArea(const Polygon& poly, double distance, double margin)
{
    Polygon c = ccw(poly);
    if (c.size() < 3 || c.size() > kMaxCollapseVertices || hasRepeatedVertex(c) || hasAcuteCorner(c)) return std::nullopt;
    const std::size_t before = c.size();
    if (std::isfinite(fillCornersBefore(c, distance - margin)) || (c.size() != before && hasAcuteCorner(c)))
        return std::nullopt;

    // Moved in, every edge keeps its direction and some length, and the polygon stays simple.
    const std::size_t n = c.size();
    std::array<Vec2, kMaxCollapseVertices> buffer;
    const std::span<Vec2> inset(buffer.data(), n);
    for (std::size_t k = 0; k < n; ++k) inset[k] = movedLinesCrossing(c, k == 0 ? n - 1 : k - 1, k, distance);
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t next = k + 1 == n ? 0 : k + 1;
        const Vec2 edge = c[next] - c[k];
        if (dot(inset[next] - inset[k], edge) <= margin * std::sqrt(dot(edge, edge))) return std::nullopt;
    }
    if (!edgesApart(inset, margin)) return std::nullopt;
    return absArea(c);
}

bool openingKeepsAll(const Polygon& poly, double distance, double margin)
{
    return keptOpeningArea(poly, distance, margin).has_value();
}

}  // namespace qor::geom
