// Reshaping and resizing a block's footprint by its handles and typed sizes.
#include "desktop/interact/footprint_edit.h"

#include <algorithm>
#include <cmath>

#include "cmd/api/size_limits.h"
#include "desktop/interact/block_calls.h"
#include "geom/polygon.h"
#include "model/room.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

using cmd::api::kSmallestSide;

// The side's direction turned a quarter clockwise: (1, 0) gives (0, -1). This points out of the
// polygon only when its points run counter-clockwise.
Vec2 outward(Vec2 u) { return {u.y, -u.x}; }

// Vertex handle i of a rectangle: the opposite corner stays, the extents keep the smallest side.
geom::Polygon dragRectangleCorner(geom::Polygon p, int i, Vec2 point)
{
    const Vec2 U = unitDir(p[1] - p[0]);
    const Vec2 V = unitDir(p[3] - p[0]);
    const Vec2 o = p[static_cast<std::size_t>((i + 2) % 4)];
    const Vec2 dragged = p[static_cast<std::size_t>(i)];
    // Extents are signed, measured from the fixed corner. One that is too short is held at the
    // smallest side, in the direction where the dragged corner was: with corners (0, 0) fixed and
    // (600, 400) dragged to (5, 500), the extents become 20 and 500. A point farther past the
    // fixed corner flips the rectangle over it.
    const auto keepSmallest = [](double extent, double current) {
        if (std::abs(extent) >= kSmallestSide) return extent;
        return current < 0.0 ? -kSmallestSide : kSmallestSide;
    };
    const double a = keepSmallest(geom::dot(point - o, U), geom::dot(dragged - o, U));
    const double b = keepSmallest(geom::dot(point - o, V), geom::dot(dragged - o, V));
    const double ou = geom::dot(o, U), ov = geom::dot(o, V);
    const double du = geom::dot(dragged, U), dv = geom::dot(dragged, V);
    for (Vec2& q : p) {
        // Each corner shares its u and its v with either the dragged or the fixed corner, so two
        // values per axis rebuild all four and the fixed corner stays put.
        const double u = std::abs(geom::dot(q, U) - du) <= 1e-6 ? ou + a : ou;
        const double v = std::abs(geom::dot(q, V) - dv) <= 1e-6 ? ov + b : ov;
        q = u * U + v * V;
    }
    return p;
}

}  // namespace

// Indices count along the counter-clockwise copy, the same order reshapeFootprintByHandle works
// in, so a handle's index fits it directly. Side i runs from vertex i to the next, the last one
// back to vertex 0.
std::vector<EditHandle> polygonHandlePoints(const geom::Polygon& polygon)
{
    const geom::Polygon p = geom::ccw(polygon);
    const int n = static_cast<int>(p.size());
    std::vector<EditHandle> handles;
    for (int j = 0; j < n; ++j) handles.push_back({0, j, p[static_cast<std::size_t>(j)]});
    for (int i = 0; i < n; ++i)
        handles.push_back({1, i, (p[static_cast<std::size_t>(i)] + p[static_cast<std::size_t>((i + 1) % n)]) * 0.5});
    return handles;
}

bool isRectangle(const geom::Polygon& p)
{
    if (p.size() != 4) return false;
    for (std::size_t k = 0; k < 4; ++k) {
        const Vec2 prev = p[(k + 3) % 4] - p[k];
        const Vec2 next = p[(k + 1) % 4] - p[k];
        if (geom::length(prev) < 1e-6 || geom::length(next) < 1e-6) return false;
        if (std::abs(geom::dot(prev, next)) / (geom::length(prev) * geom::length(next)) > 0.002) return false;
    }
    return true;
}

geom::Polygon reshapeFootprintByHandle(const geom::Polygon& footprint, bool sideHandle, int index, Vec2 point)
{
    geom::Polygon p = geom::ccw(footprint);
    const int n = static_cast<int>(p.size());
    if (n < 3 || index < 0 || index >= n) return footprint;
    const auto at = [&](int k) -> Vec2& { return p[static_cast<std::size_t>(k % n)]; };
    if (sideHandle) {
        const Vec2 m = outward(unitDir(at(index + 1) - at(index)));
        double offset = geom::dot(point - (at(index) + at(index + 1)) * 0.5, m);
        // The dot product is the rectangle's depth behind this side, so the side stops 20 mm short
        // of the opposite one: at depth 400 an offset of -390 becomes -380. Other polygons have no
        // such limit.
        if (isRectangle(p)) offset = std::max(offset, kSmallestSide - geom::dot(at(index) - at(index + 2), m));
        at(index) = at(index) + offset * m;
        at(index + 1) = at(index + 1) + offset * m;
        return p;
    }
    if (isRectangle(p)) return dragRectangleCorner(p, index, point);
    at(index) = point;
    return p;
}

bool segmentOnOutline(const geom::Polygon& polygon, Vec2 a, Vec2 b)
{
    const std::size_t n = polygon.size();
    if (n == 0) return false;
    const auto near = [&](Vec2 q) {
        for (std::size_t i = 0; i < n; ++i)
            if (geom::segmentDistance(q, polygon[i], polygon[(i + 1) % n]) < 1.0) return true;
        return false;
    };
    // Testing the middle rejects a chord whose ends lie on two different walls while the segment
    // itself crosses the room.
    return near(a) && near(b) && near((a + b) * 0.5);
}

FootprintSides solidFootprintSides(const model::Room& room, const geom::Polygon& p)
{
    if (!isRectangle(p)) return {};
    const auto P = [&](int k) { return p[static_cast<std::size_t>(k % 4)]; };
    const auto onContour = [&](int k) { return segmentOnOutline(room.contour, P(k), P(k + 1)); };
    int b = 0;
    while (b < 4 && !onContour(b)) ++b;
    const bool against = b < 4;
    // Away from walls, the side lying closer to the x axis gives the width, side 0 on a tie. This
    // compares |dx| / length of two adjacent sides, multiplied out to avoid dividing.
    if (!against)
        b = std::abs(P(1).x - P(0).x) * geom::distance(P(2), P(1)) < std::abs(P(2).x - P(1).x) * geom::distance(P(1), P(0))
                ? 1
                : 0;
    FootprintSides sides;
    sides.width = geom::distance(P(b + 1), P(b));
    sides.depth = geom::distance(P(b + 2), P(b + 1));
    sides.frontSide = (against ? b + 2 : b) % 4;
    // The end side is the one after b, unless that touches a wall and the opposite end is free;
    // then the free end moves.
    sides.endSide = (onContour(b + 1) && !onContour(b + 3) ? b + 3 : b + 1) % 4;
    sides.valid = true;
    return sides;
}

std::optional<geom::Polygon> resizeSolidFootprint(const model::Room& room, const geom::Polygon& footprint, bool depth,
                                                  double length)
{
    const FootprintSides sides = solidFootprintSides(room, footprint);
    if (!sides.valid || length < kSmallestSide) return std::nullopt;
    const std::size_t k = static_cast<std::size_t>(depth ? sides.frontSide : sides.endSide);
    const double current = depth ? sides.depth : sides.width;
    geom::Polygon p = footprint;
    // In a counter-clockwise footprint, going from depth 400 to 550 moves both ends of the front
    // side 150 mm outward, and a shorter length moves them inward. Side k is counted in the
    // footprint's own point order, so p must not be reordered before this.
    const Vec2 shift = outward(unitDir(p[(k + 1) % 4] - p[k])) * (length - current);
    p[k] = p[k] + shift;
    p[(k + 1) % 4] = p[(k + 1) % 4] + shift;
    return p;
}

}  // namespace qor::desktop
