#include "model/object_hosts.h"

#include <algorithm>
#include <utility>

#include "model/room.h"

namespace qor::model {
namespace {

bool holdsObject(const Room& room, const std::string& id)
{
    return std::any_of(room.objects.begin(), room.objects.end(), [&id](const Object& o) { return o.id == id; });
}

// The block stands where it is, bound as a block put there by hand; bound on a copy, since binding
// reads the room's blocks.
void unhookSolid(const Room& room, Solid& solid)
{
    Solid unhooked = solid;
    unhooked.hostObject.clear();
    bindBlock(room, unhooked);
    solid = std::move(unhooked);
}

}  // namespace

void unhookFromObject(Room& room, const Object& object)
{
    if (object.id.empty()) return;
    for (Light& light : room.lights)
        if (light.hostObject == object.id) {
            light.hostObject.clear();
            light.wall = fitsOnWall(light) ? object.wall : -1;
        }
    for (Solid& solid : room.solids)
        if (solid.hostObject == object.id) unhookSolid(room, solid);
}

void unhookFromMissingObjects(Room& room)
{
    for (Light& light : room.lights)
        if (!light.hostObject.empty() && !holdsObject(room, light.hostObject)) light.hostObject.clear();
    for (Solid& solid : room.solids)
        if (!solid.hostObject.empty() && !holdsObject(room, solid.hostObject)) unhookSolid(room, solid);
}

namespace {

const Solid* solidWithId(const Room& room, const std::string& id)
{
    for (const Solid& s : room.solids)
        if (!id.empty() && s.id == id) return &s;
    return nullptr;
}

// Whether the block's chain of blocks under it comes back to it.
bool inRing(const Room& room, const Solid& solid)
{
    const Solid* at = &solid;
    for (std::size_t step = 0; step <= room.solids.size(); ++step) {
        at = solidWithId(room, at->hostSolid);
        if (!at) return false;
        if (at == &solid) return true;
    }
    return false;
}

bool cornerOf(int corner, const Solid* host) { return host && corner >= 0 && corner < static_cast<int>(host->footprint.size()); }

void dropWallsPast(std::vector<int>& walls, int count)
{
    walls.erase(std::remove_if(walls.begin(), walls.end(), [count](int w) { return w < 0 || w >= count; }), walls.end());
}

}  // namespace

void dropImpossibleHosts(Room& room)
{
    const int walls = static_cast<int>(room.contour.size());
    // Blocks: a missing host or the block itself first, then the rings what is left forms; every
    // block of a ring is let go at once, since none of them stands under the others.
    for (Solid& s : room.solids)
        if (!s.hostSolid.empty() && (s.hostSolid == s.id || !solidWithId(room, s.hostSolid))) s.hostSolid.clear();
    std::vector<char> ring(room.solids.size(), 0);
    for (std::size_t k = 0; k < room.solids.size(); ++k) ring[k] = inRing(room, room.solids[k]);
    for (std::size_t k = 0; k < room.solids.size(); ++k) {
        Solid& s = room.solids[k];
        if (ring[k]) s.hostSolid.clear();
        if (!cornerOf(s.hostCorner, solidWithId(room, s.hostSolid))) s.hostCorner = -1;
        if (s.hostSolid.empty()) s.shiftOnTop = {};
        dropWallsPast(s.walls, walls);
    }
    for (Object& o : room.objects) {
        // An object on a block that an object holds, itself holding that block, is a ring too.
        const Solid* host = solidWithId(room, o.hostSolid);
        if (!host || (!o.id.empty() && host->hostObject == o.id)) o.hostSolid.clear();
        if (!cornerOf(o.hostCorner, solidWithId(room, o.hostSolid))) o.hostCorner = -1;
        if (o.hostSolid.empty()) o.shiftOnTop = {};
        if (o.wall < -1 || o.wall >= walls) {
            o.wall = -1;
            o.wallCorner = -2;
        }
    }
    for (ShowerZone& z : room.showerZones) {
        dropWallsPast(z.walls, walls);
        const int corners = static_cast<int>(z.polygon.size());
        if (std::any_of(z.drainCorners.begin(), z.drainCorners.end(), [corners](int k) { return k < 0 || k >= corners; }))
            z.drainCorners.clear();
    }
    for (Light& light : room.lights)
        if (light.wall < -1 || light.wall >= walls) light.wall = -1;
}

}  // namespace qor::model
