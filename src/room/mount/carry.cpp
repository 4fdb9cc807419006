// What stands against or on a wall goes where the wall goes: objects at a wall, hand-placed blocks
// and shower zones touching a wall and lights fitted on a wall keep their distance from the wall and
// their place between its ends; what stands in a corner follows the corner, an object along its own
// wall. A block or a zone from a wall to the wall facing it reaches both after the edit and keeps its
// depth against the wall it stands at. What stands free in the room keeps its place. What stands on
// a block, hangs on its face or is fitted on an object is placed afterwards by the one pass every
// edit that moves a host runs (host_moves.h), in its host's new frame.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/number_format.h"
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

// The sides of a block whose footprint gained or lost points went from its old sides (`index`: where
// each old point went among the `now` new ones, -1 for one dropped): a side from a point that was there
// runs along that point's old side, one from a point laid in goes on along the side before it, so a
// side split in two keeps its finish on both pieces and two pieces of a side joined again keep the
// finish of the first that had one, as do the niches in them.
void renumberSides(Room& room, const std::string& id, const std::vector<int>& index, std::size_t now)
{
    const std::size_t was = index.size();
    bool same = was == now;
    for (std::size_t k = 0; same && k < was; ++k) same = index[k] == static_cast<int>(k);
    if (same || now == 0) return;
    // The old point each new side starts from, -1 for a point laid in.
    std::vector<int> start(now, -1);
    for (std::size_t k = 0; k < was; ++k)
        if (index[k] >= 0 && static_cast<std::size_t>(index[k]) < now)
            start[static_cast<std::size_t>(index[k])] = static_cast<int>(k);
    const auto first = std::find_if(start.begin(), start.end(), [](int k) { return k >= 0; });
    if (first == start.end()) return;
    // The old sides each new side runs along, in order.
    std::vector<std::vector<std::size_t>> from(now);
    const std::size_t j0 = static_cast<std::size_t>(first - start.begin());
    for (std::size_t step = 0; step < now; ++step) {
        const std::size_t j = (j0 + step) % now;
        if (start[j] < 0) {
            from[j] = from[(j + now - 1) % now];
            continue;
        }
        std::size_t k = static_cast<std::size_t>(start[j]);
        do from[j].push_back(k++ % was);
        while (index[k % was] < 0 && from[j].size() < was);
    }
    const std::string prefix = "solid:" + id + ":side:";
    std::map<std::string, SurfaceFinish> sides;
    for (std::size_t j = 0; j < now; ++j)
        for (const std::size_t k : from[j])
            if (const auto it = room.finishes.find(prefix + integerText(static_cast<std::int64_t>(k)));
                it != room.finishes.end()) {
                sides[prefix + integerText(static_cast<std::int64_t>(j))] = it->second;
                break;
            }
    for (std::size_t k = 0; k < was; ++k) room.finishes.erase(prefix + integerText(static_cast<std::int64_t>(k)));
    room.finishes.merge(sides);
    for (Niche& niche : room.niches) {
        if (niche.solid != id || niche.side < 0) continue;
        for (std::size_t j = 0; j < now; ++j)
            if (std::find(from[j].begin(), from[j].end(), static_cast<std::size_t>(niche.side)) != from[j].end()) {
                niche.side = static_cast<int>(j);
                break;
            }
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
    CornerMoves corners;
    std::vector<char> stacked(solids.size(), 0);
    for (std::size_t i = 0; i < solids.size(); ++i)
        stacked[i] = mount::onCarriedBlock(*this, solids[i].hostSolid, solids[i].id) ? 1 : 0;

    for (std::size_t i = 0; i < solids.size(); ++i) {
        Solid& solid = solids[i];
        if (stacked[i]) continue;
        if (keepsItsWalls(solid)) {
            const mount::OutlineMove move =
                mount::outlineMove(map, solid.footprint, solid.walls, false, true, &solid.closedCorner);
            if (move.moves()) {
                std::vector<int> index;
                solid.footprint = mount::carryJointedOutline(solid.footprint, move, map, index);
                mount::renumberSides(*this, solid.id, index, solid.footprint.size());
                if (!solid.id.empty()) corners[solid.id] = std::move(index);
            }
            solid.closedCorner =
                mount::closedCornerAfter(move, solid.closedCorner, before.solids[i].footprint, solid.footprint);
        }
        mount::renumberBound(solid.walls, map, before.solids[i].footprint, solid.footprint);
    }
    for (ShowerZone& zone : showerZones) {
        // The corners of curves' ends laid into its edges are the walls', not the zone's: it goes by
        // its own points, and they are laid in again where the walls come into its edges after the edit.
        mount::leaveOutCurveEndCorners(zone, map);
        const geom::Polygon was = zone.polygon;
        const mount::OutlineMove move = mount::outlineMove(map, zone.polygon, zone.walls, true, true, &zone.closedCorner);
        // In a corner that stays, a wall of the corner bowed or straightened still takes the zone
        // onto its new face.
        if (move.moves())
            mount::carryZone(zone, move, map);
        else
            mount::carryZoneInCurvedCorner(zone, move, map);
        zone.closedCorner = mount::closedCornerAfter(move, zone.closedCorner, was, zone.polygon);
        mount::renumberBound(zone.walls, map, was, zone.polygon);
        if (!zone.walls.empty()) mount::layInCurveEndCorners(zone, map);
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

    followMovedHosts(*this, before, catalog, &corners);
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
