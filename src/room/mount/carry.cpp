// What stands against or on a wall goes where the wall goes: objects at a wall, hand-placed blocks
// and shower zones touching a wall and lights fitted on a wall keep their distance from the wall and
// their place between its ends; what stands in a corner follows the corner, an object along its own
// wall. A block or a zone from a wall to the wall facing it reaches both after the edit and keeps its
// depth against the wall it stands at. What stands free in the room keeps its place. What stands on
// a block, hangs on its face or is fitted on an object is placed afterwards by the one pass every
// edit that moves a host runs (host_moves.h), in its host's new frame.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/room.h"
#include "room/mount/host_moves.h"
#include "room/mount/wall_moves.h"

namespace qor::model::mount {
namespace {

// How an object goes: with the corner it stands in, else with its own wall; one on a block goes
// with the block, placed by the pass over moved hosts. `bound` for one on a block or in a corner.
struct ObjectMove {
    WallMove move;
    bool bound = false;
    bool onBlock = false;
    int heldBy = -1;  ///< a member of a group that goes as this member on a block goes, by index
};

// Whether the room holds the block named, one the walls carry, other than `self`: what names it as
// its host stands on it.
bool onCarriedBlock(const Room& room, const std::string& host, const std::string& self)
{
    for (const Solid& s : room.solids)
        if (!host.empty() && s.id == host && host != self && keepsItsWalls(s)) return true;
    return false;
}

// A member of a group goes as the member bound to a block or a corner goes, the first of them, when
// it stands against the same wall or against none: a mirror grouped over a vanity in a corner stays
// over the vanity. A member against another wall goes with that wall, as it would ungrouped. A member
// that goes with one on a block is held until the block's dependents are placed.
void moveGroupsTogether(const Room& room, std::vector<ObjectMove>& moves)
{
    for (std::size_t i = 0; i < room.objects.size(); ++i) {
        const Object& bound = room.objects[i];
        if (bound.group.empty() || !moves[i].bound) continue;
        if (!moves[i].onBlock && (!moves[i].move.valid || moves[i].move.still())) continue;
        for (std::size_t k = 0; k < room.objects.size(); ++k) {
            const Object& member = room.objects[k];
            if (member.group != bound.group || moves[k].bound || (member.wall >= 0 && member.wall != bound.wall)) continue;
            // A held member keeps its own wall's move, for when the member it is held by stays.
            if (moves[i].onBlock)
                moves[k].heldBy = static_cast<int>(i);
            else
                moves[k].move = moves[i].move;
            moves[k].bound = true;
        }
    }
}

// A held member goes as the member on a block it is held by went, turned as much about it; when that
// member stayed, with its own wall.
void followHeldMembers(Room& room, const Room& before, const std::vector<ObjectMove>& moves)
{
    for (std::size_t k = 0; k < room.objects.size(); ++k) {
        if (moves[k].heldBy < 0) continue;
        const Object& was = before.objects[static_cast<std::size_t>(moves[k].heldBy)];
        const Object& is = room.objects[static_cast<std::size_t>(moves[k].heldBy)];
        Object& member = room.objects[k];
        const geom::Vec2 at{member.pos[0], member.pos[1]};
        if (was.pos[0] == is.pos[0] && was.pos[1] == is.pos[1] && was.rot == is.rot) {
            if (!moves[k].move.valid || moves[k].move.still()) continue;
            const geom::Vec2 moved = moves[k].move.carry(at);
            member.pos[0] = moved.x;
            member.pos[1] = moved.y;
            member.rot += moves[k].move.turnDegrees();
            continue;
        }
        const double turn = (is.rot - was.rot) * geom::kDegree, c = std::cos(turn), s = std::sin(turn);
        const geom::Vec2 d = at - geom::Vec2{was.pos[0], was.pos[1]};
        member.pos[0] = is.pos[0] + d.x * c - d.y * s;
        member.pos[1] = is.pos[1] + d.x * s + d.y * c;
        member.rot += is.rot - was.rot;
    }
}

}  // namespace

}  // namespace qor::model::mount

namespace qor::model {

void Room::followWalls(const WallMap& map, const Catalog* catalog)
{
    // Everything is measured against the old walls first, a group with its bound member. What stands
    // on a block or hangs on an object is left as it stands, for the pass over moved hosts to place
    // in its host's new frame as for any other edit that moves the host.
    Room before;
    before.objects = objects;
    before.solids = solids;
    before.lights = lights;
    std::vector<mount::ObjectMove> objectMoves(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (mount::onCarriedBlock(*this, objects[i].hostSolid, {}))
            objectMoves[i] = {{}, true, true};
        else if (const mount::WallMove corner = mount::objectCornerMove(map, objects[i], catalog); corner.valid)
            objectMoves[i] = {corner, true};
        else
            objectMoves[i] = {mount::ownWallMove(map, objects[i]), false};
    }
    mount::moveGroupsTogether(*this, objectMoves);
    std::vector<char> stacked(solids.size(), 0);
    for (std::size_t i = 0; i < solids.size(); ++i)
        stacked[i] = mount::onCarriedBlock(*this, solids[i].hostSolid, solids[i].id) ? 1 : 0;

    for (std::size_t i = 0; i < solids.size(); ++i) {
        Solid& solid = solids[i];
        if (stacked[i]) continue;
        if (keepsItsWalls(solid))
            if (const mount::OutlineMove move = mount::outlineMove(map, solid.footprint, solid.walls); move.moves())
                for (geom::Vec2& p : solid.footprint) p = move.carry(p);
        mount::renumberBound(solid.walls, map, before.solids[i].footprint, solid.footprint);
    }
    for (ShowerZone& zone : showerZones) {
        const geom::Polygon was = zone.polygon;
        const mount::OutlineMove move = mount::outlineMove(map, zone.polygon, zone.walls, true);
        // In a corner that stays, a wall of the corner bowed or straightened still takes the zone
        // onto its new face.
        if (move.moves())
            mount::carryZone(zone, move, map);
        else
            mount::carryZoneInCurvedCorner(zone, move, map);
        mount::renumberBound(zone.walls, map, was, zone.polygon);
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!objectMoves[i].onBlock)
            mount::followMove(objects[i], map, objectMoves[i].heldBy >= 0 ? mount::WallMove{} : objectMoves[i].move);
    for (Light& light : lights) {
        if (!fitsOnWall(light) || !light.hostObject.empty()) continue;
        const mount::WallMove move = mount::lightMove(map, light);
        if (!move.valid || move.still()) continue;
        const geom::Vec2 moved = move.carry({light.x, light.y});
        light.x = moved.x;
        light.y = moved.y;
        light.rotation += move.turnDegrees();
    }

    followMovedHosts(*this, before, catalog);
    // The walls of what stood on a block are numbered as the walls carry on, from where it stood.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objectMoves[i].onBlock) continue;
        Object was = before.objects[i];
        mount::followMove(was, map, {});
        objects[i].wall = was.wall;
        objects[i].wallCorner = was.wallCorner;
    }
    for (std::size_t i = 0; i < solids.size(); ++i)
        if (stacked[i]) {
            solids[i].walls = before.solids[i].walls;
            mount::renumberBound(solids[i].walls, map, before.solids[i].footprint, solids[i].footprint);
        }
    // A member held by one on a block goes once that one is placed; what hangs on it goes along.
    if (std::none_of(objectMoves.begin(), objectMoves.end(), [](const mount::ObjectMove& m) { return m.heldBy >= 0; }))
        return;
    Room placed;
    placed.objects = objects;
    placed.solids = solids;
    placed.lights = lights;
    mount::followHeldMembers(*this, before, objectMoves);
    followMovedHosts(*this, placed, catalog);
}

}  // namespace qor::model
