#include "surface/doorway_floor.h"

#include <algorithm>
#include <cmath>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "model/opening.h"
#include "model/room.h"

namespace qor::model {
namespace {

using geom::Vec2;

bool wallInContour(const Room& room, int wall) { return wall >= 0 && wall < static_cast<int>(room.contour.size()); }

// A door standing on the floor with a width, on a wall of the room: only such a door has a doorway
// the floor can run into. NaN fields fail the comparisons and so count as no doorway.
bool isFloorDoor(const Room& room, const Opening& opening)
{
    return opening.kind == OpeningKind::Door && opening.y <= 1.0 && opening.w > 0.0 &&
           wallInContour(room, opening.wall);
}

}  // namespace

double leafInset(DoorType doorType, double wallThickness)
{
    const double half = wallThickness / 2.0;
    return doorType == DoorType::Arch ? half : std::min(half, 40.0);
}

double doorwayDepth(const Room& room, const Opening& opening)
{
    if (!isFloorDoor(room, opening)) return 0.0;
    const double t = room.wallThicknessAt(opening.wall);
    switch (opening.threshold) {
    case Threshold::Wall: return t;
    case Threshold::None: return 0.0;
    case Threshold::Leaf: break;
    }
    // The floor runs to the leaf, which sits near the face of the side the door opens to.
    const double inset = leafInset(opening.doorType, t);
    return opening.swingOut ? t - inset : inset;
}

geom::Polygon doorwayPatch(const Room& room, const Opening& opening, double depth)
{
    const geom::Polygon c = geom::ccw(room.contour);
    const int n = static_cast<int>(c.size());
    if (opening.wall < 0 || opening.wall >= n) return {};
    const Vec2 a = c[opening.wall];
    const Vec2 b = c[(opening.wall + 1) % n];
    const double len = std::hypot(a.x - b.x, a.y - b.y);
    if (!(len > 0.0)) return {};

    // Along the wall from its left end seen from inside, and across it into the room.
    const Vec2 u = (a - b) * (1.0 / len);
    const Vec2 m{u.y, -u.x};
    const double g = std::clamp(opening.x, 0.0, len);
    const double e = std::clamp(opening.x + opening.w, 0.0, len);
    if (!(e - g >= 1.0)) return {};
    return geom::ccw({b + u * g + m, b + u * e + m, b + u * e - m * depth, b + u * g - m * depth});
}

geom::Polygon doorwayFloor(const Room& room, const Opening& opening)
{
    const double depth = doorwayDepth(room, opening);
    if (depth < 0.5) return {};
    return doorwayPatch(room, opening, depth);
}

std::vector<geom::Polygon> doorwayFloors(const Room& room)
{
    std::vector<geom::Polygon> patches;
    for (const Opening& opening : room.openings) {
        geom::Polygon patch = doorwayFloor(room, opening);
        if (!patch.empty()) patches.push_back(std::move(patch));
    }
    return patches;
}

geom::Polygon floorWithDoorways(const Room& room)
{
    geom::Polygon p = geom::ccw(room.contour);
    const std::vector<geom::Polygon> patches = doorwayFloors(room);
    if (patches.empty() || p.size() < 3) return p;

    // Unite the floor with the patches and keep the largest piece (the earlier one on a tie).
    std::vector<geom::Shape> parts;
    parts.reserve(patches.size());
    for (const geom::Polygon& patch : patches) parts.push_back({patch, {}});
    const std::vector<geom::Shape> united = geom::unite({geom::Shape{p, {}}}, parts);
    const geom::Shape* best = nullptr;
    double bestArea = 0.0;
    for (const geom::Shape& piece : united) {
        const double area = geom::absArea(piece.outer);
        if (!best || area > bestArea) {
            best = &piece;
            bestArea = area;
        }
    }

    // A union that lost part of the floor (a degenerate contour) is not trusted; holes are dropped.
    if (!best || !(bestArea >= geom::absArea(p) - 1.0)) return p;
    return geom::ccw(best->outer);
}

geom::Polygon doorwayThroughWall(const Room& room, const Opening& opening)
{
    if (!isFloorDoor(room, opening)) return {};
    return doorwayPatch(room, opening, room.wallThicknessAt(opening.wall) + 1.0);
}

}  // namespace qor::model
