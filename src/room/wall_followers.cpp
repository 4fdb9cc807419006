// What stands against or on a wall goes where the wall goes: objects at a wall with the blocks they
// hold, hand-placed blocks touching a wall and lights fitted on a wall keep their distance from the
// wall and their place along it. What stands free in the room keeps its place.

#include <cmath>
#include <numbers>

#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_group.h"
#include "room/plan_walls.h"
#include "room/wall_fit.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

// How an old wall carries a point onto its successor: the same distance into the room, the same
// place along the wall plus the piece's shift.
struct WallMove {
    geom::Vec2 o, d;    ///< origin and direction of the old wall
    geom::Vec2 o2, e;   ///< the same of the new wall
    double shift = 0.0;
    bool valid = false;

    geom::Vec2 carry(geom::Vec2 p) const
    {
        // A wall moved parallel to itself moves what stands on it by its own step, which the frame's
        // directions, not quite of unit length, would round off.
        if (d == e) return p + (o2 - o) + e * shift;
        const double along = geom::dot(p - o, d) + shift;
        const double inward = geom::dot(p - o, geom::Vec2{d.y, -d.x});
        return o2 + along * e + inward * geom::Vec2{e.y, -e.x};
    }
    // The same frame without a shift gives each point itself; working it out would round it off on
    // a slanted wall, so what stands there would creep on every edit.
    bool still() const { return o == o2 && d == e && shift == 0.0; }
    // Whether the point on the old wall's line goes somewhere else.
    bool moves(geom::Vec2 p) const { return valid && !still() && geom::distance(carry(p), p) >= 1e-6; }
    double turnDegrees() const
    {
        const double turn = std::atan2(e.y, e.x) - std::atan2(d.y, d.x);
        return std::abs(turn) >= 1e-9 ? turn * 180.0 / std::numbers::pi : 0.0;
    }
};

// A wall in wall coordinates (from point i + 1 toward point i); false for a bad index or a wall
// under 1e-9 mm.
bool wallFrame(const geom::Polygon& contour, int i, geom::Vec2& origin, geom::Vec2& direction)
{
    const WallAxis axis = contourWallFrame(contour, i);
    if (!axis.valid || axis.length < 1e-9) return false;
    origin = axis.origin;
    direction = axis.direction;
    return true;
}

WallMove wallMove(const WallMap& map, int oldWall, const WallPiece& piece)
{
    WallMove move;
    move.shift = piece.shift;
    move.valid = map.oldContour.size() >= 3 && wallFrame(map.oldContour, oldWall, move.o, move.d) &&
                 wallFrame(map.newContour, piece.newWall, move.o2, move.e);
    return move;
}

// The move of the old wall at a position along it, invalid when the wall has no successor there.
WallMove moveAt(const WallMap& map, int oldWall, double position)
{
    const WallPiece* piece = map.pieceAt(oldWall, position);
    return piece ? wallMove(map, oldWall, *piece) : WallMove{};
}

// The block follows the wall it touches whose line moves there, the longest such contact if it
// touches several; invalid when it touches none that moves.
WallMove blockMove(const WallMap& map, const geom::Polygon& footprint)
{
    WallMove chosen;
    double longest = 0.0;
    for (int i = 0; i < static_cast<int>(map.pieces.size()); ++i) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (!frame.valid) continue;
        const WallContact c = footprintContact(frame, footprint);
        // A contact on the wall's line beyond its ends is with no part of this wall.
        if (!c.touches || c.hi <= 0.0 || c.lo >= frame.length || !(c.hi - c.lo > longest)) continue;
        const double middle = (c.lo + c.hi) / 2;
        const WallMove move = moveAt(map, i, middle);
        if (!move.moves(frame.origin + frame.along * middle)) continue;
        chosen = move;
        longest = c.hi - c.lo;
    }
    return chosen;
}

// A light fitted on a wall follows the nearest wall it stands on whose line moves there.
WallMove lightMove(const WallMap& map, geom::Vec2 at)
{
    WallMove chosen;
    double nearest = kWallContactTolerance;
    for (int i = 0; i < static_cast<int>(map.pieces.size()); ++i) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (!frame.valid) continue;
        const double off = std::abs(geom::dot(at - frame.origin, frame.inward));
        const double along = geom::dot(at - frame.origin, frame.along);
        if (off > nearest || along < -kWallContactTolerance || along > frame.length + kWallContactTolerance) continue;
        const WallMove move = moveAt(map, i, along);
        if (!move.moves(at)) continue;
        chosen = move;
        nearest = off;
    }
    return chosen;
}

bool hostedByObject(const Room& room, const Solid& solid)
{
    if (solid.hostObject.empty()) return false;
    for (const Object& o : room.objects)
        if (o.id == solid.hostObject) return true;
    return false;
}

}  // namespace

void Room::followWalls(const WallMap& map)
{
    // Blocks first, against the old walls: those an object holds go with it below.
    for (Solid& solid : solids) {
        // The floor plan itself places the blocks it makes.
        if (isPlanKey(solid.id) || hostedByObject(*this, solid)) continue;
        const WallMove move = blockMove(map, solid.footprint);
        if (!move.valid) continue;
        for (geom::Vec2& p : solid.footprint) p = move.carry(p);
    }
    for (Object& object : objects) {
        const Object before = object;
        object.followWall(map);
        if (object.pos != before.pos || object.rot != before.rot) moveAttachedSolids(*this, object.id, before, object);
    }
    for (Light& light : lights) {
        // A strip laid along a path runs under the ceiling, not on a wall.
        if (light.kind == LightKind::Strip && !light.vertical) continue;
        const WallMove move = lightMove(map, {light.x, light.y});
        if (!move.valid) continue;
        const geom::Vec2 moved = move.carry({light.x, light.y});
        light.x = moved.x;
        light.y = moved.y;
        light.rotation += move.turnDegrees();
    }
}

void Object::followWall(const WallMap& map)
{
    // An infinite position is near no piece: the object then stands free where it is.
    const geom::Vec2 at{pos[0], pos[1]};
    const WallPiece* piece = map.hasPieces(wall) ? map.pieceAt(wall, map.oldWallPosition(wall, at)) : nullptr;
    if (!piece) {
        wall = -1;
        return;
    }
    const WallMove move = wallMove(map, wall, *piece);
    wall = piece->newWall;
    if (!move.valid || move.still()) return;
    const geom::Vec2 moved = move.carry(at);
    pos[0] = moved.x;
    pos[1] = moved.y;
    rot += move.turnDegrees();
}

}  // namespace qor::model
