// Frames of the faces that host niches (walls and free solid sides) and the queries built on them.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/ids.h"
#include "base/number_format.h"
#include "geom/polygon.h"
#include "room/contour_walls.h"
#include "room/wall_runs.h"
#include "surface/niche_faces.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The frame of wall i of the room's counter-clockwise contour.
FaceFrame wallFaceFrame(const Room& room, int wall)
{
    // The wall index counts edges of the contour as geom::ccw returns it, so a caller has to
    // number walls on that same orientation.
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    if (n < 3 || wall < 0 || wall >= n) return {};
    const WallFrame axis = contourWallFrame(contour, wall);
    FaceFrame frame;
    frame.width = axis.length;
    if (frame.width < 1.0) return frame;
    frame.valid = true;
    frame.key = wallKey(wall);
    frame.origin = axis.origin;
    frame.axis = axis.along;
    // The viewer stands in the room, so a wall's outward face normal is the contour's inward one,
    // and a niche's depth runs against it.
    frame.normal = axis.inward;
    frame.bottom = 0.0;
    frame.top = room.height;
    frame.depth = room.wallThicknessAt(wall);
    return frame;
}

}  // namespace

FaceFrame solidSideFrame(const Room& room, const Solid& solid, int side)
{
    const geom::Polygon footprint = geom::ccw(solid.footprint);
    const int n = static_cast<int>(footprint.size());
    // Written as a negated comparison so that a NaN height is rejected along with zero and
    // negative ones.
    if (n < 3 || side < 0 || side >= n || !(solid.height > 0.0)) return {};
    const Vec2 p = footprint[side];
    const Vec2 q = footprint[(side + 1) % n];
    FaceFrame frame;
    frame.width = length(q - p);
    if (frame.width < 1.0) return frame;
    // A side standing against a wall is covered by it and is no face of its own.
    if (liesOnContour(geom::ccw(room.contour), p, q)) return frame;

    frame.valid = true;
    frame.key = "solid:" + solid.id + ":side:" + integerText(side);
    frame.origin = p;
    frame.axis = (q - p) * (1.0 / frame.width);
    // In a counter-clockwise footprint the body lies left of each edge, so the right-hand
    // perpendicular points out of it. A side from (0, 0) to (600, 0) has axis (1, 0) and normal
    // (0, -1), with the solid at y > 0.
    frame.normal = {frame.axis.y, -frame.axis.x};
    frame.bottom = solid.elevation;
    frame.top = solid.elevation + solid.height;
    // The depth is the distance to the footprint's farthest corner behind the side: 300 for a 600
    // × 300 box seen from its long side. Corners in front give negative values and lose to the
    // initial 0.
    for (const Vec2& point : footprint)
        frame.depth = std::max(frame.depth, geom::dot(frame.origin - point, frame.normal));
    return frame;
}

FaceFrame nicheHostFrame(const Room& room, const Niche& niche)
{
    if (niche.solid.empty()) return wallFaceFrame(room, niche.wall);
    for (const Solid& solid : room.solids)
        if (solid.id == niche.solid) return solidSideFrame(room, solid, niche.side);
    return {};
}

geom::Polygon nichePlanOutline(const Room& room, const Niche& niche)
{
    const FaceFrame frame = nicheHostFrame(room, niche);
    if (!frame.valid) return {};
    Vec2 a = frame.origin + frame.axis * niche.x;
    Vec2 b = frame.origin + frame.axis * (niche.x + niche.w);
    Vec2 back = frame.normal * -niche.depth;
    // The wall span replaces the straight frame's points only when it is valid; otherwise the
    // outline computed above stands.
    if (niche.solid.empty())
        if (const WallSpan span = wallSpan(room, niche.wall, niche.x, niche.w); span.valid) {
            a = span.start;
            b = span.end;
            back = span.normal * -niche.depth;
        }
    return {a, b, b + back, a + back};
}

bool liesOnContour(const geom::Polygon& polygon, Vec2 a, Vec2 b)
{
    const std::size_t n = polygon.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 e = polygon[k];
        const Vec2 edge = polygon[(k + 1) % n] - e;
        const double len = length(edge);
        if (len < 1.0) continue;
        const Vec2 d = edge * (1.0 / len);
        if (std::abs(geom::cross(d, a - e)) > 1.0 || std::abs(geom::cross(d, b - e)) > 1.0) continue;
        const double sa = geom::dot(a - e, d);
        const double sb = geom::dot(b - e, d);
        // Taking min and max makes the direction of a–b irrelevant. The segment has to fit on one
        // edge: on a 3000 mm edge, -0.5 to 600 passes, while a segment running across two
        // collinear edges does not.
        if (std::min(sa, sb) >= -1.0 && std::max(sa, sb) <= len + 1.0) return true;
    }
    return false;
}

std::optional<double> alongWallOffset(const Room& room, const FaceFrame& frame, int wall)
{
    const FaceFrame w = wallFaceFrame(room, wall);
    // A dot product of 0.9999 allows about 0.8 degrees between the normals. Only direction is
    // compared, so the face may stand at any distance from the wall.
    if (!frame.valid || !w.valid || geom::dot(frame.normal, w.normal) < 0.9999) return std::nullopt;
    return geom::dot(frame.origin - w.origin, w.axis);
}

std::optional<double> nicheOffsetOnWall(const Room& room, const Niche& niche, int wall)
{
    if (!niche.solid.empty()) return alongWallOffset(room, nicheHostFrame(room, niche), wall);
    // A wall niche's x already starts at its own wall's origin, so nothing is added.
    if (niche.wall == wall) return 0.0;
    return std::nullopt;
}

SolidSideHit solidSideAt(const Room& room, Vec2 point, double tolerance)
{
    SolidSideHit best;
    // Starting from the tolerance makes it the search limit, inclusive. After a miss it is still
    // in distance, so a hit is recognised by a non-null solid.
    best.distance = tolerance;
    for (const Solid& solid : room.solids) {
        for (int side = 0; side < static_cast<int>(solid.footprint.size()); ++side) {
            const FaceFrame f = solidSideFrame(room, solid, side);
            if (!f.valid) continue;
            const double t = geom::dot(point - f.origin, f.axis);
            // A point past either end is no hit, however close the corner is.
            if (t < 0.0 || t > f.width) continue;
            const double dist = std::abs(geom::dot(point - f.origin, f.normal));
            // Not strictly nearer: of equally near sides the one met later wins.
            if (best.distance >= dist) best = {&solid, side, t, dist};
        }
    }
    return best;
}

SolidSideHit solidSideOnWall(const Room& room, int wall, Vec2 point)
{
    SolidSideHit best;
    // Starting below zero lets a side lying in the wall's own plane, at distance 0, still be
    // found.
    best.distance = -1.0;
    const FaceFrame w = wallFaceFrame(room, wall);
    if (!w.valid) return best;
    for (const Solid& solid : room.solids) {
        for (int side = 0; side < static_cast<int>(solid.footprint.size()); ++side) {
            const FaceFrame f = solidSideFrame(room, solid, side);
            const std::optional<double> offset = alongWallOffset(room, f, wall);
            if (!offset) continue;
            // With an offset of 1200, a point at 1500 along the wall lies 300 along the side.
            const double u = point.x - *offset;
            if (u < 0.0 || u > f.width || point.y < f.bottom || point.y > f.top) continue;
            // How far the side stands out into the room; the front-most side hides the others.
            const double h = geom::dot(f.origin - w.origin, w.normal);
            // The strict comparison keeps the earlier of equally prominent sides, unlike
            // solidSideAt.
            if (h > best.distance) best = {&solid, side, u, h};
        }
    }
    return best;
}

}  // namespace qor::model
