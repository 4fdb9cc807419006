#include "room/mount/host_moves.h"

#include <cmath>
#include <string>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/object_hosts.h"
#include "model/room.h"
#include "room/object_geometry.h"

namespace qor::model {
namespace {

// A host's frame on the plan (an origin and the direction of its x axis, radians) and the heights
// its dependents measure from: a block's top and bottom, an object's lift.
struct HostFrame {
    geom::Vec2 origin;
    double angle = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    bool valid = false;

    geom::Vec2 carry(const HostFrame& to, geom::Vec2 p) const
    {
        const double turn = to.angle - angle, c = std::cos(turn), s = std::sin(turn);
        const geom::Vec2 d = p - origin;
        return to.origin + geom::Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    double turnDegrees(const HostFrame& to) const { return (to.angle - angle) / geom::kDegree; }
    bool operator==(const HostFrame& o) const
    {
        return origin == o.origin && angle == o.angle && top == o.top && bottom == o.bottom && valid == o.valid;
    }
};

// The block's frame at the corner of its outline a dependent keeps its place to (an index into its
// stored outline, as the tools that bind it count) and the edge from there to the next corner round
// the outline counter-clockwise, whichever way the outline is stored. A corner out of range (none
// decided) counts as the first.
HostFrame blockFrame(const Solid& solid, int corner)
{
    const geom::Polygon& f = solid.footprint;
    const std::size_t n = f.size();
    if (n < 2) return {};
    const std::size_t k = corner >= 0 && static_cast<std::size_t>(corner) < n ? static_cast<std::size_t>(corner) : 0;
    const std::size_t next = geom::signedArea(f) >= 0 ? (k + 1) % n : (k + n - 1) % n;
    const geom::Vec2 edge = f[next] - f[k];
    return {f[k], std::atan2(edge.y, edge.x), solid.elevation + solid.height, solid.elevation, true};
}

HostFrame objectFrame(const Object& object, const Catalog* catalog)
{
    const Asset* asset = catalog ? catalog->findAsset(object.asset) : nullptr;
    const double top = object.pos[2] + (asset ? objectSize(object, *asset)[2] : 0.0);
    return {{object.pos[0], object.pos[1]}, object.rot * geom::kDegree, top, object.pos[2], true};
}

template <typename T>
const T* lastWithId(const std::vector<T>& list, const std::string& id)
{
    const T* found = nullptr;
    for (const T& t : list)
        if (!id.empty() && t.id == id) found = &t;
    return found;
}

// How a dependent's host went: its frame before and after the edit, `gone` when the edit removed it.
struct HostMove {
    HostFrame was, now;
    bool gone = false;
    bool moved() const { return !gone && was.valid && now.valid && !(was == now); }
};

HostMove blockMove(const Room& room, const Room& before, const std::string& id, int corner)
{
    const Solid* was = lastWithId(before.solids, id);
    if (!was) return {};
    const Solid* now = lastWithId(room.solids, id);
    if (!now) return {{}, {}, true};
    // A block reshaped to another number of corners keeps no corner of its own: its first one is taken.
    const int k = was->footprint.size() == now->footprint.size() ? corner : 0;
    return {blockFrame(*was, k), blockFrame(*now, k)};
}

HostMove objectMove(const Room& room, const Room& before, const std::string& id, const Catalog* catalog)
{
    const Object* was = lastWithId(before.objects, id);
    if (!was) return {};
    const Object* now = lastWithId(room.objects, id);
    if (!now) return {{}, {}, true};
    return {objectFrame(*was, catalog), objectFrame(*now, catalog)};
}

// Whether the edit left the dependent as it was: one it placed itself keeps the place it was given.
// One without an id is matched by its place in a list of the same length.
template <typename T>
bool untouched(const std::vector<T>& list, const T& now, const std::vector<T>& beforeList)
{
    const T* was = lastWithId(beforeList, now.id);
    if (now.id.empty() && list.size() == beforeList.size())
        was = &beforeList[static_cast<std::size_t>(&now - list.data())];
    return was && *was == now;
}

// Blocks on a moved block; true when one moved.
bool carryBlocksOnBlocks(Room& room, const Room& before)
{
    bool any = false;
    for (Solid& s : room.solids) {
        if (s.hostSolid.empty() || s.hostSolid == s.id || !untouched(room.solids, s, before.solids)) continue;
        const HostMove host = blockMove(room, before, s.hostSolid, s.hostCorner);
        if (host.gone) {
            s.hostSolid.clear();
            s.hostCorner = -1;
            continue;
        }
        if (!host.moved()) continue;
        for (geom::Vec2& p : s.footprint) p = host.was.carry(host.now, p);
        s.elevation += host.now.top - host.was.top;
        if (keepsItsWalls(s)) s.walls = wallsAgainst(room, s.footprint);
        any = true;
    }
    return any;
}

// Blocks an object holds (a bath's screen) go with it; their heights stay.
bool carryBlocksOnObjects(Room& room, const Room& before, const Catalog* catalog)
{
    bool any = false;
    for (Solid& s : room.solids) {
        if (s.hostObject.empty() || !untouched(room.solids, s, before.solids)) continue;
        const HostMove host = objectMove(room, before, s.hostObject, catalog);
        if (!host.moved()) continue;
        for (geom::Vec2& p : s.footprint) p = host.was.carry(host.now, p);
        any = true;
    }
    return any;
}

// Whether an object carried from `was` to `now` still stands against its wall: unturned, as far from
// the wall's line as before.
bool stillAtWall(const Room& room, const Object& was, const Object& now)
{
    geom::Vec2 origin, along;
    if (was.wall < 0 || !room.wallAxis(was.wall, origin, along) || std::abs(now.rot - was.rot) > 1e-9) return false;
    const auto off = [&](const Object& o) { return geom::cross(along, geom::Vec2{o.pos[0], o.pos[1]} - origin); };
    return std::abs(off(now) - off(was)) <= 1e-6;
}

// Objects on a block's top keep their height over it, those hung on its face their height over its
// bottom.
bool carryObjectsOnBlocks(Room& room, const Room& before)
{
    bool any = false;
    for (Object& o : room.objects) {
        if (o.hostSolid.empty() || !untouched(room.objects, o, before.objects)) continue;
        const HostMove host = blockMove(room, before, o.hostSolid, o.hostCorner);
        if (host.gone) {
            o.hostSolid.clear();
            o.hostCorner = -1;
            continue;
        }
        if (!host.moved()) continue;
        const Object was = o;
        const geom::Vec2 at = host.was.carry(host.now, {o.pos[0], o.pos[1]});
        const bool onTop = o.pos[2] >= host.was.top - kRaisedObject;
        o.pos = {at.x, at.y, o.pos[2] + (onTop ? host.now.top - host.was.top : host.now.bottom - host.was.bottom)};
        o.rot += host.was.turnDegrees(host.now);
        if (!stillAtWall(room, was, o)) o.wall = -1;
        any = true;
    }
    return any;
}

bool carryLightsOnObjects(Room& room, const Room& before, const Catalog* catalog)
{
    bool any = false;
    for (Light& light : room.lights) {
        if (light.hostObject.empty() || !untouched(room.lights, light, before.lights)) continue;
        const HostMove host = objectMove(room, before, light.hostObject, catalog);
        if (!host.moved()) continue;
        const geom::Vec2 at = host.was.carry(host.now, {light.x, light.y});
        const double lift = host.now.top - host.was.top;
        light.x = at.x;
        light.y = at.y;
        light.rotation += host.was.turnDegrees(host.now);
        light.z += light.fromCeiling ? -lift : lift;
        any = true;
    }
    return any;
}

}  // namespace

void followMovedHosts(Room& room, const Room& before, const Catalog* catalog)
{
    // What hung on an object the edit removed is unhooked where it stands.
    for (const Object& gone : before.objects)
        if (!gone.id.empty() && !lastWithId(room.objects, gone.id)) unhookFromObject(room, gone);
    // Each pass places the dependents of the hosts placed by the last one, so a stack goes as one; a
    // chain is no longer than the things of the room, which also ends a loop of hosts in a file.
    const std::size_t most = room.solids.size() + room.objects.size() + 1;
    for (std::size_t pass = 0; pass < most; ++pass) {
        bool moved = carryBlocksOnBlocks(room, before);
        moved = carryBlocksOnObjects(room, before, catalog) || moved;
        moved = carryObjectsOnBlocks(room, before) || moved;
        moved = carryLightsOnObjects(room, before, catalog) || moved;
        if (!moved) break;
    }
}

}  // namespace qor::model
