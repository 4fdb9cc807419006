/*
 * Builds the visible faces at the border of a shower zone: curb tops and sides, plus the rims and
 * risers where the zone floor lies above or below the room floor. For a curb piece, curbFaces
 * appends the top and then hands the piece to curbSideFaces, which walks its rings edge by edge.
 * podiumSideFaces walks the zone outline instead, cuts out the stretch along a wall and turns what
 * remains into vertical faces whose height follows the slope planes. Heights are read from the
 * ShowerGeometry, so it has to be solved before these calls. Results are appended to the caller's
 * vector under keys made from the zone key and running counters.
 */
#include <algorithm>
#include <cmath>

#include "base/translation.h"
#include "geom/polygon.h"
#include "room/bath_accessories.h"
#include "surface/shower_faces.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;
using geom::Vec3;

namespace {

// A link that continues the floor's tile layout, following both axes or neither.
SurfaceLink floorLink(bool follow)
{
    SurfaceLink link;
    link.sourceKey = "floor";
    link.followU = follow;
    link.followV = follow;
    return link;
}

// The finished zone floor under a curb corner: a curb side that touches a sunken zone reaches down to
// its floor, every other side starts at the room floor.
double depthBelowFloorAt(const geom::Polygon& outline, const ShowerGeometry& geometry, Vec2 point)
{
    if (distanceToPolygon(outline, point) >= 0.5) return 0.0;
    const double z = slopeHeightAt(geometry, point);
    // Clamped to zero, so a zone floor above the room floor does not lift the lower edge of a curb
    // side.
    return z < 0.0 ? z : 0.0;
}

// "Бортик%1, %2": the piece number only when the zone has several pieces.
std::string curbName(std::size_t piece, std::size_t count, const std::string& zoneLabel)
{
    const std::string number = count < 2 ? std::string() : " " + std::to_string(piece + 1);
    return trArgs("Бортик%1, %2", number, zoneLabel);
}

// Distances from A along the edge A–B at which it crosses a break line, strictly inside (s0, s1).
std::vector<double> breakPositions(const ShowerGeometry& geometry, Vec2 a, Vec2 b, double w, double s0, double s1)
{
    std::vector<double> positions;
    const Vec2 d = b - a;
    for (const BreakLine& line : geometry.breakLines) {
        // Solves a + d·t = line point for both parameters at once; a cross product near zero means
        // parallel lines with no single crossing. Edge (0,0)–(1000,0) and break line
        // (400,-100)–(400,100) give onBreak 0.5 and s = 400.
        const double c = geom::cross(d, line.b - line.a);
        if (std::fabs(c) < 1e-12) continue;
        const double onBreak = geom::cross(line.a - a, d) / c;
        if (onBreak < -1e-9 || onBreak > 1.0 + 1e-9) continue;
        const double s = w * geom::cross(line.a - a, line.b - line.a) / c;
        // The margin keeps out crossings at s0 and s1 themselves, which the caller adds on its
        // own. Positions come out in break line order, unsorted.
        if (s > s0 + 1e-6 && s < s1 - 1e-6) positions.push_back(s);
    }
    return positions;
}

// The parts of a zone edge [0, w] not running along a wall.
std::vector<std::pair<double, double>> exposedIntervals(const geom::Polygon& contour, Vec2 a, Vec2 b, double w)
{
    const SegmentOnWall onWall = wallOverlap(contour, a, b, 1.0);
    if (!onWall.found) return {{0.0, w}};
    const WallFrame axis = contourWallFrame(contour, onWall.wall);
    const Vec2 d = (b - a) * (1.0 / w);
    // Both ends of the wall stretch are projected onto the edge. The wall frame may run against
    // the edge, hence the swap below.
    double from = geom::dot(axis.origin + axis.along * onWall.from - a, d);
    double to = geom::dot(axis.origin + axis.along * onWall.to - a, d);
    if (from > to) std::swap(from, to);
    std::vector<std::pair<double, double>> intervals;
    // With w = 1000 and a wall from 300 to 700, [0, 300] and [700, 1000] remain. Leftovers of 1 mm
    // or less are dropped, so a fully covered edge yields an empty list.
    if (from > 1.0) intervals.emplace_back(0.0, from);
    if (to < w - 1.0) intervals.emplace_back(to, w);
    return intervals;
}

// One rim (zone floor above the room floor) or riser (below it) over [s0, s1] of the edge from a.
void appendRimOrRiser(const ShowerGeometry& geometry, Vec2 a, Vec2 b, double w, double s0, double s1,
                      const std::string& zoneKey, const std::string& zoneLabel, int& counter,
                      std::vector<Surface>& faces)
{
    const Vec2 d = (b - a) * (1.0 / w);
    // The left normal points into the zone only if the outline runs counter-clockwise; heights are
    // probed 0.5 mm inside the edge.
    const Vec2 inward{-d.y, d.x};
    auto probe = [&](double s) { return slopeHeightAt(geometry, a + d * s + inward * 0.5); };

    // Split at the ends and at every break line, so the top edge follows each slope plane.
    std::vector<double> positions = breakPositions(geometry, a, b, w, s0, s1);
    positions.push_back(s0);
    positions.push_back(s1);
    // The height at the middle decides for the whole interval; points on the other side of the
    // room floor are clamped to zero below.
    const bool rim = probe((s0 + s1) / 2.0) > 0.0;
    // A rim is seen from outside the zone and a riser from inside, so a riser is walked from s1
    // back to s0. On [200, 1200] its position 1200 lands at 0 and 200 at 1000.
    if (rim) std::sort(positions.begin(), positions.end());
    else std::sort(positions.begin(), positions.end(), std::greater<>());

    // The top edge, then back along the room floor.
    geom::Polygon outline;
    double deepest = 0.0;
    for (double s : positions) {
        const double z = probe(s);
        const double y = rim ? (z > 0.0 ? z : 0.0) : (z < 0.0 ? z : 0.0);
        outline.push_back({rim ? s - s0 : s1 - s, y});
        deepest = std::max(deepest, std::fabs(y));
    }
    // A zone floor level with the room floor gives no face, and the counter stays put, so numbers
    // have no gaps.
    if (deepest < 0.05) return;
    outline.push_back({s1 - s0, 0.0});
    outline.push_back({0.0, 0.0});
    outline = geom::ccw(std::move(outline));
    if (geom::absArea(outline) < 1.0) return;

    Surface face;
    face.key = zoneKey + (rim ? ":podium:" : ":step:") + std::to_string(counter);
    face.name = trArgs("%1%2, %3 (%4 мм)", tr(rim ? "Борт подиума " : "Ступень "), counter + 1, zoneLabel,
                       decimalText(s1 - s0, 0));
    face.kind = SurfaceKind::Side;
    face.outline = std::move(outline);
    // Origin and axis must match the sort direction above, or the outline would be mirrored along
    // the edge.
    const Vec2 start = rim ? a + d * s0 : a + d * s1;
    const Vec2 along = rim ? d : d * -1.0;
    face.origin = {start.x, start.y, 0.0};
    face.axisU = {along.x, along.y, 0.0};
    face.axisV = {0.0, 0.0, 1.0};
    face.link = floorLink(false);
    faces.push_back(std::move(face));
    ++counter;
}

}  // namespace

void curbFaces(const geom::Polygon& contour, const ShowerZone& zone, const ShowerGeometry& geometry,
               const std::vector<geom::Shape>& pieces, const std::string& zoneKey, const std::string& zoneLabel,
               std::vector<Surface>& faces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string key = zoneKey + ":curb:" + std::to_string(i);
        const std::string name = curbName(i, pieces.size(), zoneLabel);
        Surface top;
        top.key = key + ":top";
        top.name = trArgs("%1, верх", name);
        top.kind = SurfaceKind::Top;
        top.outline = pieces[i].outer;
        top.holes = pieces[i].holes;
        top.origin = {0.0, 0.0, zone.curb.height};
        if (zone.curb.tiled) top.link = floorLink(true);
        faces.push_back(std::move(top));
        curbSideFaces(contour, zone, geometry, pieces[i], key, name, faces);
    }
}

void curbSideFaces(const geom::Polygon& contour, const ShowerZone& zone, const ShowerGeometry& geometry,
                   const geom::Shape& piece, const std::string& curbKey, const std::string& curbName,
                   std::vector<Surface>& faces)
{
    // The solved outline can be empty; the zone polygon then stands in for the distance test.
    const geom::Polygon outline = geometry.outline.empty() ? geom::ccw(zone.polygon) : geometry.outline;
    const double height = zone.curb.height;
    int counter = 0;
    // Edges around holes are curb sides too, and they share one counter with the outer ring.
    std::vector<const geom::Polygon*> rings{&piece.outer};
    for (const geom::Polygon& hole : piece.holes) rings.push_back(&hole);
    for (const geom::Polygon* ring : rings) {
        const std::size_t m = ring->size();
        for (std::size_t k = 0; k < m; ++k) {
            const Vec2 s = (*ring)[k];
            const Vec2 e = (*ring)[(k + 1) % m];
            const double length = std::hypot(e.x - s.x, e.y - s.y);
            // Too short to tile, or standing against a wall that hides it.
            if (length < 1.0 || wallOverlap(contour, s, e, 1.0).found) continue;
            const double zS = depthBelowFloorAt(outline, geometry, s);
            const double zE = depthBelowFloorAt(outline, geometry, e);
            Surface face;
            face.key = curbKey + ":side:" + std::to_string(counter);
            face.name = trArgs("%1, сторона %2 (%3 мм)", curbName, counter + 1, decimalText(length, 0));
            face.kind = SurfaceKind::Side;
            // The lower edge slants when the zone floor differs between the two ends: depths -30
            // and -20 under a 100 mm curb give end heights of 130 and 120.
            face.outline = geom::ccw({{0.0, zS}, {length, zE}, {length, height}, {0.0, height}});
            face.origin = {s.x, s.y, 0.0};
            face.axisU = {(e.x - s.x) / length, (e.y - s.y) / length, 0.0};
            face.axisV = {0.0, 0.0, 1.0};
            if (zone.curb.tiled) face.link = floorLink(false);
            faces.push_back(std::move(face));
            ++counter;
        }
    }
}

void podiumSideFaces(const geom::Polygon& contour, const geom::Polygon& outline, const ShowerGeometry& geometry,
                     const std::string& zoneKey, const std::string& zoneLabel, std::vector<Surface>& faces)
{
    // Shared by rims and risers across the whole outline, so the number in a key is not repeated
    // within the zone.
    int counter = 0;
    const std::size_t m = outline.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % m];
        const double w = std::hypot(b.x - a.x, b.y - a.y);
        // Also keeps the divisions by w in the helpers away from zero.
        if (w < 1.0) continue;
        for (const auto& [s0, s1] : exposedIntervals(contour, a, b, w))
            appendRimOrRiser(geometry, a, b, w, s0, s1, zoneKey, zoneLabel, counter, faces);
    }
}

}  // namespace qor::model
