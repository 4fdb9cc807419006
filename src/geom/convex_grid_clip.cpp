// The tile's part of the outline by half-plane passes, then each hole taken out through its two
// crossings. Every vertex keeps the input edges it lies on, and is rounded at the end from those
// edges' grid end points with the sweep's own formulas, so that the parts match the library's.
#include "geom/convex_grid_clip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "geom/polygon.h"

namespace qor::geom {
namespace {

using GridInt = std::int64_t;

// A vertex of a part being built: where it lies (grid units, a crossing unrounded) and the input
// edges it lies on: both edges of a crossing, or none for an input vertex.
struct CutVertex {
    Vec2 at;
    int out = -1;       ///< the input edge along which the part's next edge runs
    int edgeA = -1;     ///< crossing edges; edgeA < 0 for an input vertex
    int edgeB = -1;
    GridPoint input;    ///< the input vertex when edgeA < 0
};

// The input edges of one cut: the prepared face's, then the tile's, numbered on after them.
struct GridCut {
    const GridFace& face;
    const GridContour& tile;

    GridPoint from(int e) const
    {
        return e < tile.firstEdge ? face.edgeFrom[e] : tile.points[e - tile.firstEdge];
    }
    GridPoint to(int e) const
    {
        if (e < tile.firstEdge) return face.edgeTo[e];
        const std::size_t k = static_cast<std::size_t>(e - tile.firstEdge) + 1;
        return tile.points[k == tile.points.size() ? 0 : k];
    }
};

// The crossing of the lines of two input edges, unrounded.
Vec2 lineCrossing(const GridCut& cut, int e, int f)
{
    const Vec2 a = asVec(cut.from(e));
    const Vec2 d1 = asVec(cut.to(e)) - a;
    const Vec2 b = asVec(cut.from(f));
    const Vec2 d2 = asVec(cut.to(f)) - b;
    return a + (cross(b - a, d2) / cross(d1, d2)) * d1;
}

CutVertex inputVertex(GridPoint g, int out) { return {asVec(g), out, -1, -1, g}; }

// One half-plane pass: the part left of input edge `e`; false where a vertex lies on its line.
bool clipToEdge(const GridCut& cut, int e, const std::vector<CutVertex>& in, std::vector<CutVertex>& out)
{
    out.clear();
    const Vec2 a = asVec(cut.from(e));
    const Vec2 dir = asVec(cut.to(e)) - a;
    const double length = std::hypot(dir.x, dir.y);
    const auto side = [&](const CutVertex& v) { return cross(dir, v.at - a) / length; };
    const CutVertex* prev = &in.back();
    double sPrev = side(*prev);
    for (const CutVertex& v : in) {
        const double s = side(v);
        if (std::abs(s) < kGridClearance) return false;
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

// The crossings of a part with a hole: a part that crosses a hole more than twice is left to the library.
struct HoleCrossings {
    std::array<HoleCrossing, 2> at;
    std::size_t count = 0;
};

// Every crossing of the part's boundary with the hole's; false where a vertex of one comes near an
// edge of the other or they cross more than twice.
bool holeCrossings(const std::vector<CutVertex>& part, const GridContour& hole, HoleCrossings& out)
{
    out.count = 0;
    const std::size_t n = part.size();
    const std::size_t m = hole.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 u = part[i].at;
        const Vec2 v = part[i + 1 == n ? 0 : i + 1].at;
        for (std::size_t j = 0; j < m; ++j) {
            const Vec2 h0 = hole.corners[j];
            const Vec2 h1 = hole.corners[j + 1 == m ? 0 : j + 1];
            if (std::min(u.x, v.x) > std::max(h0.x, h1.x) + kGridClearance ||
                std::max(u.x, v.x) < std::min(h0.x, h1.x) - kGridClearance ||
                std::min(u.y, v.y) > std::max(h0.y, h1.y) + kGridClearance ||
                std::max(u.y, v.y) < std::min(h0.y, h1.y) - kGridClearance)
                continue;
            if (segmentDistance(u, h0, h1) < kGridClearance || segmentDistance(h0, u, v) < kGridClearance) return false;
            const Vec2 hd = h1 - h0;
            const Vec2 pd = v - u;
            const double d1 = cross(hd, u - h0);
            const double d2 = cross(hd, v - h0);
            const double d3 = cross(pd, h0 - u);
            const double d4 = cross(pd, h1 - u);
            if ((d1 > 0) == (d2 > 0) || (d3 > 0) == (d4 > 0)) continue;
            if (out.count == out.at.size()) return false;
            out.at[out.count++] = {i, d1 / (d1 - d2), j, d3 / (d3 - d4), cross(hd, pd) > 0};
        }
    }
    return true;
}

// The part less the hole it crosses twice: from where the part leaves the hole along its own
// boundary to where it enters, then back along the hole's boundary.
void withoutHole(const GridCut& cut, const std::vector<CutVertex>& part, const GridContour& hole,
                 const HoleCrossing& enter, const HoleCrossing& exit, std::vector<CutVertex>& out)
{
    const std::size_t n = part.size();
    const std::size_t m = hole.points.size();
    const int exitHoleEdge = hole.firstEdge + static_cast<int>(exit.holeEdge);
    const int enterHoleEdge = hole.firstEdge + static_cast<int>(enter.holeEdge);
    const int exitPartEdge = part[exit.partEdge].out;
    const int enterPartEdge = part[enter.partEdge].out;
    out.clear();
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
    const GridPoint p = cut.from(e);
    const GridPoint q = cut.to(e);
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

// Whether a row of the sweep, a vertex's y of the face or the tile, lies within 1.5 units of y, where
// the sweep would clamp a crossing to it.
bool nearRow(const GridCut& cut, double y)
{
    const GridInt lowest = static_cast<GridInt>(std::ceil(y - 1.5));
    const auto row = std::lower_bound(cut.face.rows.begin(), cut.face.rows.end(), lowest);
    if (row != cut.face.rows.end() && static_cast<double>(*row) <= y + 1.5) return true;
    return std::any_of(cut.tile.points.begin(), cut.tile.points.end(),
                       [&](GridPoint p) { return p.y >= lowest && static_cast<double>(p.y) <= y + 1.5; });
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
    if (nearRow(cut, v.at.y)) return false;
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
bool roundedContour(const GridCut& cut, const std::vector<CutVertex>& part, std::vector<GridPoint>& pts, Polygon& out)
{
    pts.clear();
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
    out.reserve(pts.size());
    for (const GridPoint g : pts) out.push_back({g.x / kGridScale, g.y / kGridScale});
    return true;
}

bool boxesMeet(const Box& a, const Box& b)
{
    return a.minX <= b.maxX && a.maxX >= b.minX && a.minY <= b.maxY && a.maxY >= b.minY;
}

// Whether every tile vertex lies inside the outline by the clearance; worked out once, when first asked.
struct TileInside {
    const GridCut& cut;
    int known = -1;

    bool operator()()
    {
        if (known < 0)
            known = std::all_of(cut.tile.corners.begin(), cut.tile.corners.end(),
                                [&](Vec2 v) { return insideBy(cut.face.outer, v); });
        return known == 1;
    }
};

// Whether the hole shares no area with the holes taken before it and keeps clear of them around the
// tile.
bool clearOfEarlier(const GridCut& cut, const GridContour& hole, const std::vector<std::size_t>& earlier, const Box& near)
{
    for (const std::size_t j : earlier) {
        const GridContour& other = cut.face.holes[j].contour;
        if (convexOverlap(hole.corners, other.corners) || !clearOf(hole, other, near)) return false;
    }
    return true;
}

// The holes that share area with the tile; false unless, inside the tile, each lies within the
// outline and clear of it and of the others: there the library's non-zero rule and taking the holes
// out agree.
bool nearHoles(const GridCut& cut, const Box& near, std::vector<std::size_t>& holes)
{
    TileInside tileInside{cut};
    for (std::size_t i = 0; i < cut.face.holes.size(); ++i) {
        const GridHole& h = cut.face.holes[i];
        if (!boxesMeet(h.box, near)) continue;
        if (h.contour.points.empty() || !clearOf(cut.tile, h.contour, near)) return false;
        if (!h.withinOuter && !tileInside()) {
            // A hole on the outline (a door): only its part inside the tile must lie within.
            const Polygon shared = clipConvex(h.contour.corners, cut.tile.corners);
            if (shared.size() < 3) continue;
            if (!std::all_of(shared.begin(), shared.end(), [&](Vec2 v) { return insideBy(cut.face.outer, v); }))
                return false;
        }
        if (!clearOfEarlier(cut, h.contour, holes, near)) return false;
        holes.push_back(i);
    }
    return true;
}

// The tile's part of the outline, one half-plane pass per outline edge; false where a vertex lies on
// an edge's line or less than a triangle is left.
bool outlinePart(const GridCut& cut, std::vector<CutVertex>& part, std::vector<CutVertex>& scratch)
{
    const GridContour& outer = cut.face.outer;
    const std::size_t n = cut.tile.points.size();
    // Every pass adds at most one vertex per outline edge.
    part.reserve(n + outer.points.size());
    scratch.reserve(n + outer.points.size());
    for (std::size_t k = 0; k < n; ++k)
        part.push_back(inputVertex(cut.tile.points[k], cut.tile.firstEdge + static_cast<int>(k)));
    for (std::size_t k = 0; k < outer.points.size(); ++k) {
        if (!clipToEdge(cut, outer.firstEdge + static_cast<int>(k), part, scratch)) return false;
        std::swap(part, scratch);
        if (part.size() < 3) return false;
    }
    return true;
}

// Whether the hole, crossing the part nowhere, lies inside it (then `inside` gets it); false where
// it lies around the part, left to the library.
bool holeApart(const std::vector<CutVertex>& part, const GridHole& hole, std::vector<const GridContour*>& inside)
{
    Polygon partPoly;
    partPoly.reserve(part.size());
    for (const CutVertex& v : part) partPoly.push_back(v.at);
    if (contains(partPoly, hole.contour.corners.front())) inside.push_back(&hole.contour);
    else if (insideBy(hole.contour, part.front().at)) return false;
    return true;
}

// The holes the part meets taken out through two crossings, or kept whole inside (`inside`); false
// where a hole meets the part otherwise.
bool cutHoles(const GridCut& cut, const std::vector<std::size_t>& holes, std::vector<CutVertex>& part,
              std::vector<CutVertex>& scratch, std::vector<const GridContour*>& inside)
{
    HoleCrossings crossings;
    for (const std::size_t i : holes) {
        const GridHole& h = cut.face.holes[i];
        if (!holeCrossings(part, h.contour, crossings)) return false;
        if (crossings.count == 0) {
            if (!holeApart(part, h, inside)) return false;
            continue;
        }
        const HoleCrossing* c = crossings.at.data();
        if (crossings.count != 2 || c[0].entering == c[1].entering) return false;
        const HoleCrossing& enter = c[0].entering ? c[0] : c[1];
        const HoleCrossing& exit = c[0].entering ? c[1] : c[0];
        withoutHole(cut, part, h.contour, enter, exit, scratch);
        std::swap(part, scratch);
    }
    return inside.empty() || holes.size() <= 1;
}

// The working lists of one cut, kept per thread so that cutting a tile allocates little beyond its
// result.
struct CutBuffers {
    GridContour tile;
    std::vector<std::size_t> holes;  ///< the face's holes near the tile
    std::vector<CutVertex> part;
    std::vector<CutVertex> scratch;
    std::vector<const GridContour*> inside;
    std::vector<GridPoint> rounded;

    void clear()
    {
        holes.clear();
        part.clear();
        scratch.clear();
        inside.clear();
    }
};

// The part and the holes inside it rounded as the library rounds; false where a crossing cannot be.
bool roundedShape(const GridCut& cut, CutBuffers& buffers, Shape& result)
{
    if (!roundedContour(cut, buffers.part, buffers.rounded, result.outer)) return false;
    for (const GridContour* h : buffers.inside) {
        buffers.scratch.clear();
        for (const GridPoint g : h->points) buffers.scratch.push_back(inputVertex(g, -1));
        Polygon hole;
        if (!roundedContour(cut, buffers.scratch, buffers.rounded, hole)) return false;
        std::reverse(hole.begin(), hole.end());
        result.holes.push_back(std::move(hole));
    }
    return true;
}

}  // namespace

bool clipConvexOnGrid(const GridFace& face, const Polygon& tile, std::vector<Shape>& out)
{
    thread_local CutBuffers buffers;
    buffers.clear();

    // The tile on the grid, its edges numbered after the face's, and the box where the parts can lie.
    GridContour& tileContour = buffers.tile;
    if (!face.usable || !gridContourOf(tile, tileContour)) return false;
    tileContour.firstEdge = static_cast<int>(face.edgeFrom.size());
    const GridCut cut{face, tileContour};
    Box near;
    for (const Vec2 v : tileContour.corners) near.expand(v);
    near = {near.minX - kGridClearance, near.minY - kGridClearance, near.maxX + kGridClearance, near.maxY + kGridClearance};
    if (!clearOf(tileContour, face.outer, near) || !nearHoles(cut, near, buffers.holes)) return false;

    // The tile's part of the outline less the holes it meets, rounded as the library rounds.
    Shape result;
    if (!outlinePart(cut, buffers.part, buffers.scratch) ||
        !cutHoles(cut, buffers.holes, buffers.part, buffers.scratch, buffers.inside) ||
        !roundedShape(cut, buffers, result))
        return false;
    if (result.outer.size() >= 3) out.push_back(std::move(result));
    return true;
}

bool clipConvexOnGrid(const Shape& shape, const Polygon& tile, std::vector<Shape>& out)
{
    return clipConvexOnGrid(gridFaceOf(shape), tile, out);
}

}  // namespace qor::geom
