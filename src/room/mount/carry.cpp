// What stands against or on a wall goes where the wall goes: objects at a wall with the blocks they
// hold, hand-placed blocks and shower zones touching a wall and lights fitted on a wall keep their
// distance from the wall and their place between its ends; what stands in a corner follows the
// corner, an object along its own wall, what stands on a block goes with the block and a light
// fitted on an object with the object. A block or a zone from a wall to the wall facing it reaches
// both after the edit and keeps its depth against the wall it stands at. What stands free in the room
// keeps its place.

#include <vector>

#include "model/room.h"
#include "room/mount/wall_moves.h"
#include "room/mount/host_moves.h"

namespace qor::model::mount {
namespace {

// How an object goes: with what it is bound to (the block it stands on, the corner it stands in),
// else with its own wall.
struct ObjectMove {
    WallMove move;
    bool bound = false;
};

// A member of a group goes as the member bound to a block or a corner goes, the first of them, when
// it stands against the same wall or against none: a mirror grouped over a vanity in a corner stays
// over the vanity. A member against another wall goes with that wall, as it would ungrouped.
void moveGroupsTogether(const Room& room, std::vector<ObjectMove>& moves)
{
    for (std::size_t i = 0; i < room.objects.size(); ++i) {
        const Object& bound = room.objects[i];
        if (bound.group.empty() || !moves[i].bound || !moves[i].move.valid || moves[i].move.still()) continue;
        for (std::size_t k = 0; k < room.objects.size(); ++k) {
            const Object& member = room.objects[k];
            if (member.group == bound.group && !moves[k].bound && (member.wall < 0 || member.wall == bound.wall))
                moves[k] = {moves[i].move, true};
        }
    }
}

}  // namespace

}  // namespace qor::model::mount

namespace qor::model {

void Room::followWalls(const WallMap& map, const Catalog* catalog)
{
    // Everything is measured against the old walls first: what stands on a block goes with the
    // block, a group with its bound member. What hangs on an object goes with it afterwards, as for
    // any other edit that moves the object.
    Room before;
    before.objects = objects;
    before.solids = solids;
    before.lights = lights;
    const std::vector<int> under = mount::blocksUnder(*this);
    const std::vector<mount::OutlineMove> solidMoves = mount::blockMoves(*this, map);
    std::vector<mount::ObjectMove> objectMoves(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const mount::OutlineMove* block = under[i] >= 0 ? &solidMoves[static_cast<std::size_t>(under[i])] : nullptr;
        if (block && !block->spans())
            objectMoves[i] = {block->whole, true};
        else if (block && block->openedCorner >= 0) {
            // On a block in a corner the edit opens or closes, as far from both walls as before, as
            // every point of the block: so it stays where it stood on the block.
            const geom::Vec2 at{objects[i].pos[0], objects[i].pos[1]};
            mount::WallMove step;
            step.from = block->span.front().from;
            step.to = step.from;
            step.to.origin = step.from.origin + (block->carry(at) - at);
            step.valid = true;
            objectMoves[i] = {step, true};
        } else if (block) {
            // On a block that takes the room's size it goes whole as its corner of the block goes.
            const geom::Polygon& base = solids[static_cast<std::size_t>(under[i])].footprint;
            const int corner = mount::cornerKept(objects[i].hostCorner, base, {{objects[i].pos[0], objects[i].pos[1]}});
            objectMoves[i] = {mount::stepOnSpan(*block, base, corner).whole, true};
        }
        else if (const mount::WallMove corner = mount::objectCornerMove(map, objects[i], catalog); corner.valid)
            objectMoves[i] = {corner, true};
        else
            objectMoves[i] = {mount::ownWallMove(map, objects[i]), false};
    }
    mount::moveGroupsTogether(*this, objectMoves);

    for (std::size_t i = 0; i < solids.size(); ++i) {
        const geom::Polygon before = solids[i].footprint;
        if (solidMoves[i].moves())
            for (geom::Vec2& p : solids[i].footprint) p = solidMoves[i].carry(p);
        mount::renumberBound(solids[i].walls, map, before, solids[i].footprint);
    }
    for (ShowerZone& zone : showerZones) {
        const geom::Polygon before = zone.polygon;
        if (const mount::OutlineMove move = mount::outlineMove(map, zone.polygon, zone.walls); move.moves())
            mount::carryZone(zone, move, map);
        mount::renumberBound(zone.walls, map, before, zone.polygon);
    }
    for (std::size_t i = 0; i < objects.size(); ++i) mount::followMove(objects[i], map, objectMoves[i].move);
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
}

}  // namespace qor::model
