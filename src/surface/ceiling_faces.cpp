// Ceiling and ceiling slope faces.

#include "surface/ceiling_faces.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/ids.h"
#include "base/translation.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "room/room_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The wall line of a slope: P = point i, unit direction d toward point i + 1 (interior on the
// left), inward normal m and length.
struct SlopeLine {
    Vec2 p;
    Vec2 d;
    Vec2 m;
    double length = 0.0;
};

// The line of a slope that takes part in the ceiling: its wall exists and has length, and its
// depth is positive. The knee does not matter here.
bool slopeLine(const geom::Polygon& contour, const CeilingSlope& slope, SlopeLine& line)
{
    const int n = static_cast<int>(contour.size());
    if (slope.wall < 0 || slope.wall >= n || !(slope.depth > 0.0)) return false;
    const WallFrame wall = contourWallFrame(contour, slope.wall);
    if (wall.length < 1e-9) return false;
    // Measured from point i, the frame's far end, the way the contour runs: the band winds counter-clockwise.
    line.p = contour[slope.wall];
    line.d = wall.along * -1.0;
    line.m = wall.inward;
    line.length = wall.length;
    return true;
}

// The strip of the slope's depth along the wall line, reaching far enough past both wall ends to
// cover the room's corners; the contour trims it.
geom::Polygon slopeBand(const SlopeLine& line, double depth)
{
    const double reach = 4.0 * depth + line.length;
    const Vec2 a = line.p - line.d * reach;
    const Vec2 b = line.p + line.d * (line.length + reach);
    return {a, b, b + line.m * depth, a + line.m * depth};
}

std::string decimal(std::size_t value)
{
    char buf[24];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

}  // namespace

void ceilingSlopeFaces(const Room& room, std::vector<Surface>& faces)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    if (contour.size() < 3) return;
    Surface ceiling = ceilingFace(room, contour);
    if (!ceiling.outline.empty()) faces.push_back(std::move(ceiling));
    slopeFaces(room, contour, faces);
}

Surface ceilingFace(const Room& room, const geom::Polygon& contour)
{
    Surface face;
    face.key = ceilingKey();
    face.name = tr("Потолок");
    face.kind = SurfaceKind::Ceiling;
    face.origin = {0.0, 0.0, room.height};
    face.backFacing = true;

    std::vector<geom::Shape> pieces{{contour, {}}};
    for (const CeilingSlope& slope : room.slopes) {
        SlopeLine line;
        if (slopeLine(contour, slope, line)) pieces = geom::subtract(pieces, {{slopeBand(line, slope.depth), {}}});
    }
    if (pieces.empty()) return face;

    // Slopes may split the ceiling; only the largest piece (the first of equals) stays.
    const auto largest = std::max_element(pieces.begin(), pieces.end(), [](const geom::Shape& x, const geom::Shape& y) {
        return geom::area(x) < geom::area(y);
    });
    face.outline = largest->outer;
    face.holes = largest->holes;
    if (room.hasCornerHeights()) tiltCeilingFace(room, face);
    return face;
}

void tiltCeilingFace(const Room& room, Surface& face)
{
    const CeilingPlane plane = ceilingPlane(room);
    const double gx = plane.cx;
    const double gy = plane.cy;
    const double hx = std::sqrt(1.0 + gx * gx);
    const double f = std::sqrt(1.0 + gx * gx + gy * gy);
    face.origin = {0.0, 0.0, plane.c0};
    // The plan x direction lifted onto the plane, and the upward normal crossed with it.
    face.axisU = {1.0 / hx, 0.0, gx / hx};
    face.axisV = {-gx * gy / (hx * f), (1.0 + gx * gx) / (hx * f), gy / (hx * f)};

    // Each plan point lifted onto the plane, measured along the two axes from the origin.
    const auto onPlane = [&](geom::Polygon& polygon) {
        for (Vec2& p : polygon) p = {(p.x * (1.0 + gx * gx) + gx * gy * p.y) / hx, p.y * f / hx};
    };
    onPlane(face.outline);
    for (geom::Polygon& hole : face.holes) onPlane(hole);
}

void slopeFaces(const Room& room, const geom::Polygon& contour, std::vector<Surface>& faces)
{
    for (std::size_t k = 0; k < room.slopes.size(); ++k) {
        const CeilingSlope& slope = room.slopes[k];
        SlopeLine line;
        const double rise = room.height - slope.knee;
        // A knee at or above the room height cuts the ceiling but slopes nowhere.
        if (!slopeLine(contour, slope, line) || !(rise > 0.0)) continue;
        const std::vector<geom::Shape> pieces = geom::clipTo({contour, {}}, slopeBand(line, slope.depth));
        if (pieces.empty()) continue;

        const double slant = std::hypot(slope.depth, rise);
        Surface face;
        face.key = ceilingKey() + ":slope:" + decimal(k);
        face.name = trArgs("Скос потолка у стены %1", static_cast<long long>(slope.wall) + 1);
        face.kind = SurfaceKind::Ceiling;
        // Distance along the wall from P, and distance from the wall stretched to the slope's true width.
        for (const Vec2& p : pieces.front().outer)
            face.outline.push_back({geom::dot(p - line.p, line.d), geom::dot(p - line.p, line.m) * slant / slope.depth});
        face.outline = geom::ccw(std::move(face.outline));
        face.origin = {line.p.x, line.p.y, slope.knee};
        face.axisU = {line.d.x, line.d.y, 0.0};
        face.axisV = {line.m.x * slope.depth / slant, line.m.y * slope.depth / slant, rise / slant};
        face.backFacing = true;
        faces.push_back(std::move(face));
    }
}

}  // namespace qor::model
