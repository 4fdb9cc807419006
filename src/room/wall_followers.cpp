// What stands against or on a wall goes where the wall goes: objects at a wall with the blocks they
// hold, hand-placed blocks and shower zones touching a wall and lights fitted on a wall keep their
// distance from the wall and their place between its ends; what stands in a corner follows the
// corner, an object along its own wall, what stands on a block goes with the block and a light
// fitted on an object with the object. What stands free in the room keeps its place.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geom/polygon.h"

#include "model/catalog.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"
#include "room/object_group.h"
#include "room/plan_walls.h"
#include "room/wall_fit.h"
#include "room/wall_map.h"

namespace qor::model {
namespace {

// How an old wall carries a point onto its successor: the same distance into the room, the same
// place along the wall plus the piece's shift, which carryShift works out from the end that stayed.
struct WallMove {
    WallFrame from;  ///< the old wall, its origin moved to the corner for what follows a corner
    WallFrame to;    ///< the same of the new wall
    double shift = 0.0;
    bool valid = false;

    geom::Vec2 carry(geom::Vec2 p) const { return carryOnWall(from, to, shift, p); }
    // The same frame without a shift gives each point itself; working it out would round it off on
    // a slanted wall, so what stands there would creep on every edit.
    bool still() const { return from.origin == to.origin && from.along == to.along && shift == 0.0; }
    // Whether the point on the old wall's line goes somewhere else.
    bool moves(geom::Vec2 p) const { return valid && !still() && geom::distance(carry(p), p) >= 1e-6; }
    double turnDegrees() const
    {
        const double turn = std::atan2(to.along.y, to.along.x) - std::atan2(from.along.y, from.along.x);
        return std::abs(turn) >= 1e-9 ? turn * 180.0 / std::numbers::pi : 0.0;
    }
};

// A wall of the map with a length to carry along; invalid for a bad index or a wall under 1e-9 mm.
WallFrame usableFrame(const geom::Polygon& contour, int i)
{
    const WallFrame frame = contourWallFrame(contour, i);
    return frame.valid && frame.length >= 1e-9 ? frame : WallFrame{};
}

WallMove wallMove(const WallMap& map, int oldWall, const WallPiece& piece)
{
    WallMove move;
    move.shift = piece.shift;
    move.from = usableFrame(map.oldContour, oldWall);
    move.to = usableFrame(map.newContour, piece.newWall);
    move.valid = map.oldContour.size() >= 3 && move.from.valid && move.to.valid;
    return move;
}

// The move of the old wall at a position along it, invalid when the wall has no successor there.
WallMove moveAt(const WallMap& map, int oldWall, double position)
{
    const WallPiece* piece = map.pieceAt(oldWall, position);
    return piece ? wallMove(map, oldWall, *piece) : WallMove{};
}

// Whether the contact has a point on the wall itself, not on its line beyond its ends.
bool touchesWithin(const WallFrame& frame, const WallContact& c)
{
    return c.points > 0 && c.hi >= -kWallContactTolerance && c.lo <= frame.length + kWallContactTolerance;
}

// What stands in a corner touches both walls that meet there, at a point only where the corner is
// not square, and follows the corner's point, turned as the wall it lies along turns: its own wall
// `along` when it has one, which then is one of the corner's two, else the one it touches longer.
// It touches a wall with points within `reach` of the wall's line. Invalid when it stands in no
// corner that moves, or in corners that move apart.
WallMove cornerMove(const WallMap& map, const geom::Polygon& footprint, int along = -1,
                    double reach = kWallContactTolerance)
{
    const int n = static_cast<int>(map.pieces.size());
    WallMove chosen;
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.cornerMap.size(); ++k) {
        const int j = map.cornerMap[k];
        if (j < 0 || static_cast<std::size_t>(j) >= map.newContour.size()) continue;
        const geom::Vec2 corner = map.oldContour[k], next = map.newContour[j];
        if (geom::distance(corner, next) < 1e-6) continue;
        const int before = (k + n - 1) % n;
        if (along >= 0 && along != before && along != k) continue;
        const WallFrame ending = ccwWallFrame(map.oldContour, before), starting = ccwWallFrame(map.oldContour, k);
        if (!ending.valid || !starting.valid) continue;
        const WallContact e = footprintContact(ending, footprint, reach);
        const WallContact s = footprintContact(starting, footprint, reach);
        if (!touchesWithin(ending, e) || !touchesWithin(starting, s)) continue;
        // The wall ending at the corner has it at position 0, the one starting there at its length.
        const bool alongEnding = along >= 0 ? along == before : e.hi - e.lo >= s.hi - s.lo;
        WallMove move = alongEnding ? moveAt(map, before, 0.0) : moveAt(map, k, starting.length);
        if (!move.valid) continue;
        move.from.origin = corner;
        move.to.origin = next;
        move.shift = 0.0;
        if (chosen.valid && geom::distance(chosen.carry(footprint[0]), move.carry(footprint[0])) > 1e-6)
            return {};
        chosen = move;
    }
    return chosen;
}

// What touches walls, in no corner that moves, follows the wall it touches whose line moves there,
// the longest such contact if it touches several, a contact at a point when it has no longer one;
// invalid when it touches none that moves.
WallMove contactMove(const WallMap& map, const geom::Polygon& footprint)
{
    WallMove chosen;
    double longest = -1.0;
    for (int i = 0; i < static_cast<int>(map.pieces.size()); ++i) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (!frame.valid) continue;
        const WallContact c = footprintContact(frame, footprint);
        // A contact on the wall's line beyond its ends is with no part of this wall.
        if (c.points == 0 || c.hi <= 0.0 || c.lo >= frame.length || !(c.hi - c.lo > longest)) continue;
        const double middle = (c.lo + c.hi) / 2;
        const WallMove move = moveAt(map, i, middle);
        if (!move.moves(frame.origin + frame.along * middle)) continue;
        chosen = move;
        longest = c.hi - c.lo;
    }
    return chosen;
}

// How a block or a shower zone of this outline goes with the walls.
WallMove blockMove(const WallMap& map, const geom::Polygon& footprint)
{
    if (footprint.empty()) return {};
    const WallMove corner = cornerMove(map, footprint);
    return corner.valid ? corner : contactMove(map, footprint);
}

// Whether the outline reaches across the room: it touches two walls that face each other.
bool spansRoom(const WallMap& map, const geom::Polygon& footprint)
{
    std::vector<geom::Vec2> touched;
    for (int i = 0; i < static_cast<int>(map.pieces.size()); ++i) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        if (!frame.valid) continue;
        const WallContact c = footprintContact(frame, footprint);
        if (!c.touches || !touchesWithin(frame, c)) continue;
        for (const geom::Vec2& other : touched)
            if (geom::dot(other, frame.inward) < -0.9) return true;
        touched.push_back(frame.inward);
    }
    return false;
}

// Where one point of an outline that spans the room goes: with the corner it stands in when that
// corner moves, else with the nearest wall it touches whose line moves there; it stays where it
// touches none that moves. So the outline keeps its contact with every wall it touches.
geom::Vec2 spanPoint(const WallMap& map, geom::Vec2 p)
{
    const int n = static_cast<int>(map.pieces.size());
    std::vector<int> touched;
    for (int i = 0; i < n; ++i) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        const double s = frame.position(p);
        if (frame.valid && std::abs(frame.depth(p)) <= kWallContactTolerance && s >= -kWallContactTolerance &&
            s <= frame.length + kWallContactTolerance)
            touched.push_back(i);
    }
    for (int k = 0; n >= 3 && k < n && static_cast<std::size_t>(k) < map.cornerMap.size(); ++k) {
        const int j = map.cornerMap[k];
        const bool inCorner = std::count(touched.begin(), touched.end(), k) > 0 &&
                              std::count(touched.begin(), touched.end(), (k + n - 1) % n) > 0;
        if (inCorner && j >= 0 && static_cast<std::size_t>(j) < map.newContour.size())
            return p + (map.newContour[j] - map.oldContour[k]);
    }
    WallMove chosen;
    double nearest = 1e300;
    for (const int i : touched) {
        const WallFrame frame = ccwWallFrame(map.oldContour, i);
        const WallMove move = moveAt(map, i, frame.position(p));
        if (!move.moves(p) || !(std::abs(frame.depth(p)) < nearest)) continue;
        chosen = move;
        nearest = std::abs(frame.depth(p));
    }
    return chosen.valid ? chosen.carry(p) : p;
}

// How a block or a shower zone goes: as one piece with the walls it touches, or, when it spans the
// room, every corner of it with the wall it touches, so that it keeps both contacts and takes the
// room's new size.
struct OutlineMove {
    WallMove whole;        ///< valid when it goes as one piece
    bool spans = false;    ///< its points go each with its own wall

    bool moves() const { return spans || (whole.valid && !whole.still()); }
    geom::Vec2 carry(const WallMap& map, geom::Vec2 p) const { return spans ? spanPoint(map, p) : whole.carry(p); }
};

OutlineMove outlineMove(const WallMap& map, const geom::Polygon& footprint)
{
    if (spansRoom(map, footprint)) return {{}, true};
    return {blockMove(map, footprint), false};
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

// The highest gap the fit over a block leaves between the block's top and the object, mm.
constexpr double kMostGapOverBlock = 50.0;

// Whether the object rests on the block's top, its back's middle over the block, as the fit over a
// block sets it.
bool standsOn(const Object& object, const Solid& solid)
{
    const double top = solid.elevation + solid.height;
    if (solid.footprint.size() < 3 || object.pos[2] < top - 1.0 || object.pos[2] > top + kMostGapOverBlock + 1.0)
        return false;
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    if (geom::contains(solid.footprint, at)) return true;
    const std::size_t n = solid.footprint.size();
    for (std::size_t k = 0; k < n; ++k)
        if (geom::segmentDistance(at, solid.footprint[k], solid.footprint[(k + 1) % n]) <= kWallContactTolerance)
            return true;
    return false;
}

// Whether the walls carry the block themselves: the plan places the blocks it makes, and an object
// takes the blocks it holds.
bool followsWalls(const Room& room, const Solid& solid) { return !isPlanKey(solid.id) && !hostedByObject(room, solid); }

// The block each object stands on, by index, of those the walls carry; -1 for an object on none.
std::vector<int> blocksUnder(const Room& room)
{
    std::vector<int> under(room.objects.size(), -1);
    for (std::size_t o = 0; o < room.objects.size(); ++o)
        for (std::size_t s = 0; s < room.solids.size() && under[o] < 0; ++s)
            if (followsWalls(room, room.solids[s]) && standsOn(room.objects[o], room.solids[s]))
                under[o] = static_cast<int>(s);
    return under;
}

// The widest clearance for the finish an object keeps from its wall that it keeps from the other wall
// of a corner too, mm: the plan places objects 12 mm off the walls, for the tile and its adhesive.
constexpr double kMostWallClearance = 50.0;

// An object against a wall standing in a corner of that wall follows the corner along the wall. It
// stands in the corner when it comes as close to the corner's other wall as its back to its own, up
// to kMostWallClearance. Its outline comes from its product: without the catalogue, or with a product
// the catalogue lacks, it follows its wall.
WallMove objectCornerMove(const WallMap& map, const Object& object, const Catalog* catalog)
{
    const Asset* asset = catalog && object.wall >= 0 ? catalog->findAsset(object.asset) : nullptr;
    const WallFrame own = asset ? ccwWallFrame(map.oldContour, object.wall) : WallFrame{};
    if (!own.valid) return {};
    const double back = geom::dot(geom::Vec2{object.pos[0], object.pos[1]} - own.origin, own.inward);
    const double clearance = std::clamp(back, 0.0, kMostWallClearance);
    return cornerMove(map, objectFootprint(object, *asset), object.wall, clearance + kWallContactTolerance);
}

// The object goes with the block it stands on or the corner it stands in, its wall renumbered as its
// wall carries on.
void followMove(Object& object, const WallMap& map, const WallMove& move)
{
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    const WallPiece* piece =
        map.hasPieces(object.wall) ? map.pieceAt(object.wall, map.oldWallPosition(object.wall, at)) : nullptr;
    object.wall = piece ? piece->newWall : -1;
    if (!move.valid || move.still()) return;
    const geom::Vec2 moved = move.carry(at);
    object.pos[0] = moved.x;
    object.pos[1] = moved.y;
    object.rot += move.turnDegrees();
}

// The move of the object's own wall where it stands; invalid when it has none or the wall is gone.
WallMove ownWallMove(const WallMap& map, const Object& object)
{
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    const WallPiece* piece =
        map.hasPieces(object.wall) ? map.pieceAt(object.wall, map.oldWallPosition(object.wall, at)) : nullptr;
    return piece ? wallMove(map, object.wall, *piece) : WallMove{};
}

// How an object goes: with what it is bound to (the block it stands on, the corner it stands in),
// else with its own wall.
struct ObjectMove {
    WallMove move;
    bool bound = false;
};

// The zone keeps its edges on its walls, its drain where it was in the zone; its slopes are laid
// from these again. A zone that spans the room and takes its new size takes its drain along by the
// mean step of its corners, so a drain in the middle stays in the middle and the falls stay even;
// a drain end on a wall goes with the wall.
void carryZone(ShowerZone& zone, const WallMap& map, const OutlineMove& move)
{
    geom::Vec2 step{};
    for (geom::Vec2& p : zone.polygon) {
        const geom::Vec2 moved = move.carry(map, p);
        step = step + (moved - p) * (1.0 / static_cast<double>(zone.polygon.size()));
        p = moved;
    }
    const auto drainPoint = [&](geom::Vec2 p) {
        if (!move.spans) return move.whole.carry(p);
        const geom::Vec2 onWall = spanPoint(map, p);
        return onWall != p ? onWall : p + step;
    };
    if (zone.drain.kind == DrainKind::Linear) {
        zone.drain.a = drainPoint(zone.drain.a);
        zone.drain.b = drainPoint(zone.drain.b);
    } else {
        zone.drain.at = drainPoint(zone.drain.at);
    }
}

// The block each block stands on, as it was put there; -1 for one on the floor or on none the walls
// carry.
std::vector<int> blocksBelow(const Room& room)
{
    std::vector<int> below(room.solids.size(), -1);
    for (std::size_t s = 0; s < room.solids.size(); ++s) {
        const std::string& base = room.solids[s].hostSolid;
        for (std::size_t b = 0; !base.empty() && b < room.solids.size() && below[s] < 0; ++b)
            if (b != s && room.solids[b].id == base && followsWalls(room, room.solids[b])) below[s] = static_cast<int>(b);
    }
    return below;
}

// How each block goes, those on a block with the block under them (the lowest first, so a stack
// goes as one); one on a block that takes the room's size goes by its own contacts.
std::vector<OutlineMove> blockMoves(const Room& room, const WallMap& map)
{
    const std::vector<int> below = blocksBelow(room);
    std::vector<OutlineMove> moves(room.solids.size());
    std::vector<char> done(room.solids.size(), 0);
    // A stack is no higher than the number of blocks; the bound also stops a loop of equal tops.
    for (std::size_t pass = 0; pass <= room.solids.size(); ++pass) {
        for (std::size_t s = 0; s < room.solids.size(); ++s) {
            if (done[s] || !followsWalls(room, room.solids[s])) continue;
            const int b = below[s];
            if (b >= 0 && !done[static_cast<std::size_t>(b)] && pass < room.solids.size()) continue;
            const bool onWhole = b >= 0 && done[static_cast<std::size_t>(b)] && !moves[static_cast<std::size_t>(b)].spans;
            moves[s] = onWhole ? moves[static_cast<std::size_t>(b)] : outlineMove(map, room.solids[s].footprint);
            done[s] = 1;
        }
    }
    return moves;
}

// Whether the light is fitted on an object of the room, which carries it wherever it goes.
bool fittedOnObject(const Room& room, const Light& light)
{
    if (light.hostObject.empty()) return false;
    for (const Object& o : room.objects)
        if (o.id == light.hostObject) return true;
    return false;
}

// Every member of a group goes as the member bound to a block or a corner goes, the first of them:
// a mirror grouped over a vanity in a corner stays over the vanity.
void moveGroupsTogether(const Room& room, std::vector<ObjectMove>& moves)
{
    for (std::size_t i = 0; i < room.objects.size(); ++i) {
        const std::string& group = room.objects[i].group;
        if (group.empty() || !moves[i].bound || !moves[i].move.valid || moves[i].move.still()) continue;
        for (std::size_t k = 0; k < room.objects.size(); ++k)
            if (room.objects[k].group == group && !moves[k].bound) moves[k] = {moves[i].move, true};
    }
}

}  // namespace

void Room::followWalls(const WallMap& map, const Catalog* catalog)
{
    // Everything is measured against the old walls first: what stands on a block goes with the
    // block, a group with its bound member. A light fitted on an object goes with it below.
    const std::vector<int> under = blocksUnder(*this);
    const std::vector<OutlineMove> solidMoves = blockMoves(*this, map);
    std::vector<ObjectMove> objectMoves(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const OutlineMove* block = under[i] >= 0 ? &solidMoves[static_cast<std::size_t>(under[i])] : nullptr;
        if (block && !block->spans)
            objectMoves[i] = {block->whole, true};
        else if (const WallMove corner = objectCornerMove(map, objects[i], catalog); corner.valid)
            objectMoves[i] = {corner, true};
        else
            objectMoves[i] = {ownWallMove(map, objects[i]), false};
    }
    moveGroupsTogether(*this, objectMoves);

    for (std::size_t i = 0; i < solids.size(); ++i)
        if (solidMoves[i].moves())
            for (geom::Vec2& p : solids[i].footprint) p = solidMoves[i].carry(map, p);
    for (ShowerZone& zone : showerZones)
        if (const OutlineMove move = outlineMove(map, zone.polygon); move.moves()) carryZone(zone, map, move);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Object& object = objects[i];
        const Object before = object;
        followMove(object, map, objectMoves[i].move);
        if (object.pos == before.pos && object.rot == before.rot) continue;
        moveAttachedSolids(*this, object.id, before, object);
        moveFittedLights(*this, object.id, before, object);
    }
    for (Light& light : lights) {
        if (!fitsOnWall(light) || fittedOnObject(*this, light)) continue;
        const WallMove move = lightMove(map, {light.x, light.y});
        if (!move.valid || move.still()) continue;
        const geom::Vec2 moved = move.carry({light.x, light.y});
        light.x = moved.x;
        light.y = moved.y;
        light.rotation += move.turnDegrees();
    }
}

void Object::followWall(const WallMap& map)
{
    // An infinite position is near no piece: the object then stands free where it is.
    followMove(*this, map, ownWallMove(map, *this));
}

}  // namespace qor::model
