#include "room/mount/host_moves.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/object_hosts.h"
#include "model/room.h"
#include "room/mount/wall_moves.h"
#include "room/object_geometry.h"

namespace qor::model {
namespace {

// A host's frame on the plan and the heights its dependents measure from: a block's top and bottom,
// an object's lift. A block's frame is the corner of its outline a dependent keeps its place to and
// the two sides that meet there; an object's is its point, its facing and the direction to its left.
struct HostFrame {
    geom::Vec2 origin;
    geom::Vec2 along{1.0, 0.0};   ///< a block's side to the next corner counter-clockwise, unit
    geom::Vec2 across{0.0, 1.0};  ///< a block's side to the corner before, unit
    double alongLength = 0.0, acrossLength = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    bool valid = false;

    bool operator==(const HostFrame& o) const
    {
        return origin == o.origin && along == o.along && across == o.across && alongLength == o.alongLength &&
               acrossLength == o.acrossLength && top == o.top && bottom == o.bottom && valid == o.valid;
    }
};

double turnBetween(geom::Vec2 from, geom::Vec2 to) { return std::atan2(geom::cross(from, to), geom::dot(from, to)); }

// The block's frame at the corner of its outline a dependent keeps its place to (an index into its
// stored outline, as the tools that bind it count) and the sides from there to the next corner and
// the one before round the outline counter-clockwise, whichever way the outline is stored. A corner
// out of range (none decided) counts as the first.
HostFrame blockFrame(const Solid& solid, int corner)
{
    const geom::Polygon& f = solid.footprint;
    const std::size_t n = f.size();
    if (n < 2) return {};
    const std::size_t k = corner >= 0 && static_cast<std::size_t>(corner) < n ? static_cast<std::size_t>(corner) : 0;
    const bool ccw = geom::signedArea(f) >= 0;
    const geom::Vec2 next = f[ccw ? (k + 1) % n : (k + n - 1) % n] - f[k];
    const geom::Vec2 prev = f[ccw ? (k + n - 1) % n : (k + 1) % n] - f[k];
    const double nextLength = std::hypot(next.x, next.y), prevLength = std::hypot(prev.x, prev.y);
    if (!(nextLength > 0.0) || !(prevLength > 0.0)) return {};
    return {f[k], next * (1.0 / nextLength), prev * (1.0 / prevLength), nextLength, prevLength,
            solid.elevation + solid.height, solid.elevation, true};
}

HostFrame objectFrame(const Object& object, const Catalog* catalog)
{
    const Asset* asset = catalog ? catalog->findAsset(object.asset) : nullptr;
    const double top = object.pos[2] + (asset ? objectSize(object, *asset)[2] : 0.0);
    const geom::Vec2 facing{std::cos(object.rot * geom::kDegree), std::sin(object.rot * geom::kDegree)};
    return {{object.pos[0], object.pos[1]}, facing, {-facing.y, facing.x}, 0.0, 0.0, top, object.pos[2], true};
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
//
// A host moved whole takes each dependent along whole. A block the edit reshaped (stretched between
// walls, or in a corner that opens or closes) does so as its kept corner goes: what keeps its shape
// turns as the longer side of that corner turns, the block as it was. Of a block from wall to wall
// that is, as a rule, the side that spans the room along the wall it stands against: so what stands
// on it keeps its distance from that wall, and a wall it spans to turning turns it not. A point (an object
// standing on the block or hung on its face) keeps its distance from both sides of the corner, as
// every point of the block near that corner does, so it stays where it stood on the block.
// Where that side runs bent through a joint of its wall's parts lent to the block, what keeps its shape
// turns as the part of the side under it turns, about that part's own corner (keepToPartUnder).
struct HostMove {
    HostFrame was, now;
    bool gone = false;
    int corner = -1;  ///< the kept corner's index in the block's outline now, where the edit renumbered it
    const geom::Polygon* wasTop = nullptr;  ///< a block's outline before the edit and now
    const geom::Polygon* nowTop = nullptr;
    /// The side of the frame what keeps its shape turns with: 1 along, -1 across, 0 the longer one.
    int turnSide = 0;
    bool moved() const { return !gone && was.valid && now.valid && !(was == now); }

    double turn() const
    {
        const bool byAcross = turnSide != 0 ? turnSide < 0 : was.acrossLength > was.alongLength;
        return byAcross ? turnBetween(was.across, now.across) : turnBetween(was.along, now.along);
    }
    double turnDegrees() const { return turn() / geom::kDegree; }
    // What keeps its shape: turned about the corner as its kept side turned.
    geom::Vec2 place(geom::Vec2 p) const
    {
        const double t = turn(), c = std::cos(t), s = std::sin(t);
        const geom::Vec2 d = p - was.origin;
        return now.origin + geom::Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    }
    // A point: as far from the line of each side of the corner as before; where the sides meet too
    // sharply to fix it, placed as what keeps its shape.
    geom::Vec2 keep(geom::Vec2 p) const
    {
        const auto normal = [](geom::Vec2 side) { return geom::Vec2{-side.y, side.x}; };
        const double d1 = geom::dot(normal(was.along), p - was.origin), d2 = geom::dot(normal(was.across), p - was.origin);
        geom::Vec2 q;
        if (!mount::meetLines(normal(now.along), d1 + geom::dot(normal(now.along), now.origin), normal(now.across),
                              d2 + geom::dot(normal(now.across), now.origin), q))
            return place(p);
        return q;
    }
    // The shift that keeps on the block's top, as its outline now is, a dependent that stood on it
    // before the edit (its points `stood`) and that the carry takes to `carried`, however short the
    // block became; none for one that stood off the top, which goes where the carry takes it.
    geom::Vec2 shiftOnTop(const geom::Polygon& stood, const geom::Polygon& carried) const
    {
        if (!wasTop || !nowTop || !(shiftOntoTop(*wasTop, stood) == geom::Vec2{})) return {};
        return shiftOntoTop(*nowTop, carried);
    }
};

// The corner after c round the outline counter-clockwise (`step` 1) or before it (-1), whichever way
// the outline is stored.
std::size_t stepRound(const geom::Polygon& f, std::size_t c, int step)
{
    const std::size_t n = f.size();
    return (geom::signedArea(f) >= 0) == (step > 0) ? (c + 1) % n : (c + n - 1) % n;
}

// Of a block the edit renumbered (`went`: where each old corner went, -1 for a joint of its wall's
// parts lent to it and left to the wall), the longer side at the kept corner k, taken from own corner
// to own corner round the joints lent to it, may run bent through such a joint before the edit or
// after. A block on it (`outline`, as it stood), or an object (its point as the outline), then keeps
// its place in the frame of the part of that side under it, not of the part at k, which the joint may
// have left short: of the parts at the side's two own corners, the one it stands along most (a point
// along neither scores by how far it stands past each), each part taken as far as it runs both before
// the edit and after it: a part the joint cuts short counts as short whether the edit lends the joint
// or takes it back, so that a side bent and straightened again keeps the block on it to the same part
// both times. `move`, the frame at k, is left as it is where that side runs straight.
void keepToPartUnder(HostMove& move, const Solid& before, const Solid& after, const std::vector<int>& went,
                     std::size_t k, const geom::Polygon& outline)
{
    const geom::Polygon &was = before.footprint, &now = after.footprint;
    const std::size_t n = was.size(), m = now.size();
    const auto own = [&](std::size_t c) {
        return c < went.size() && went[c] >= 0 && static_cast<std::size_t>(went[c]) < m;
    };
    if (n < 3 || m < 3 || went.size() != n || !own(k)) return;
    // The own corner at the other end of each side of k, the length round to it and whether a joint
    // lies on it, before the edit or after.
    struct Side {
        std::size_t end = 0;
        double length = 0.0;
        bool bent = false;
    };
    const auto sideOf = [&](int step) {
        Side side{k};
        for (std::size_t count = 0; count < n; ++count) {
            const std::size_t next = stepRound(was, side.end, step);
            side.length += geom::distance(was[side.end], was[next]);
            side.end = next;
            if (own(next)) break;
            side.bent = true;
        }
        if (own(side.end))
            side.bent = side.bent || stepRound(now, static_cast<std::size_t>(went[k]), step) !=
                                         static_cast<std::size_t>(went[side.end]);
        return side;
    };
    const Side along = sideOf(1), across = sideOf(-1);
    const int step = across.length > along.length ? -1 : 1;
    const Side& side = step < 0 ? across : along;
    if (!side.bent || !own(side.end) || side.end == k) return;
    move.turnSide = step;
    // How much of the outline stands along the part at the own corner c, its side running `dir` from it,
    // as far as the part runs before the edit and after it.
    const auto alongPart = [&](std::size_t c, int dir) {
        const geom::Vec2 d = was[stepRound(was, c, dir)] - was[c];
        const std::size_t at = static_cast<std::size_t>(went[c]);
        const double oldLength = geom::length(d);
        const double partLength = std::min(oldLength, geom::distance(now[at], now[stepRound(now, at, dir)]));
        if (!(oldLength > 0.0)) return 0.0;
        double lo = 1e300, hi = -1e300;
        for (const geom::Vec2& p : outline) {
            const double s = geom::dot(p - was[c], d) / oldLength;
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        return std::min(hi, partLength) - std::max(lo, 0.0);
    };
    const std::size_t e = side.end;
    if (!(alongPart(e, -step) > alongPart(k, step))) return;
    move.was = blockFrame(before, static_cast<int>(e));
    move.now = blockFrame(after, went[e]);
    move.turnSide = -step;
}

HostMove blockMove(const Room& room, const Room& before, const std::string& id, int corner, const CornerMoves* corners,
                   const geom::Polygon* outline = nullptr)
{
    const Solid* was = lastWithId(before.solids, id);
    if (!was) return {};
    const Solid* now = lastWithId(room.solids, id);
    if (!now) return {{}, {}, true};
    // A block the edit renumbered keeps the corner where it went: a dependent near a part of its wall
    // moved out of line stays by that part. One reshaped to another number of corners otherwise keeps
    // no corner of its own: its first one is taken.
    const std::size_t n = was->footprint.size();
    const int k = corner >= 0 && static_cast<std::size_t>(corner) < n ? corner : 0;
    const auto went = corners ? corners->find(id) : CornerMoves::const_iterator{};
    if (corners && went != corners->end() && static_cast<std::size_t>(k) < went->second.size()) {
        const int to = went->second[static_cast<std::size_t>(k)];
        if (to >= 0 && static_cast<std::size_t>(to) < now->footprint.size()) {
            HostMove move{blockFrame(*was, k), blockFrame(*now, to), false, to != k ? to : -1, &was->footprint, &now->footprint};
            if (outline) keepToPartUnder(move, *was, *now, went->second, static_cast<std::size_t>(k), *outline);
            return move;
        }
    }
    const int kept = n == now->footprint.size() ? corner : 0;
    return {blockFrame(*was, kept), blockFrame(*now, kept), false, -1, &was->footprint, &now->footprint};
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
bool carryBlocksOnBlocks(Room& room, const Room& before, const CornerMoves* corners)
{
    bool any = false;
    for (Solid& s : room.solids) {
        if (s.hostSolid.empty() || s.hostSolid == s.id || !untouched(room.solids, s, before.solids)) continue;
        // The carry takes its place in the host's frame, not where a shift onto the host's top put it.
        geom::Polygon place = s.footprint;
        for (geom::Vec2& p : place) p = p - s.shiftOnTop;
        const HostMove host = blockMove(room, before, s.hostSolid, s.hostCorner, corners, &place);
        if (host.gone) {
            s.hostSolid.clear();
            s.hostCorner = -1;
            s.shiftOnTop = {};
            continue;
        }
        if (host.corner >= 0) s.hostCorner = host.corner;
        if (!host.moved()) continue;
        for (geom::Vec2& p : place) p = host.place(p);
        s.shiftOnTop = host.shiftOnTop(s.footprint, place);
        for (std::size_t k = 0; k < place.size(); ++k) s.footprint[k] = place[k] + s.shiftOnTop;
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
        for (geom::Vec2& p : s.footprint) p = host.place(p);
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
bool carryObjectsOnBlocks(Room& room, const Room& before, const CornerMoves* corners)
{
    bool any = false;
    for (Object& o : room.objects) {
        if (o.hostSolid.empty() || !untouched(room.objects, o, before.objects)) continue;
        const geom::Vec2 stood{o.pos[0], o.pos[1]};
        // The carry takes its place in the block's frame, not where a shift onto the top put it; on a
        // side bent through a joint it keeps to the part of that side it stands by, as a block does.
        const geom::Polygon point{stood - o.shiftOnTop};
        const HostMove host = blockMove(room, before, o.hostSolid, o.hostCorner, corners, &point);
        if (host.gone) {
            o.hostSolid.clear();
            o.hostCorner = -1;
            o.shiftOnTop = {};
            continue;
        }
        if (host.corner >= 0) o.hostCorner = host.corner;
        if (!host.moved()) continue;
        const Object was = o;
        const bool onTop = o.pos[2] >= host.was.top - kRaisedObject;
        const geom::Vec2 place = host.keep(point.front());
        o.shiftOnTop = onTop ? host.shiftOnTop({stood}, {place}) : geom::Vec2{};
        const geom::Vec2 at = place + o.shiftOnTop;
        o.pos = {at.x, at.y, o.pos[2] + (onTop ? host.now.top - host.was.top : host.now.bottom - host.was.bottom)};
        o.rot += host.turnDegrees();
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
        const geom::Vec2 at = host.place({light.x, light.y});
        const double lift = host.now.top - host.was.top;
        light.x = at.x;
        light.y = at.y;
        light.rotation += host.turnDegrees();
        light.z += light.fromCeiling ? -lift : lift;
        any = true;
    }
    return any;
}

}  // namespace

void followMovedHosts(Room& room, const Room& before, const Catalog* catalog, const CornerMoves* corners)
{
    // What hung on an object the edit removed is unhooked where it stands.
    for (const Object& gone : before.objects)
        if (!gone.id.empty() && !lastWithId(room.objects, gone.id)) unhookFromObject(room, gone);
    // Each pass places the dependents of the hosts placed by the last one, so a stack goes as one; a
    // chain is no longer than the things of the room, which also ends a loop of hosts in a file.
    const std::size_t most = room.solids.size() + room.objects.size() + 1;
    for (std::size_t pass = 0; pass < most; ++pass) {
        bool moved = carryBlocksOnBlocks(room, before, corners);
        moved = carryBlocksOnObjects(room, before, catalog) || moved;
        moved = carryObjectsOnBlocks(room, before, corners) || moved;
        moved = carryLightsOnObjects(room, before, catalog) || moved;
        if (!moved) break;
    }
}

}  // namespace qor::model
