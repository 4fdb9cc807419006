/*
 * Turns a chosen start point into a layout origin and finds what a cursor can snap to on a face.
 * anchorPoints builds the candidates, anchorSnap picks a position whose sources point into that
 * list, and anchorLabel names those sources. originForAnchor and canonicalOrigin both take the
 * first tile's box from firstTileBounds and turn it by the layout angle. anchorMarker casts four
 * axis-parallel rays from a point to the sides of the face and its holes.
 */
#include "layout/start_anchor.h"

#include <cmath>
#include <numbers>

#include "base/translation.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "layout/pattern_library.h"

namespace qor::layout {
namespace {

constexpr std::int32_t kLine = 0;
constexpr std::int32_t kPoint = 1;

// Looks at x only; a box of zero width still counts as non-empty.
bool isEmpty(const geom::Box& b) { return b.minX > b.maxX; }

geom::Vec2 middle(const geom::Box& b) { return {(b.minX + b.maxX) / 2.0, (b.minY + b.maxY) / 2.0}; }

// The lattice is turned by the layout angle about its origin.
geom::Vec2 rotate(geom::Vec2 v, double angleDeg)
{
    const double t = angleDeg * std::numbers::pi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The offset of the anchored part of the first tile along one axis of the lattice.
double anchorOffset(AnchorMode mode, double cellMin, double tileMin, double tileMax)
{
    // For a cell starting at 0 with a tile from 2 to 602, Min gives 2, Center 302 and Max 602; any
    // other mode gives 0, the joint corner.
    switch (mode) {
    case AnchorMode::Min: return tileMin;
    case AnchorMode::Center: return (tileMin + tileMax) / 2.0;
    case AnchorMode::Max: return tileMax;
    default: return cellMin;
    }
}

AnchorPoint pointAnchor(geom::Vec2 p, const char* label, std::int32_t weight)
{
    // The vertical flag and the value are fillers here: anchorSnap reads them for lines only.
    return {kPoint, true, 0.0, p, tr(label), weight};
}

AnchorPoint lineAnchor(bool vertical, double value, const char* label, std::int32_t weight)
{
    return {kLine, vertical, value, {}, tr(label), weight};
}

void addHoleLines(std::vector<AnchorPoint>& out, const geom::Box& h)
{
    // An opening gets a centre axis across x but none across y.
    out.push_back(lineAnchor(true, h.minX, "край проёма", 2));
    out.push_back(lineAnchor(true, h.maxX, "край проёма", 2));
    out.push_back(lineAnchor(true, (h.minX + h.maxX) / 2.0, "ось проёма", 2));
    out.push_back(lineAnchor(false, h.minY, "низ проёма", 2));
    out.push_back(lineAnchor(false, h.maxY, "верх проёма", 2));
}

// With a grid of 50, 130 becomes 150; a grid of zero or less leaves the value as it is.
double snapToGrid(double v, double grid) { return grid > 0.0 ? std::round(v / grid) * grid : v; }

// Lowers `best` to where the ray o + t·d crosses a side of the polygon (a to the next vertex).
void castAgainst(const geom::Polygon& poly, geom::Vec2 o, geom::Vec2 d, RayHit& hit, double& best)
{
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const geom::Vec2 a = poly[i];
        const geom::Vec2 e = poly[(i + 1) % poly.size()];
        // Solves o + t·d = a + s·(side). From (0,0) along (1,0), the side (5,-1) to (5,1) gives
        // det 2, t 5 and s 0.5, a hit at its middle.
        const double det = d.x * (e.y - a.y) - d.y * (e.x - a.x);
        if (std::abs(det) < 1e-12) continue;  // parallel to the ray
        const double t = ((a.x - o.x) * (e.y - a.y) - (a.y - o.y) * (e.x - a.x)) / det;
        // Drops crossings behind the start and at it, so a point lying on a side does not hit that
        // side at distance zero. The negated form also rejects NaN.
        if (!(t > 1e-6)) continue;
        const double s = ((a.x - o.x) * d.y - (a.y - o.y) * d.x) / det;
        // The small slack keeps a ray through a vertex from slipping between the two sides that
        // meet there.
        if (s < -1e-9 || s > 1.000000001) continue;
        if (t < best) {
            best = t;
            hit = {true, o + t * d, t};
        }
    }
}

RayHit castRay(const geom::Shape& face, geom::Vec2 o, geom::Vec2 d, double maxLength)
{
    RayHit hit;
    // Starts as the range limit and is then shared by the outline and the holes, so the nearest
    // crossing wins whichever contour it is on, and one at maxLength or beyond is no hit.
    double best = maxLength;
    castAgainst(face.outer, o, d, hit, best);
    for (const auto& hole : face.holes) castAgainst(hole, o, d, hit, best);
    return hit;
}

}  // namespace

bool firstTileBounds(const LayoutParams& params, geom::Box& cell, geom::Box& tile)
{
    cell = {};
    tile = {};
    const Pattern* pattern = findPattern(params.patternId);
    if (!pattern || pattern->motif.empty() || !(params.tileL > 0.0) || !(params.tileW > 0.0))
        return false;
    const double L = params.tileL + params.joint;
    // A squareOnly pattern takes its second pitch from tileL too, so tileW then has no effect
    // beyond having to be positive.
    const double W = (pattern->squareOnly ? params.tileL : params.tileW) + params.joint;
    for (const auto& v : pattern->motif.front().polygon) cell.expand(evalPoint(v, L, W));
    if (isEmpty(cell)) return false;
    const double h = params.joint / 2.0;
    // The cell includes the joint, so half of it comes off each side: a 604 by 304 cell with a
    // joint of 4 leaves a 600 by 300 tile.
    tile = {cell.minX + h, cell.minY + h, cell.maxX - h, cell.maxY - h};
    return true;
}

geom::Vec2 originForAnchor(const LayoutParams& params, const model::StartPoint& start)
{
    geom::Box cell;
    geom::Box tile;
    if (!firstTileBounds(params, cell, tile)) return params.origin;
    const geom::Vec2 offset{anchorOffset(start.x, cell.minX, tile.minX, tile.maxX),
                            anchorOffset(start.y, cell.minY, tile.minY, tile.maxY)};
    // The offset is measured in the unturned lattice, so it must be turned before it is
    // subtracted. At 90° the offset (302, 152) becomes (-152, 302), and a start at (1000, 1000)
    // gives the origin (1152, 698).
    return start.at - rotate(offset, params.angle);
}

geom::Vec2 canonicalOrigin(const LayoutParams& params, geom::Vec2 nearTo)
{
    geom::Box cell;
    geom::Box tile;
    if (!firstTileBounds(params, cell, tile)) return params.origin;
    // The joint corner of the first tile sits at c from its lattice node; the node nearest to
    // nearTo − c carries the first tile whose corner is nearest to nearTo.
    const geom::Vec2 c = rotate({cell.minX, cell.minY}, params.angle);
    return c + wrapToLattice(params, nearTo - c);
}

std::vector<AnchorPoint> anchorPoints(const geom::Shape& face)
{
    std::vector<AnchorPoint> out;
    const geom::Box b = geom::bounds(face.outer);
    if (isEmpty(b)) return out;

    // Corners and centre.
    for (const auto& v : face.outer) out.push_back(pointAnchor(v, "угол", 3));
    out.push_back(pointAnchor(middle(b), "центр", 3));

    // Middles of the sides long enough to start a layout from.
    const auto& outer = face.outer;
    // The modulo closes the outline, so the side from the last vertex to the first is included.
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const geom::Vec2 a = outer[i];
        const geom::Vec2 e = outer[(i + 1) % outer.size()];
        if (std::hypot(e.x - a.x, e.y - a.y) > 200.0)
            out.push_back(pointAnchor((a + e) * 0.5, "середина стороны", 2));
    }

    // Edge lines and centre axes of the face.
    out.push_back(lineAnchor(true, b.minX, "край", 2));
    out.push_back(lineAnchor(true, b.maxX, "край", 2));
    out.push_back(lineAnchor(false, b.minY, "край", 2));
    out.push_back(lineAnchor(false, b.maxY, "край", 2));
    out.push_back(lineAnchor(true, (b.minX + b.maxX) / 2.0, "ось по центру", 1));
    out.push_back(lineAnchor(false, (b.minY + b.maxY) / 2.0, "ось по центру", 1));

    // Edges and axis of every opening cut out of the face.
    for (const auto& hole : face.holes) {
        // The lines come from the bounding box, so a slanted or round opening is represented by
        // its extremes.
        const geom::Box h = geom::bounds(hole);
        if (!isEmpty(h)) addHoleLines(out, h);
    }
    return out;
}

// The sources in the result are pointers into `anchors`, so the vector must outlive the result and
// must not be reallocated meanwhile.
SnappedAnchor anchorSnap(geom::Vec2 cursor, const std::vector<AnchorPoint>& anchors, double tolerance,
                         double grid)
{
    SnappedAnchor out{cursor, nullptr, nullptr};

    // A point within the tolerance window on both axes fixes both coordinates.
    const AnchorPoint* bestPoint = nullptr;
    double bestScore = 1e300;
    for (const auto& a : anchors) {
        if (a.kind != kPoint) continue;
        // The window is a square: with a tolerance of 10, a point off by 9 on both axes qualifies
        // although it is about 12.7 away.
        if (std::abs(cursor.x - a.point.x) > tolerance || std::abs(cursor.y - a.point.y) > tolerance)
            continue;
        // The weight is scaled down so far that it only decides between practically equal
        // distances; on an exact tie the earlier anchor stays.
        const double score = std::hypot(cursor.x - a.point.x, cursor.y - a.point.y) - a.weight * 1e-6;
        if (score < bestScore) {
            bestScore = score;
            bestPoint = &a;
        }
    }
    // A point in the window wins even over a closer line. Storing it as both sources is what lets
    // anchorLabel name it once.
    if (bestPoint) return {bestPoint->point, bestPoint, bestPoint};

    // Otherwise the nearest line per axis.
    double bestX = 1e300;
    double bestY = 1e300;
    for (const auto& a : anchors) {
        if (a.kind != kLine) continue;
        const double diff = std::abs((a.vertical ? cursor.x : cursor.y) - a.value);
        if (diff > tolerance) continue;
        const double score = diff - a.weight * 1e-6;
        // Each axis keeps its own best, so a vertical and a horizontal line can be caught
        // together.
        double& best = a.vertical ? bestX : bestY;
        if (score < best) {
            best = score;
            (a.vertical ? out.xSource : out.ySource) = &a;
        }
    }
    // An axis without a line falls back to the grid on its own. With a tolerance of 10, a grid of
    // 50 and one vertical line at 100, the cursor (103, 130) snaps to (100, 150).
    out.point.x = out.xSource ? out.xSource->value : snapToGrid(cursor.x, grid);
    out.point.y = out.ySource ? out.ySource->value : snapToGrid(cursor.y, grid);
    return out;
}

std::string anchorLabel(const SnappedAnchor& snapped)
{
    if (snapped.xSource && snapped.xSource == snapped.ySource) return snapped.xSource->label;
    std::string text = snapped.xSource ? snapped.xSource->label : std::string();
    // Equal labels from two different lines are written once; with no source at all the text stays
    // empty.
    if (snapped.ySource && snapped.ySource->label != text) {
        if (!text.empty()) text += " · ";
        text += snapped.ySource->label;
    }
    return text;
}

StartMarker anchorMarker(const geom::Shape& face, geom::Vec2 point, double maxLength)
{
    // The directions have unit length, so the t that castAgainst stores is a distance.
    return {castRay(face, point, {-1.0, 0.0}, maxLength), castRay(face, point, {1.0, 0.0}, maxLength),
            castRay(face, point, {0.0, -1.0}, maxLength), castRay(face, point, {0.0, 1.0}, maxLength)};
}

}  // namespace qor::layout
