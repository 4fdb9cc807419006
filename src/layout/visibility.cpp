// Face visibility: the weight of a point of a face, and the visibility of the faces of a room built
// from its doors, windows, niches, solids and objects.

#include "layout/visibility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/ids.h"
#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "surface/doorway_floor.h"
#include "surface/resolve_surface.h"
#include "surface/surface.h"

namespace qor::layout {
namespace {

bool insideShape(const geom::Shape& shape, geom::Vec2 p)
{
    if (!geom::contains(shape.outer, p)) return false;
    for (const auto& hole : shape.holes)
        if (geom::contains(hole, p)) return false;
    return true;
}

bool insideAny(const std::vector<geom::Shape>& shapes, geom::Vec2 p)
{
    for (const auto& shape : shapes)
        if (insideShape(shape, p)) return true;
    return false;
}

}  // namespace

double visibilityWeight(const Visibility& v, geom::Vec2 p)
{
    // Hidden wins over everything else, so it is tested first and returns at the first hit.
    if (insideAny(v.hidden, p)) return v.hiddenWeight * v.faceWeight;
    double r = v.faceWeight;
    if (insideAny(v.dimmed, p)) r *= v.dimmedWeight;
    if (v.eye && v.farDistance > 0.0) {
        const geom::Vec2 d = p - *v.eye;
        const double t = std::clamp(std::sqrt(geom::dot(d, d)) / v.farDistance, 0.0, 1.0);
        r *= v.nearWeight + (v.farWeight - v.nearWeight) * t;
    }
    return r;
}

int visibleNarrowCutsOf(const LayoutResult& result, const Visibility& visibility)
{
    int count = 0;
    for (const auto& piece : result.pieces) {
        if (!piece.narrow) continue;
        const geom::Vec2 centre{(piece.bounds.minX + piece.bounds.maxX) / 2.0,
                                (piece.bounds.minY + piece.bounds.maxY) / 2.0};
        if (visibilityWeight(visibility, centre) >= 0.2) ++count;
    }
    return count;
}

ContourWall contourWall(const geom::Polygon& contour, int i)
{
    ContourWall wall;
    const int n = static_cast<int>(contour.size());
    if (i < 0 || i >= n) return wall;
    const geom::Vec2 a = contour[static_cast<std::size_t>(i)];
    const geom::Vec2 b = contour[static_cast<std::size_t>((i + 1) % n)];
    wall.origin = b;
    wall.length = std::hypot(b.x - a.x, b.y - a.y);
    if (wall.length < 1e-9) return wall;
    wall.direction = (a - b) * (1.0 / wall.length);
    wall.normal = geom::Vec2{a.y - b.y, b.x - a.x} * (1.0 / wall.length);
    return wall;
}

std::vector<int> doorWalls(const model::Room& room)
{
    std::vector<int> walls;
    for (const auto& opening : room.openings)
        if (opening.kind == model::OpeningKind::Door) walls.push_back(opening.wall);
    return walls;
}

int wallIndexOfKey(const std::string& key)
{
    if (key.size() < 5 || key.compare(0, 5, "wall:") != 0) return -1;
    // Read as atoi does: leading white space, one optional sign, then digits; 0 without digits.
    // A number beyond the int range names no wall instead of atoi's undefined result.
    std::size_t i = 5;
    while (i < key.size() && (key[i] == ' ' || (key[i] >= '\t' && key[i] <= '\r'))) ++i;
    const bool negative = i < key.size() && key[i] == '-';
    if (i < key.size() && (key[i] == '-' || key[i] == '+')) ++i;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(key.data() + i, key.data() + key.size(), value);
    if (ec == std::errc::invalid_argument) return 0;
    if (ec != std::errc() || value > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) return -1;
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

}  // namespace qor::layout

namespace qor::model {
namespace {

using layout::ContourWall;
using layout::Visibility;

// The wall facing away from wall a by the most (at least 60°), the longer one on a tie; -1 if none.
int oppositeWall(const geom::Polygon& contour, int a)
{
    const int n = static_cast<int>(contour.size());
    if (a < 0 || a >= n) return -1;
    const geom::Vec2 na = layout::contourWall(contour, a).normal;
    int best = -1;
    double bestScore = -0.5;
    double bestLength = 0.0;
    for (int i = 0; i < n; ++i) {
        const ContourWall wall = layout::contourWall(contour, i);
        const double g = -geom::dot(na, wall.normal);
        if (g > bestScore + 1e-6 || (std::abs(g - bestScore) <= 1e-6 && wall.length > bestLength)) {
            best = i;
            bestScore = g;
            bestLength = wall.length;
        }
    }
    return best;
}

// The parts of the wall W hidden behind objects standing close to it: from each object's
// elevation up by its height, over its extent along the wall.
std::vector<geom::Shape> objectsAgainstWall(const Room& room, const Catalog& catalog, const ContourWall& w)
{
    std::vector<geom::Shape> hidden;
    for (const auto& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (asset == nullptr || asset->size[2] <= 0.0 || asset->kind == "mixer") continue;
        const geom::Polygon footprint = objectFootprint(object, *asset);
        double e = 1e300;
        for (const auto& p : footprint) e = std::min(e, geom::dot(p - w.origin, w.normal));
        if (e > 60.0) continue;
        const auto size = objectSize(object, *asset);
        const double depth = std::max(size[1] * 1.01, 60.0);
        double aMin = 1e300;
        double aMax = -1e300;
        for (const auto& p : footprint) {
            if (geom::dot(p - w.origin, w.normal) > depth + e) continue;
            const double a = geom::dot(p - w.origin, w.direction);
            aMin = std::min(aMin, a);
            aMax = std::max(aMax, a);
        }
        const double left = std::max(0.0, aMin);
        const double width = std::min(w.length, aMax) - left;
        if (width < 1.0) continue;
        hidden.push_back({geom::rect(left, object.pos[2], width, size[2]), {}});
    }
    return hidden;
}

// Joints should run along the edges of the wall's niches (all four) and windows (sides and sill).
void addWallJointLines(const Room& room, int f, Visibility& v)
{
    for (const auto& niche : room.niches) {
        if (niche.wall != f || !niche.solid.empty() || niche.w <= 0.0 || niche.h <= 0.0) continue;
        v.jointLines.push_back({true, niche.x, niche.y, niche.y + niche.h});
        v.jointLines.push_back({true, niche.x + niche.w, niche.y, niche.y + niche.h});
        v.jointLines.push_back({false, niche.y, niche.x, niche.x + niche.w});
        v.jointLines.push_back({false, niche.y + niche.h, niche.x, niche.x + niche.w});
    }
    for (const auto& opening : room.openings) {
        if (opening.wall != f || opening.kind != OpeningKind::Window || opening.w <= 0.0 || opening.h <= 0.0)
            continue;
        v.jointLines.push_back({true, opening.x, opening.y, opening.y + opening.h});
        v.jointLines.push_back({true, opening.x + opening.w, opening.y, opening.y + opening.h});
        v.jointLines.push_back({false, opening.y, opening.x, opening.x + opening.w});
    }
}

// The floor: objects and door openings hidden, low solids dimmed around, door thresholds as edges,
// the viewpoint just inside the first door and the axis that runs from it into the room.
Visibility floorVisibility(const Room& room, const Catalog& catalog, const Surface& surface,
                           const geom::Polygon& contour, const geom::Box& b)
{
    Visibility v;
    // Hidden: what stands on the floor, then the floor inside the door openings.
    for (const auto& object : room.objects) {
        const Asset* asset = catalog.findAsset(object.asset);
        if (asset != nullptr && standsOnFloor(object, *asset))
            v.hidden.push_back({objectFootprint(object, *asset), {}});
    }
    for (const auto& strip : doorwayFloors(room))
        if (strip.size() >= 3) v.hidden.push_back({geom::ccw(strip), {}});

    // Dimmed: a band around the solids standing on the floor.
    std::vector<geom::Shape> solids;
    for (const auto& solid : room.solids)
        if (solid.elevation < 1.0 && solid.footprint.size() >= 3) solids.push_back({geom::ccw(solid.footprint), {}});
    if (!solids.empty())
        for (auto& shape : geom::offset(solids, 150.0)) v.dimmed.push_back(std::move(shape));
    v.dimmedWeight = 0.55;

    // Door thresholds, and the viewpoint in front of the first one.
    const int n = static_cast<int>(contour.size());
    bool doorAlongX = false;
    for (const auto& opening : room.openings) {
        if (opening.kind != OpeningKind::Door || opening.wall < 0 || opening.wall >= n) continue;
        const ContourWall w = layout::contourWall(contour, opening.wall);
        if (w.length < 1.0) continue;
        const double d = doorwayDepth(room, opening);
        const geom::Vec2 p1 = w.origin + w.direction * opening.x - w.normal * d;
        const geom::Vec2 p2 = w.origin + w.direction * (opening.x + opening.w) - w.normal * d;
        v.edges.push_back({p1, p2, w.normal});
        if (v.eye) continue;
        v.eye = (p1 + p2) * 0.5 + w.normal * 300.0;
        doorAlongX = std::abs(w.direction.x) >= std::abs(w.direction.y);
    }

    // Axes: the one running from the door into the room, or both without a door.
    const double midX = (b.minX + b.maxX) / 2.0;
    const double midY = (b.minY + b.maxY) / 2.0;
    if (v.eye) {
        double far = 1000.0;
        for (const auto& p : surface.outline) far = std::max(far, std::hypot(p.x - v.eye->x, p.y - v.eye->y));
        v.farDistance = far;
        if (doorAlongX) v.axisX = midX;
        else v.axisY = midY;
    } else {
        v.axisX = midX;
        v.axisY = midY;
    }
    return v;
}

}  // namespace

layout::Visibility visibilityOf(const Room& room, const Catalog& catalog, const Surface& surface)
{
    Visibility v;
    const geom::Box b = geom::bounds(surface.outline);
    if (b.minX > b.maxX) return v;
    const geom::Polygon contour = geom::ccw(room.contour);
    const int n = static_cast<int>(contour.size());
    const std::vector<int> doors = layout::doorWalls(room);
    const int c = doors.empty() ? -1 : doors.front();
    if (surface.key == floorKey()) return floorVisibility(room, catalog, surface, contour, b);

    const int f = layout::wallIndexOfKey(surface.key);
    if (surface.kind == SurfaceKind::Wall && f >= 0 && f < n) {
        v.hidden = objectsAgainstWall(room, catalog, layout::contourWall(contour, f));
        // The band under the top of the face and the bands next to either end are seen less.
        const double w = b.maxX - b.minX;
        const double h = b.maxY - b.minY;
        v.dimmed.push_back({geom::rect(b.minX - 1.0, b.maxY - 150.0, w + 2.0, 151.0), {}});
        v.dimmed.push_back({geom::rect(b.minX - 1.0, b.minY - 1.0, 120.0, h + 2.0), {}});
        v.dimmed.push_back({geom::rect(b.maxX - 119.0, b.minY - 1.0, 120.0, h + 2.0), {}});
        v.dimmedWeight = 0.6;
        // The door wall is seen least, the wall one faces on entering most.
        if (c >= 0) {
            if (f == c) v.faceWeight = 0.7;
            else if (f == oppositeWall(contour, c)) v.faceWeight = 1.2;
        }
        v.axisX = (b.minX + b.maxX) / 2.0;
        v.baseLine = 0.0;
        addWallJointLines(room, f, v);
        return v;
    }
    v.axisX = (b.minX + b.maxX) / 2.0;
    return v;
}

int visibleNarrowCuts(const Room& room, const Catalog& catalog, const ResolvedSurface& resolved)
{
    // Most faces have no narrow piece at all; they skip building the visibility.
    const layout::FaceLayout& laid = resolved.layout;
    int narrow = laid.main.narrow;
    for (const auto& region : laid.regions) narrow += region.result.narrow;
    if (narrow <= 0) return 0;
    const Visibility v = visibilityOf(room, catalog, resolved.surface);
    int count = layout::visibleNarrowCutsOf(laid.main, v);
    for (const auto& region : laid.regions) count += layout::visibleNarrowCutsOf(region.result, v);
    return count;
}

}  // namespace qor::model
