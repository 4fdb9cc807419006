// The tile's part of the outline by half-plane passes, then each hole taken out through its two
// crossings. Every vertex keeps the input edges it lies on, and is rounded at the end from those
// edges' grid end points with the sweep's own formulas, so that the parts match the library's.
#include "geom/convex_grid_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geom/polygon.h"

namespace qor::geom {
namespace {

using GridInt = std::int64_t;
using Wide = __int128;

struct GridPoint {
    GridInt x = 0;
    GridInt y = 0;

    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

constexpr double kGridScale = 10000.0;
// Grid units: a vertex nearer than this to another contour's edge is a touch, left to the library.
constexpr double kClearance = 2.0;

GridPoint onGrid(Vec2 v) { return {std::llround(v.x * kGridScale), std::llround(v.y * kGridScale)}; }
Vec2 asVec(GridPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

Wide gridCross(GridPoint o, GridPoint a, GridPoint b)
{
    return Wide(a.x - o.x) * Wide(b.y - o.y) - Wide(a.y - o.y) * Wide(b.x - o.x);
}

// A contour on the grid, counter-clockwise; edge k runs from point k to point k + 1 and is input
// edge `firstEdge + k`.
struct GridContour {
    std::vector<GridPoint> points;
    int firstEdge = 0;
};

// A vertex of a part being built: where it lies (grid units, a crossing unrounded) and the input
// edges it lies on: both edges of a crossing, or none for an input vertex.
struct CutVertex {
    Vec2 at;
    int out = -1;       ///< the input edge along which the part's next edge runs
    int edgeA = -1;     ///< crossing edges; edgeA < 0 for an input vertex
    int edgeB = -1;
    GridPoint input;    ///< the input vertex when edgeA < 0
};

// Everything one cut works with: the input edges and the rows of the sweep.
struct GridCut {
    std::vector<GridPoint> edgeFrom;
    std::vector<GridPoint> edgeTo;
    std::vector<GridInt> rows;  ///< every vertex's y: where the sweep stops and clamps its crossings
};

// The contour on the grid, counter-clockwise, its edges added to the cut; false where rounding leaves
// repeated or collinear neighbours, which the library would drop before it cuts.
bool addContour(GridCut& cut, const Polygon& poly, GridContour& contour)
{
    const std::size_t n = poly.size();
    if (n < 3) return false;
    const bool reversed = signedArea(poly) < 0.0;
    contour.points.resize(n);
    for (std::size_t k = 0; k < n; ++k) contour.points[k] = onGrid(poly[reversed ? n - 1 - k : k]);
    contour.firstEdge = static_cast<int>(cut.edgeFrom.size());
    for (std::size_t k = 0; k < n; ++k) {
        const GridPoint p = contour.points[k == 0 ? n - 1 : k - 1];
        const GridPoint q = contour.points[k];
        const GridPoint r = contour.points[k + 1 == n ? 0 : k + 1];
        if (q == r || gridCross(p, q, r) <= 0) return false;  // convex, turning left at every vertex
        cut.edgeFrom.push_back(q);
        cut.edgeTo.push_back(r);
        cut.rows.push_back(q.y);
    }
    return true;
}

// Whether the point keeps the clearance from the segment a-b.
bool clearOfSegment(Vec2 p, Vec2 a, Vec2 b)
{
    if (p.x < std::min(a.x, b.x) - kClearance || p.x > std::max(a.x, b.x) + kClearance ||
        p.y < std::min(a.y, b.y) - kClearance || p.y > std::max(a.y, b.y) + kClearance)
        return true;
    return segmentDistance(p, a, b) >= kClearance;
}

// Whether every vertex of `a` near the box keeps the clearance from every edge of `b`, and back.
bool clearOf(const GridContour& a, const GridContour& b, const Box& near)
{
    const auto oneWay = [&](const GridContour& pts, const GridContour& edges) {
        const std::size_t m = edges.points.size();
        for (const GridPoint g : pts.points) {
            const Vec2 p = asVec(g);
            if (p.x < near.minX || p.x > near.maxX || p.y < near.minY || p.y > near.maxY) continue;
            for (std::size_t k = 0; k < m; ++k)
                if (!clearOfSegment(p, asVec(edges.points[k]), asVec(edges.points[k + 1 == m ? 0 : k + 1]))) return false;
        }
        return true;
    };
    return oneWay(a, b) && oneWay(b, a);
}

// The crossing of the lines of two input edges, unrounded.
Vec2 lineCrossing(const GridCut& cut, int e, int f)
{
    const Vec2 a = asVec(cut.edgeFrom[e]);
    const Vec2 d1 = asVec(cut.edgeTo[e]) - a;
    const Vec2 b = asVec(cut.edgeFrom[f]);
    const Vec2 d2 = asVec(cut.edgeTo[f]) - b;
    return a + (cross(b - a, d2) / cross(d1, d2)) * d1;
}

CutVertex inputVertex(GridPoint g, int out) { return {asVec(g), out, -1, -1, g}; }

// One half-plane pass: the part left of input edge `e`; false where a vertex lies on its line.
bool clipToEdge(const GridCut& cut, int e, const std::vector<CutVertex>& in, std::vector<CutVertex>& out)
{
    out.clear();
    const Vec2 a = asVec(cut.edgeFrom[e]);
    const Vec2 dir = asVec(cut.edgeTo[e]) - a;
    const double length = std::hypot(dir.x, dir.y);
    const auto side = [&](const CutVertex& v) { return cross(dir, v.at - a) / length; };
    const CutVertex* prev = &in.back();
    double sPrev = side(*prev);
    for (const CutVertex& v : in) {
        const double s = side(v);
        if (std::abs(s) < kClearance) return false;
        if ((s > 0) != (sPrev > 0)) {
            // Leaving, the part runs on along the cutting edge; entering, along the tile's edge.
            const int along = sPrev > 0 ? e : prev->out;
            out.push_back({lineCrossing(cut, prev->out, e), along, prev->out, e, {}});
        }
        if (s > 0) out.push_back(v);
        prev = &v;
        sPrev = s;
    }
    return true;
}

// Where the boundary of a part crosses a hole's: the part's edge and the hole's, the positions along
// each, and whether the part enters the hole there.
struct HoleCrossing {
    std::size_t partEdge = 0;
    double alongPart = 0.0;
    std::size_t holeEdge = 0;
    double alongHole = 0.0;
    bool entering = false;
};

// Every crossing of the part's boundary with the hole's; false where a vertex of one comes near an
// edge of the other.
bool holeCrossings(const std::vector<CutVertex>& part, const GridContour& hole, std::vector<HoleCrossing>& out)
{
    out.clear();
    const std::size_t n = part.size();
    const std::size_t m = hole.points.size();
    out.reserve(4);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 u = part[i].at;
        const Vec2 v = part[i + 1 == n ? 0 : i + 1].at;
        for (std::size_t j = 0; j < m; ++j) {
            const Vec2 h0 = asVec(hole.points[j]);
            const Vec2 h1 = asVec(hole.points[j + 1 == m ? 0 : j + 1]);
            if (std::min(u.x, v.x) > std::max(h0.x, h1.x) + kClearance ||
                std::max(u.x, v.x) < std::min(h0.x, h1.x) - kClearance ||
                std::min(u.y, v.y) > std::max(h0.y, h1.y) + kClearance ||
                std::max(u.y, v.y) < std::min(h0.y, h1.y) - kClearance)
                continue;
            if (segmentDistance(u, h0, h1) < kClearance || segmentDistance(h0, u, v) < kClearance) return false;
            const Vec2 hd = h1 - h0;
            const Vec2 pd = v - u;
            const double d1 = cross(hd, u - h0);
            const double d2 = cross(hd, v - h0);
            const double d3 = cross(pd, h0 - u);
            const double d4 = cross(pd, h1 - u);
            if ((d1 > 0) == (d2 > 0) || (d3 > 0) == (d4 > 0)) continue;
            out.push_back({i, d1 / (d1 - d2), j, d3 / (d3 - d4), cross(hd, pd) > 0});
        }
    }
    return true;
}

// The part less the hole it crosses twice: from where the part leaves the hole along its own
// boundary to where it enters, then back along the hole's boundary.
std::vector<CutVertex> withoutHole(const GridCut& cut, const std::vector<CutVertex>& part, const GridContour& hole,
                                   const HoleCrossing& enter, const HoleCrossing& exit)
{
    const std::size_t n = part.size();
    const std::size_t m = hole.points.size();
    const int exitHoleEdge = hole.firstEdge + static_cast<int>(exit.holeEdge);
    const int enterHoleEdge = hole.firstEdge + static_cast<int>(enter.holeEdge);
    const int exitPartEdge = part[exit.partEdge].out;
    const int enterPartEdge = part[enter.partEdge].out;
    std::vector<CutVertex> out;
    out.reserve(n + m + 2);
    out.push_back({lineCrossing(cut, exitPartEdge, exitHoleEdge), exitPartEdge, exitPartEdge, exitHoleEdge, {}});
    std::size_t partSteps = (enter.partEdge + n - exit.partEdge) % n;
    if (partSteps == 0 && enter.alongPart < exit.alongPart) partSteps = n;
    for (std::size_t k = 1; k <= partSteps; ++k) out.push_back(part[(exit.partEdge + k) % n]);
    out.push_back({lineCrossing(cut, enterPartEdge, enterHoleEdge), enterHoleEdge, enterPartEdge, enterHoleEdge, {}});
    std::size_t holeSteps = (enter.holeEdge + m - exit.holeEdge) % m;
    if (holeSteps == 0 && exit.alongHole > enter.alongHole) holeSteps = m;
    for (std::size_t k = 0; k < holeSteps; ++k) {
        const std::size_t j = (enter.holeEdge + m - k) % m;
        out.push_back(inputVertex(hole.points[j], hole.firstEdge + static_cast<int>((j + m - 1) % m)));
    }
    return out;
}

// The sweep's rounding: an edge runs from its bottom (larger y) to its top with dx = Δx / Δy.
struct SweepEdge {
    GridPoint bot;
    GridPoint top;
    double dx = 0.0;
    bool horizontal = false;
};

SweepEdge sweepEdge(const GridCut& cut, int e)
{
    SweepEdge s;
    const GridPoint p = cut.edgeFrom[e];
    const GridPoint q = cut.edgeTo[e];
    s.bot = p.y >= q.y ? p : q;
    s.top = p.y >= q.y ? q : p;
    s.horizontal = s.bot.y == s.top.y;
    if (!s.horizontal) s.dx = static_cast<double>(s.top.x - s.bot.x) / static_cast<double>(s.top.y - s.bot.y);
    return s;
}

GridInt sweepRound(double v) { return v < 0 ? static_cast<GridInt>(v - 0.5) : static_cast<GridInt>(v + 0.5); }

GridInt sweepTopX(const SweepEdge& e, GridInt y)
{
    return y == e.top.y ? e.top.x : e.bot.x + sweepRound(e.dx * static_cast<double>(y - e.bot.y));
}

// The crossing of two input edges as the sweep rounds it; false where the sweep would clamp it to a
// row or the edges run parallel.
bool sweepCrossing(const GridCut& cut, const CutVertex& v, GridPoint& out)
{
    const SweepEdge e1 = sweepEdge(cut, v.edgeA);
    const SweepEdge e2 = sweepEdge(cut, v.edgeB);
    if (e1.horizontal || e2.horizontal) {
        if (e1.horizontal == e2.horizontal) return false;
        const SweepEdge& h = e1.horizontal ? e1 : e2;
        out = {sweepTopX(e1.horizontal ? e2 : e1, h.bot.y), h.bot.y};
        return true;
    }
    if (e1.dx == e2.dx) return false;
    const auto nearRow = std::lower_bound(cut.rows.begin(), cut.rows.end(), static_cast<GridInt>(std::ceil(v.at.y - 1.5)));
    if (nearRow != cut.rows.end() && static_cast<double>(*nearRow) <= v.at.y + 1.5) return false;
    if (e1.dx == 0.0 || e2.dx == 0.0) {
        const SweepEdge& vertical = e1.dx == 0.0 ? e1 : e2;
        const SweepEdge& other = e1.dx == 0.0 ? e2 : e1;
        const double b = static_cast<double>(other.bot.y) - static_cast<double>(other.bot.x) / other.dx;
        out = {vertical.bot.x, sweepRound(static_cast<double>(vertical.bot.x) / other.dx + b)};
        return true;
    }
    const double b1 = static_cast<double>(e1.bot.x) - static_cast<double>(e1.bot.y) * e1.dx;
    const double b2 = static_cast<double>(e2.bot.x) - static_cast<double>(e2.bot.y) * e2.dx;
    const double q = (b2 - b1) / (e1.dx - e2.dx);
    out.y = sweepRound(q);
    out.x = std::abs(e1.dx) < std::abs(e2.dx) ? sweepRound(e1.dx * q + b1) : sweepRound(e2.dx * q + b2);
    return true;
}

// The part's contour rounded as the library rounds it, without repeated and collinear vertices as it
// returns contours; false where a crossing cannot be rounded the library's way.
bool roundedContour(const GridCut& cut, const std::vector<CutVertex>& part, Polygon& out)
{
    std::vector<GridPoint> pts;
    pts.reserve(part.size());
    for (const CutVertex& v : part) {
        GridPoint g = v.input;
        if (v.edgeA >= 0 && !sweepCrossing(cut, v, g)) return false;
        pts.push_back(g);
    }
    for (bool removed = true; removed && pts.size() >= 3;) {
        removed = false;
        for (std::size_t k = 0; k < pts.size() && pts.size() >= 3;) {
            const std::size_t n = pts.size();
            const GridPoint p = pts[k == 0 ? n - 1 : k - 1];
            const GridPoint r = pts[k + 1 == n ? 0 : k + 1];
            if (pts[k] == p || gridCross(p, pts[k], r) == 0) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(k));
                removed = true;
            } else {
                ++k;
            }
        }
    }
    out.clear();
    if (pts.size() < 3) return true;
    for (const GridPoint g : pts) out.push_back({g.x / kGridScale, g.y / kGridScale});
    return true;
}

bool boxesMeet(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && a.maxX >= b.minX && a.minY <= b.maxY && a.maxY >= b.minY;
}

Polygon asPolygon(const GridContour& c)
{
    Polygon p;
    p.reserve(c.points.size());
    for (const GridPoint g : c.points) p.push_back(asVec(g));
    return p;
}

// Whether the point lies inside the convex contour, at least the clearance from every edge's line.
bool insideBy(const GridContour& c, Vec2 p)
{
    const std::size_t n = c.points.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 a = asVec(c.points[k]);
        const Vec2 dir = asVec(c.points[k + 1 == n ? 0 : k + 1]) - a;
        if (cross(dir, p - a) < kClearance * std::hypot(dir.x, dir.y)) return false;
    }
    return true;
}

// The holes that share area with the tile; false unless, inside the tile, each lies within the
// outline and clear of it and of the others: there the library's non-zero rule and taking the holes
// out agree. Holes away from the tile only add their rows.
bool nearHoles(GridCut& cut, const Shape& shape, const GridContour& tile, const GridContour& outer, const Box& near,
               std::vector<GridContour>& holes)
{
    const Polygon tilePoly = asPolygon(tile);
    const bool tileInside = std::all_of(tilePoly.begin(), tilePoly.end(), [&](Vec2 v) { return insideBy(outer, v); });
    for (const Polygon& hole : shape.holes) {
        const Box hb = bounds(hole);
        if (!boxesMeet({hb.minX * kGridScale, hb.minY * kGridScale, hb.maxX * kGridScale, hb.maxY * kGridScale}, near)) {
            for (const Vec2 v : hole) cut.rows.push_back(onGrid(v).y);
            continue;
        }
        GridContour h;
        if (!addContour(cut, hole, h) || !clearOf(tile, h, near)) return false;
        const Polygon holePoly = asPolygon(h);
        if (!tileInside && !std::all_of(holePoly.begin(), holePoly.end(), [&](Vec2 v) { return insideBy(outer, v); })) {
            // A hole on the outline (a door): only its part inside the tile must lie within.
            const Polygon shared = clipConvex(holePoly, tilePoly);
            if (shared.size() < 3) continue;
            for (const Vec2 v : shared)
                if (!insideBy(outer, v)) return false;
        }
        for (const GridContour& other : holes)
            if (convexOverlap(holePoly, asPolygon(other)) || !clearOf(h, other, near)) return false;
        holes.push_back(std::move(h));
    }
    return true;
}

}  // namespace

bool clipConvexOnGrid(const Shape& shape, const Polygon& tile, std::vector<Shape>& out)
{
    // The input contours on the grid, and the box where the parts can lie.
    GridCut cut;
    std::size_t vertices = tile.size() + shape.outer.size();
    for (const Polygon& hole : shape.holes) vertices += hole.size();
    cut.edgeFrom.reserve(vertices);
    cut.edgeTo.reserve(vertices);
    cut.rows.reserve(vertices);
    GridContour tileContour;
    GridContour outer;
    if (!addContour(cut, tile, tileContour) || !addContour(cut, shape.outer, outer)) return false;
    Box near;
    for (const GridPoint g : tileContour.points) near.expand(asVec(g));
    near = {near.minX - kClearance, near.minY - kClearance, near.maxX + kClearance, near.maxY + kClearance};
    std::vector<GridContour> holes;
    holes.reserve(shape.holes.size());
    if (!clearOf(tileContour, outer, near) || !nearHoles(cut, shape, tileContour, outer, near, holes)) return false;
    std::sort(cut.rows.begin(), cut.rows.end());

    // The tile's part of the outline.
    // Every pass adds at most one vertex per outline edge.
    std::vector<CutVertex> part;
    std::vector<CutVertex> scratch;
    const std::size_t n = tileContour.points.size();
    part.reserve(n + outer.points.size());
    scratch.reserve(n + outer.points.size());
    for (std::size_t k = 0; k < n; ++k)
        part.push_back(inputVertex(tileContour.points[k], tileContour.firstEdge + static_cast<int>(k)));
    for (std::size_t k = 0; k < outer.points.size(); ++k) {
        if (!clipToEdge(cut, outer.firstEdge + static_cast<int>(k), part, scratch)) return false;
        std::swap(part, scratch);
        if (part.size() < 3) return false;
    }

    // The holes it meets: taken out through two crossings, or kept whole inside.
    std::vector<const GridContour*> inside;
    std::vector<HoleCrossing> crossings;
    for (const GridContour& h : holes) {
        if (!holeCrossings(part, h, crossings)) return false;
        if (crossings.empty()) {
            // No crossing: the hole lies inside the part, apart from it, or around it (left to the library).
            Polygon partPoly;
            partPoly.reserve(part.size());
            for (const CutVertex& v : part) partPoly.push_back(v.at);
            if (contains(partPoly, asVec(h.points.front()))) inside.push_back(&h);
            else if (insideBy(h, part.front().at)) return false;
            continue;
        }
        if (crossings.size() != 2 || crossings[0].entering == crossings[1].entering) return false;
        const HoleCrossing& enter = crossings[0].entering ? crossings[0] : crossings[1];
        const HoleCrossing& exit = crossings[0].entering ? crossings[1] : crossings[0];
        part = withoutHole(cut, part, h, enter, exit);
    }
    if (!inside.empty() && holes.size() > 1) return false;

    // Rounded as the library rounds.
    Shape result;
    if (!roundedContour(cut, part, result.outer)) return false;
    for (const GridContour* h : inside) {
        std::vector<CutVertex> hv;
        for (std::size_t k = 0; k < h->points.size(); ++k) hv.push_back(inputVertex(h->points[k], -1));
        Polygon hole;
        if (!roundedContour(cut, hv, hole)) return false;
        std::reverse(hole.begin(), hole.end());
        result.holes.push_back(std::move(hole));
    }
    if (result.outer.size() >= 3) out.push_back(std::move(result));
    return true;
}

}  // namespace qor::geom
