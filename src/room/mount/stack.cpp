// A block on a block, and what stands on a block: it goes as the block under it goes, the lowest
// first, so a stack goes as one.

#include <cmath>

#include "room/mount/wall_moves.h"

namespace qor::model::mount {

namespace {

// The block each block stands on, as it was put there; -1 for one on the floor or on none the walls
// carry.
std::vector<int> blocksBelow(const Room& room)
{
    std::vector<int> below(room.solids.size(), -1);
    for (std::size_t s = 0; s < room.solids.size(); ++s) {
        const std::string& base = room.solids[s].hostSolid;
        for (std::size_t b = 0; !base.empty() && b < room.solids.size() && below[s] < 0; ++b)
            if (b != s && room.solids[b].id == base && keepsItsWalls(room.solids[b])) below[s] = static_cast<int>(b);
    }
    return below;
}

// On a block in a corner the edit opens or closes, what stands on it goes as the block's edge from
// its kept corner to the next goes: turned as that edge turns, so a block the edit turns whole takes
// it along whole, and one the corner reshapes keeps it along that edge. `move` holds the corner's
// step.
OutlineMove turnedWithEdge(WallMove move, const OutlineMove& under, const geom::Polygon& base, std::size_t corner)
{
    const geom::Vec2 at = base[corner], next = base[(corner + 1) % base.size()];
    const geom::Vec2 was = next - at, is = under.carry(next) - under.carry(at);
    const double wasLength = std::hypot(was.x, was.y), isLength = std::hypot(is.x, is.y);
    if (!(wasLength > 1e-9) || !(isLength > 1e-9)) return {move, {}};
    const geom::Vec2 step = move.to.origin - move.from.origin;
    // Frames at the corner along the edge, their inward normals the edge turned clockwise.
    const auto frame = [](geom::Vec2 origin, geom::Vec2 along) {
        WallFrame f;
        f.origin = origin;
        f.along = along;
        f.inward = {along.y, -along.x};
        f.length = 1.0;
        f.valid = true;
        return f;
    };
    move.from = frame(at, was * (1.0 / wasLength));
    move.to = frame(at + step, is * (1.0 / isLength));
    move.shift = 0.0;
    return {move, {}};
}

}  // namespace

// The corner of the block under it that what stands on a block keeps its place to: the one bound
// when it was put there, else, for one bound before blocks kept it or a block reshaped since, the
// nearest to it now.
int cornerKept(int bound, const geom::Polygon& base, const geom::Polygon& on)
{
    return bound >= 0 && bound < static_cast<int>(base.size()) ? bound : nearestCorner(base, on);
}

// What stands on a block that spans the room goes whole, as the corner of that block it is bound to
// goes: it keeps its place to the corner, so to the walls there, and an edit and its reverse bring
// it back where it stood, however the block under it was stretched between them.
//
// Where the wall the lower block stands against turns, it turns with that wall about the corner, so it
// stays as far from the wall as the lower block does and keeps its shape. (That wall bowed into an arc
// or straightened leaves it turned as it was; a curve elsewhere in the room changes nothing of this.)
// In a corner the edit opens or closes, it turns as the lower block's edge from that corner turns.
OutlineMove stepOnSpan(const OutlineMove& under, const geom::Polygon& base, int corner)
{
    WallMove move;
    move.from = under.span.front().from;
    move.to = move.from;
    move.valid = true;
    if (corner < 0 || corner >= static_cast<int>(base.size())) return {move, {}};
    const geom::Vec2 at = base[static_cast<std::size_t>(corner)];
    const geom::Vec2 step = under.carry(at) - at;
    move.to.origin = move.from.origin + step;
    if (under.openedCorner >= 0) return turnedWithEdge(move, under, base, static_cast<std::size_t>(corner));
    const SpanWall* against = nearestSpanWall(under.span, 1, at);
    const WallMap* map = under.span.front().map;
    if (!against || !map) return {move, {}};
    const WallMove wall = against->moveAt(at);
    if (!wall.valid || map->sameOldCurve(against->index, against->index) || map->sameCurve(wall.newWall, wall.newWall) ||
        std::abs(geom::cross(wall.from.along, wall.to.along)) < 1e-12)
        return {move, {}};
    // The same frame as the wall's, at the corner before and after.
    move.from = wall.from;
    move.from.origin = at;
    move.to = wall.to;
    move.to.origin = at + step;
    move.shift = 0.0;
    return {move, {}};
}

// The block each object rests on, as it was put there, by index, of those the walls carry; -1 for
// an object on none.
std::vector<int> blocksUnder(const Room& room)
{
    std::vector<int> under(room.objects.size(), -1);
    for (std::size_t o = 0; o < room.objects.size(); ++o) {
        const std::string& host = room.objects[o].hostSolid;
        for (std::size_t s = 0; !host.empty() && s < room.solids.size() && under[o] < 0; ++s)
            if (room.solids[s].id == host && keepsItsWalls(room.solids[s])) under[o] = static_cast<int>(s);
    }
    return under;
}

// How each block goes, those on a block with the block under them (the lowest first, so a stack
// goes as one); one on a block that takes the room's size goes whole with the place under it.
std::vector<OutlineMove> blockMoves(const Room& room, const WallMap& map)
{
    const std::vector<int> below = blocksBelow(room);
    std::vector<OutlineMove> moves(room.solids.size());
    std::vector<char> done(room.solids.size(), 0);
    // A stack is no higher than the number of blocks; the bound also stops a loop of equal tops.
    for (std::size_t pass = 0; pass <= room.solids.size(); ++pass) {
        for (std::size_t s = 0; s < room.solids.size(); ++s) {
            if (done[s] || !keepsItsWalls(room.solids[s])) continue;
            const int b = below[s];
            if (b >= 0 && !done[static_cast<std::size_t>(b)] && pass < room.solids.size()) continue;
            const std::size_t u = static_cast<std::size_t>(b);
            const OutlineMove* under = b >= 0 && done[u] ? &moves[u] : nullptr;
            if (!under)
                moves[s] = outlineMove(map, room.solids[s].footprint, room.solids[s].walls);
            else
                moves[s] = under->spans() ? stepOnSpan(*under, room.solids[u].footprint,
                                                       cornerKept(room.solids[s].hostCorner, room.solids[u].footprint,
                                                                  room.solids[s].footprint))
                                          : *under;
            done[s] = 1;
        }
    }
    return moves;
}

}  // namespace qor::model::mount
