// Placing one tile on a face: the layout frame, the face and the motif prepared for clipping, the
// cheap whole-tile test, and cutting with the convex clip or the polygon booleans.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

#include "geom/boolean.h"
#include "geom/convex_grid_clip.h"
#include "geom/polygon.h"
#include "geom/rectilinear_clip.h"
#include "layout/lay_pattern.h"

namespace qor::layout {
namespace {

bool boxesOverlap(const geom::Box& a, const geom::Box& b)
{
    return a.minX < b.maxX && a.maxX > b.minX && a.minY < b.maxY && a.maxY > b.minY;
}

geom::Box translatedBox(const geom::Box& b, geom::Vec2 t) { return {b.minX + t.x, b.minY + t.y, b.maxX + t.x, b.maxY + t.y}; }

// Whether some stretch of the segment p0-p1 runs strictly inside the convex counter-clockwise tile
// (Cyrus-Beck clipping against the tile's edges pulled in by a micrometre-scale tolerance).
bool segmentEntersTile(geom::Vec2 p0, geom::Vec2 p1, const geom::Polygon& tile)
{
    constexpr double kInside = 1e-6;  // mm: touching the tile's edge is not entering it
    double t0 = 0.0;
    double t1 = 1.0;
    const std::size_t n = tile.size();
    for (std::size_t k = 0; k < n && t0 < t1; ++k) {
        const geom::Vec2 a = tile[k];
        const geom::Vec2 edge = tile[k + 1 == n ? 0 : k + 1] - a;
        const double length = std::hypot(edge.x, edge.y);
        if (length < 1e-12) continue;
        const double d0 = geom::cross(edge, p0 - a) / length - kInside;
        const double d1 = geom::cross(edge, p1 - a) / length - kInside;
        if (d0 <= 0 && d1 <= 0) return false;
        if (d0 > 0 && d1 > 0) continue;
        const double cut = d0 / (d0 - d1);
        if (d0 <= 0) t0 = std::max(t0, cut);
        else t1 = std::min(t1, cut);
    }
    const geom::Vec2 along = p1 - p0;
    return (t1 - t0) * std::hypot(along.x, along.y) > 1e-6;
}

// Whether any edge of the contour crosses the interior of the tile. On a non-convex face a notch can
// cut right through a tile while every tile corner lies inside and no face corner inside the tile.
bool contourCrossesTile(const geom::Polygon& contour, const geom::Polygon& tile, const geom::Box& tileBox)
{
    const std::size_t n = contour.size();
    for (std::size_t k = 0; k < n; ++k) {
        const geom::Vec2 p0 = contour[k];
        const geom::Vec2 p1 = contour[k + 1 == n ? 0 : k + 1];
        const geom::Box edgeBox{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
        if (edgeBox.maxX <= tileBox.minX || edgeBox.minX >= tileBox.maxX || edgeBox.maxY <= tileBox.minY ||
            edgeBox.minY >= tileBox.maxY)
            continue;
        if (segmentEntersTile(p0, p1, tile)) return true;
    }
    return false;
}

// Whether the contour is a rectangle whose edges run exactly along the axes: four edges, each
// keeping x or y, around some area.
bool isAxisBox(const geom::Polygon& p)
{
    if (p.size() != 4 || geom::absArea(p) == 0.0) return false;
    for (std::size_t k = 0; k < 4; ++k)
        if (p[k].x != p[(k + 1) % 4].x && p[k].y != p[(k + 1) % 4].y) return false;
    return true;
}

bool strictlyWithin(const geom::Box& inner, const geom::Box& outer)
{
    return inner.minX > outer.minX && inner.maxX < outer.maxX && inner.minY > outer.minY && inner.maxY < outer.maxY;
}

bool clearOfBoxes(const geom::Box& box, const std::vector<geom::Box>& others)
{
    for (const geom::Box& o : others)
        if (boxesOverlap(box, o)) return false;
    return true;
}

// The cheap whole test: corners inside, no face corner inside the tile, no hole box touched; on a
// non-convex face also no face edge through the tile. On a face whose outline is an axis rectangle, a
// tile whose box lies strictly within it has every corner inside and covers no face corner.
bool liesInside(const ClipFace& face, const geom::Polygon& tile, const geom::Box& tileBox)
{
    if (face.outerIsBox && strictlyWithin(tileBox, face.bounds)) return clearOfBoxes(tileBox, face.holeBounds);
    if (!geom::fitsInside(face.shape.outer, tile, face.holeBounds)) return false;
    return face.convex || !contourCrossesTile(face.shape.outer, tile, tileBox);
}

// Whether the tile lies in a bay of a non-convex face, outside it: when no face edge enters the
// tile, the tile is wholly inside or wholly outside, and its centre tells which.
bool liesOutside(const ClipFace& face, const geom::Polygon& tile, const geom::Box& tileBox)
{
    geom::Vec2 centre;
    for (const geom::Vec2 p : tile) centre = centre + p;
    centre = centre * (1.0 / static_cast<double>(tile.size()));
    return !geom::contains(face.shape.outer, centre) && !contourCrossesTile(face.shape.outer, tile, tileBox);
}

// Whether the tile lies wholly inside one of the face's holes, where it would leave nothing; the
// tiles of a window or door area are dropped this way without the polygon booleans.
bool liesInHole(const ClipFace& face, const geom::Polygon& tile, const geom::Box& tileBox)
{
    static const std::vector<geom::Box> kNoBoxes;
    for (std::size_t k = 0; k < face.shape.holes.size(); ++k) {
        const geom::Box& hb = face.holeBounds[k];
        if (tileBox.minX < hb.minX || tileBox.maxX > hb.maxX || tileBox.minY < hb.minY || tileBox.maxY > hb.maxY) continue;
        const geom::Polygon& hole = face.shape.holes[k];
        if (geom::fitsInside(hole, tile, kNoBoxes) && !contourCrossesTile(hole, tile, tileBox)) return true;
    }
    return false;
}

// Whether the tile shares area with a hole of the face. Boxes decide first; a convex tile and a convex
// hole whose boxes meet (often only box corners, on a face laid at an angle) are tested exactly.
bool overlapsHole(const ClipFace& face, const geom::Polygon& tile, const geom::Box& tileBox)
{
    bool tileConvex = false;
    bool tileConvexKnown = false;
    for (std::size_t k = 0; k < face.holeBounds.size(); ++k) {
        if (!boxesOverlap(tileBox, face.holeBounds[k])) continue;
        if (!face.holeConvex[k]) return true;
        if (!tileConvexKnown) {
            tileConvex = geom::isConvex(tile);
            tileConvexKnown = true;
        }
        if (!tileConvex || geom::convexOverlap(tile, face.shape.holes[k])) return true;
    }
    return false;
}

void mapToFace(const LayoutFrame& frame, geom::Polygon& poly)
{
    for (geom::Vec2& p : poly) p = toFace(frame, p);
}

// Whether the face's contour crosses the convex tile's boundary exactly twice, each time cleanly (no
// vertex of one on an edge of the other): the part of the face inside the tile is then one polygon.
bool crossesTileTwice(const geom::Polygon& contour, const geom::Polygon& tile, const geom::Box& tileBox)
{
    constexpr double kTouch = 1e-9;  // relative to the edge lengths: closer than this is touching
    int crossings = 0;
    const std::size_t n = contour.size();
    const std::size_t m = tile.size();
    for (std::size_t k = 0; k < n; ++k) {
        const geom::Vec2 p0 = contour[k];
        const geom::Vec2 p1 = contour[k + 1 == n ? 0 : k + 1];
        if (std::max(p0.x, p1.x) < tileBox.minX || std::min(p0.x, p1.x) > tileBox.maxX ||
            std::max(p0.y, p1.y) < tileBox.minY || std::min(p0.y, p1.y) > tileBox.maxY)
            continue;
        const geom::Vec2 e = p1 - p0;
        for (std::size_t j = 0; j < m; ++j) {
            const geom::Vec2 a = tile[j];
            const geom::Vec2 f = tile[j + 1 == m ? 0 : j + 1] - a;
            const double scale = std::sqrt(geom::dot(e, e) * geom::dot(f, f));
            const double d1 = geom::cross(f, p0 - a);
            const double d2 = geom::cross(f, p1 - a);
            const double d3 = geom::cross(e, a - p0);
            const double d4 = geom::cross(e, a + f - p0);
            if ((d1 > 0 && d2 > 0) || (d1 < 0 && d2 < 0) || (d3 > 0 && d4 > 0) || (d3 < 0 && d4 < 0)) continue;
            const double touch = kTouch * scale;
            if (std::min({std::abs(d1), std::abs(d2), std::abs(d3), std::abs(d4)}) <= touch) return false;
            if (++crossings > 2) return false;
        }
    }
    return crossings == 2;
}

// The parts of a tile cut to the face, in the frame, outer contours counter-clockwise, and whether the
// polygon booleans' grid holds them: the convex clip works in doubles and makes one part without holes.
struct Cut {
    std::vector<geom::Shape> parts;
    bool onGrid = true;
};

// The convex clip of the contour to the convex tile as the one part of a cut. A contour that is not
// convex leaves runs back along a tile edge where it leaves the tile and comes back, which would widen
// the part's box to the tile's: the caller asks to drop them with the collinear vertices.
Cut convexCut(const geom::Polygon& contour, const geom::Polygon& tile, bool dropCollinear)
{
    Cut cut;
    cut.onGrid = false;
    geom::Polygon part = geom::clipConvex(contour, tile);
    if (dropCollinear) part = geom::withoutCollinear(std::move(part));
    if (part.size() >= 3) cut.parts.push_back({geom::ccw(std::move(part)), {}});
    return cut;
}

const geom::GridFace& gridOf(const ClipFace& face)
{
    if (!face.grid) face.grid = geom::gridFaceOf(face.shape);
    return *face.grid;
}

// The tile cut by the polygon booleans; an axis rectangle where the face's edges run along the axes
// (most tiles on walls and floors with rectangular openings) is cut by cell arithmetic to the same parts.
// Away from holes, a convex tile whose edge the face's contour crosses once on the way in and once on
// the way out leaves one part, which the convex clip gives once its doubled-back edges are dropped.
// Near the openings of a convex face, a convex tile (a face laid at an angle, hexagons) is cut on the
// library's grid to the same parts.
Cut clipToFace(const ClipFace& face, const geom::Polygon& polygon, const geom::Box& placedBox, bool clearOfHoles)
{
    Cut cut;
    if (geom::isAxisRectangle(polygon) && geom::clipRectilinearToBox(face.shape, polygon, cut.parts)) return cut;
    if (!clearOfHoles && face.convex && geom::isConvex(polygon) &&
        geom::clipConvexOnGrid(gridOf(face), polygon, cut.parts))
        return cut;
    if (clearOfHoles && geom::isConvex(polygon) && crossesTileTwice(face.shape.outer, polygon, placedBox))
        return convexCut(face.shape.outer, polygon, true);
    cut.parts = geom::clipTo(face.shape, polygon);
    return cut;
}

// The parts of the placed tile that lie on the face.
Cut clipParts(const ClipFace& face, const geom::Polygon& polygon, const geom::Box& placedBox)
{
    const bool nearHole = overlapsHole(face, polygon, placedBox);
    if (nearHole && liesInHole(face, polygon, placedBox)) return {};
    if (!face.convex && liesOutside(face, polygon, placedBox)) return {};
    if (nearHole) return clipToFace(face, polygon, placedBox, false);
    if (!face.convex) return clipToFace(face, polygon, placedBox, true);
    return convexCut(face.shape.outer, polygon, false);
}

// Turns the contour to start after its lowest vertex (the rightmost of several), where the polygon
// booleans mostly start theirs.
void startAfterLowest(geom::Polygon& poly)
{
    auto first = std::min_element(poly.begin(), poly.end(), [](geom::Vec2 a, geom::Vec2 b) {
        return a.y < b.y || (a.y == b.y && a.x > b.x);
    });
    if (first == poly.end()) return;
    std::rotate(poly.begin(), ++first == poly.end() ? poly.begin() : first, poly.end());
}

// Every contour of the parts started after its lowest vertex: the booleans start a contour where the
// face's contour happens to start, and the narrow-width search, whose bisection ends where its tests
// of the part decide, should see the same part whichever corner the face was drawn from.
void startAfterLowest(std::vector<geom::Shape>& parts)
{
    for (geom::Shape& part : parts) {
        startAfterLowest(part.outer);
        for (geom::Polygon& hole : part.holes) startAfterLowest(hole);
    }
}

// The convex clip's part for the width search on the polygon booleans' grid, started after its
// lowest vertex. A face mapped from far off the origin or turned with its pattern reaches the frame
// off by the rounding of the mapping, and the search's bisection turns wherever a rounding tips one
// of its tests; on the grid the part is the same. The copy lives in a buffer of the thread, reused
// from piece to piece.
const geom::Shape& onBooleanGrid(const geom::Polygon& part)
{
    thread_local geom::Shape settled;
    settled.outer.clear();
    for (const geom::Vec2 v : part) {
        const geom::GridPoint g = geom::onGrid(v);
        settled.outer.push_back({static_cast<double>(g.x) / geom::kGridScale,
                                 static_cast<double>(g.y) / geom::kGridScale});
    }
    startAfterLowest(settled.outer);
    return settled;
}

// Extents of the parts in the frame, against the tile's own box.
void measureExtents(LaidTile& piece, std::span<const geom::Shape> parts, const geom::Box& tileBox)
{
    geom::Box partsBox;
    for (const geom::Shape& part : parts)
        for (const geom::Vec2 p : part.outer) partsBox.expand(p);
    const double tw = tileBox.maxX - tileBox.minX;
    const double th = tileBox.maxY - tileBox.minY;
    const double ew = std::min(tw, partsBox.maxX - partsBox.minX);
    const double eh = std::min(th, partsBox.maxY - partsBox.minY);
    piece.longExtent = th > tw ? eh : ew;
    piece.shortExtent = th > tw ? ew : eh;
}

// Narrowest width, measured in the frame where the cut of a rectangular tile stays axis-parallel.
void measureWidth(LaidTile& piece, std::span<const geom::Shape> parts, const geom::Box& tileBox, double minCut,
                  CutMeasure measure)
{
    if (piece.whole) {
        piece.minWidth = std::min(tileBox.maxX - tileBox.minX, tileBox.maxY - tileBox.minY);
    } else if (measure == CutMeasure::NarrowFlags) {
        piece.minWidth = std::numeric_limits<double>::quiet_NaN();
        piece.narrow = std::any_of(parts.begin(), parts.end(),
                                   [minCut](const geom::Shape& part) { return geom::narrowerThan(part, minCut); });
    } else {
        piece.minWidth = 1e300;
        for (const geom::Shape& part : parts)
            piece.minWidth = std::min(piece.minWidth, geom::narrowWidth(part, minCut));
        piece.narrow = minCut - geom::kNarrowCutMargin > piece.minWidth;
    }
}

}  // namespace

geom::Vec2 coordsOf(const Lattice& lattice, geom::Vec2 p)
{
    const geom::Vec2 a = lattice.a;
    const geom::Vec2 b = lattice.b;
    return {(p.x * b.y - p.y * b.x) / lattice.det, (p.y * a.x - p.x * a.y) / lattice.det};
}

LayoutFrame frameOf(const LayoutParams& params)
{
    const double radians = params.angle * 3.141592653589793 / 180.0;
    return {params.origin, std::cos(radians), std::sin(radians)};
}

geom::Vec2 toFrame(const LayoutFrame& f, geom::Vec2 q)
{
    const geom::Vec2 d = q - f.origin;
    return {d.x * f.cosA + d.y * f.sinA, -d.x * f.sinA + d.y * f.cosA};
}

geom::Vec2 toFace(const LayoutFrame& f, geom::Vec2 p)
{
    return {p.x * f.cosA - p.y * f.sinA + f.origin.x, p.x * f.sinA + p.y * f.cosA + f.origin.y};
}

ClipFace faceClipper(const geom::Shape& face, const LayoutParams& params)
{
    ClipFace clip;
    clip.frame = frameOf(params);
    const auto mapped = [&](const geom::Polygon& poly) {
        geom::Polygon out;
        out.reserve(poly.size());
        for (const geom::Vec2 q : poly) out.push_back(toFrame(clip.frame, q));
        return out;
    };
    clip.shape.outer = mapped(face.outer);
    clip.shape.holes.reserve(face.holes.size());
    clip.holeBounds.reserve(face.holes.size());
    for (const geom::Polygon& hole : face.holes) {
        clip.shape.holes.push_back(mapped(hole));
        clip.holeBounds.push_back(geom::bounds(clip.shape.holes.back()));
        clip.holeConvex.push_back(geom::isConvex(clip.shape.holes.back()));
    }
    clip.bounds = geom::bounds(clip.shape.outer);
    clip.convex = geom::isConvex(clip.shape.outer);
    clip.outerIsBox = isAxisBox(clip.shape.outer);
    return clip;
}

std::vector<TileTemplate> motifTilesOf(const Pattern& pattern, const Lattice& lattice, const LayoutParams& params,
                                       double& reach)
{
    std::vector<TileTemplate> templates;
    templates.reserve(pattern.motif.size());
    for (const MotifTile& tile : pattern.motif) {
        const geom::Polygon module = evalPolygon(tile.polygon, lattice.moduleL, lattice.moduleW);
        for (const geom::Vec2 v : module) reach = std::max(reach, std::hypot(v.x, v.y));
        TileTemplate t;
        t.slot = tile.slot;
        t.polygon = geom::offsetPolygon(module, params.joint / 2);
        t.bounds = geom::bounds(t.polygon);
        t.area = geom::absArea(t.polygon);
        templates.push_back(std::move(t));
    }
    return templates;
}

void addClippedTile(LayoutResult& result, const ClipFace& face, const TileTemplate& tile, geom::Vec2 t)
{
    // Boxes first: most tiles of the loop miss the face and cost nothing more.
    const geom::Box placedBox = translatedBox(tile.bounds, t);
    if (!boxesOverlap(placedBox, face.bounds)) return;

    geom::Polygon polygon;
    polygon.reserve(tile.polygon.size());
    for (const geom::Vec2 p : tile.polygon) polygon.push_back(p + t);

    LaidTile piece;
    piece.slot = tile.slot;
    piece.fullArea = tile.area;
    if (liesInside(face, polygon, placedBox)) {
        const double w = tile.bounds.maxX - tile.bounds.minX;
        const double h = tile.bounds.maxY - tile.bounds.minY;
        piece.area = piece.fullArea;
        piece.whole = true;
        piece.minWidth = piece.shortExtent = std::min(w, h);
        piece.longExtent = std::max(w, h);
        mapToFace(face.frame, polygon);
        piece.bounds = geom::bounds(polygon);
        piece.outline = std::move(polygon);
    } else if (!cutPiece(piece, face, std::move(polygon), placedBox, tile.bounds, result.minCut, result.measured)) {
        return;
    }

    result.tiledArea += piece.area;
    ++(piece.whole ? result.whole : result.cut);
    if (piece.narrow) ++result.narrow;
    result.pieces.push_back(std::move(piece));
}

bool cutPiece(LaidTile& piece, const ClipFace& face, geom::Polygon polygon, const geom::Box& placedBox,
              const geom::Box& tileBox, double minCut, CutMeasure measure)
{
    // Clip and weigh.
    Cut cut = clipParts(face, polygon, placedBox);
    std::vector<geom::Shape>& parts = cut.parts;
    const double laid = geom::area(parts);
    if (laid < 1.0) return false;
    piece.area = std::min(piece.fullArea, laid);
    piece.whole = laid >= piece.fullArea - (piece.fullArea * 1e-6 + 0.5);

    // The measures depend on the piece alone, not on the corner the face's contour starts at nor on
    // the rounding of a face mapped from far off the origin or turned with its pattern: the booleans'
    // parts are started after their lowest vertex, and the convex clip's one part is measured on
    // their grid.
    measureExtents(piece, parts, tileBox);
    std::span<const geom::Shape> measured = parts;
    if (cut.onGrid) startAfterLowest(parts);
    else if (!piece.whole) measured = {&onBooleanGrid(parts.front().outer), 1};
    measureWidth(piece, measured, tileBox, minCut, measure);

    // Back to face coordinates.
    mapToFace(face.frame, polygon);
    piece.outline = std::move(polygon);
    piece.bounds = geom::Box{};
    for (geom::Shape& part : parts) {
        mapToFace(face.frame, part.outer);
        for (geom::Polygon& hole : part.holes) mapToFace(face.frame, hole);
        for (const geom::Vec2 p : part.outer) piece.bounds.expand(p);
    }
    if (!piece.whole) piece.parts = std::move(parts);
    return true;
}

}  // namespace qor::layout
