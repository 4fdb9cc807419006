#include "room/block_placement.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/length_format.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "model/block.h"
#include "model/room.h"
#include "room/mount/placing.h"

namespace qor::model {
namespace {

using geom::Vec2;
using IdMap = std::map<std::string, std::string>;

constexpr std::string_view kSolidPrefix = "solid:";
constexpr std::string_view kNichePrefix = "niche:";
constexpr std::string_view kSideInfix = ":side:";

// A placed solid as the block knew it: its new id and whether its points were reversed to make the
// footprint counter-clockwise, which renumbers its sides.
struct PlacedSolid {
    std::string id;
    geom::Polygon footprint;  ///< in the room, counter-clockwise
    bool reversed = false;
};

// Everything one placement shares between its steps.
struct Placement {
    WallFrame frame;
    int wall = 0;
    double offset = 0.0;
    IdMap faceIds;                              // old solid and niche ids to new, for finish keys
    std::map<std::string, PlacedSolid> solids;  // by the block's solid id
    IdMap objectIds;
    IdMap groups;
};

Vec2 toRoom(const Placement& p, Vec2 block)
{
    return p.frame.origin + p.frame.along * (p.offset + block.x) + p.frame.inward * block.y;
}

// Side n of the block's point order is the side from point n to n + 1. Reversing m points turns it
// into the side from new point m − 2 − n to m − 1 − n.
int placedSide(const PlacedSolid& solid, int side)
{
    const int m = static_cast<int>(solid.footprint.size());
    if (!solid.reversed || side < 0 || side >= m) return side;
    return (2 * m - 2 - side) % m;
}

double sideLength(const geom::Polygon& footprint, int side)
{
    const Vec2 d = footprint[(side + 1) % footprint.size()] - footprint[side];
    return std::hypot(d.x, d.y);
}

// "solid:" + id + ":side:" + n of a reversed solid under its renumbered side; other keys unchanged.
std::string rekeySide(const std::string& blockKey, const std::string& placedKey, const Placement& p)
{
    const std::string_view key = blockKey;
    if (!key.starts_with(kSolidPrefix)) return placedKey;
    const std::size_t colon = key.find(':', kSolidPrefix.size());
    if (colon == std::string_view::npos || !key.substr(colon).starts_with(kSideInfix)) return placedKey;
    const auto it = p.solids.find(std::string(key.substr(kSolidPrefix.size(), colon - kSolidPrefix.size())));
    if (it == p.solids.end() || !it->second.reversed) return placedKey;
    const std::string_view digits = key.substr(colon + kSideInfix.size());
    int side = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits[0] == '-')
        return placedKey;
    const int placed = placedSide(it->second, side);
    if (placed == side) return placedKey;
    return std::string(kSolidPrefix) + it->second.id + std::string(kSideInfix) + std::to_string(placed);
}

Solid placeSolid(const Solid& source, Placement& p)
{
    Solid solid = source;
    solid.id = newId();
    p.faceIds[source.id] = solid.id;
    for (Vec2& point : solid.footprint) point = toRoom(p, point);
    // The wall frame is left-handed, so a footprint drawn counter-clockwise comes out clockwise.
    const bool reversed = geom::signedArea(solid.footprint) < 0.0;
    solid.footprint = geom::ccw(std::move(solid.footprint));
    p.solids[source.id] = {solid.id, solid.footprint, reversed};
    return solid;
}

Niche placeNiche(const Niche& source, Placement& p)
{
    Niche niche = source;
    niche.id = newId();
    p.faceIds[source.id] = niche.id;
    const auto host = niche.solid.empty() ? p.solids.end() : p.solids.find(niche.solid);
    if (host == p.solids.end()) {
        // A niche of the block's wall; a host solid that is not in the block cannot be named here.
        niche.solid.clear();
        niche.side = -1;
        niche.wall = p.wall;
        niche.x += p.offset;
        return niche;
    }
    // A niche in a block solid stays on the same physical side, measured along it from its start.
    const PlacedSolid& solid = host->second;
    niche.solid = solid.id;
    niche.wall = -1;
    const int m = static_cast<int>(solid.footprint.size());
    if (solid.reversed && niche.side >= 0 && niche.side < m) {
        niche.side = placedSide(solid, niche.side);
        niche.x = sideLength(solid.footprint, niche.side) - niche.x - niche.w;
    }
    return niche;
}

Object placeObject(const Object& source, Placement& p)
{
    Object object = source;
    object.id = newId();
    if (!source.id.empty()) p.objectIds.emplace(source.id, object.id);
    const Vec2 at = toRoom(p, {source.pos[0], source.pos[1]});
    object.pos[0] = at.x;
    object.pos[1] = at.y;
    object.rot += std::atan2(p.frame.along.y, p.frame.along.x) * 180.0 / std::numbers::pi;
    if (object.wall >= 0) object.wall = p.wall;
    if (!object.group.empty()) {
        // The objects of one block group stay together in one new group.
        auto [it, fresh] = p.groups.try_emplace(object.group);
        if (fresh) it->second = newId();
        object.group = it->second;
    }
    return object;
}

}  // namespace

WallFrame blockWallFrame(const Room& room, int wall) { return ccwWallFrame(geom::ccw(room.contour), wall); }

std::string placeBlockOnWall(Room& room, const Block& block, int wall, double offset)
{
    // Checks first, so that a failure leaves the room as it was; NaN fails the fit too.
    const WallFrame frame = blockWallFrame(room, wall);
    if (!frame.valid) return trArgs("Нет стены %1", static_cast<std::int64_t>(wall) + 1);
    if (!(offset >= 0.0) || !(offset + block.width <= frame.length + 1e-6))
        return trArgs("Блок «%1» шириной %2 мм не помещается на стене длиной %3 мм с этого места", block.name,
                      formatMm(block.width), formatMm(frame.length));

    // Every item under a fresh id, carried into the room.
    Placement p;
    p.frame = frame;
    p.wall = wall;
    p.offset = offset;
    std::vector<Solid> solids;
    for (const Solid& s : block.solids) solids.push_back(placeSolid(s, p));
    std::vector<Niche> niches;
    for (const Niche& n : block.niches) niches.push_back(placeNiche(n, p));
    std::vector<Object> objects;
    for (const Object& o : block.objects) objects.push_back(placeObject(o, p));

    // A solid belongs to an object of the block under that object's new id, else to none.
    for (Solid& s : solids) {
        if (s.hostObject.empty()) continue;
        const auto it = p.objectIds.find(s.hostObject);
        s.hostObject = it == p.objectIds.end() ? std::string() : it->second;
    }

    room.solids.insert(room.solids.end(), solids.begin(), solids.end());
    // Each placed block stands on what it is put on, in the block or in the room.
    for (std::size_t k = room.solids.size() - solids.size(); k < room.solids.size(); ++k)
        decideMount(room, &room.solids[k]);
    room.niches.insert(room.niches.end(), niches.begin(), niches.end());
    room.objects.insert(room.objects.end(), objects.begin(), objects.end());
    // Each placed object rests on the block it is put over, in the block or in the room.
    for (std::size_t k = room.objects.size() - objects.size(); k < room.objects.size(); ++k)
        decideMount(room, &room.objects[k]);

    // Finishes follow their faces; those of faces outside the block stay behind.
    for (const auto& [key, finish] : block.finishes) {
        const std::string placed = remapBlockKey(key, p.faceIds);
        if (!placed.empty()) room.finishes[rekeySide(key, placed, p)] = finish;
    }
    return {};
}

std::string remapBlockKey(const std::string& key, const std::map<std::string, std::string>& ids)
{
    const std::string_view text = key;
    std::string_view prefix;
    if (text.starts_with(kSolidPrefix))
        prefix = kSolidPrefix;
    else if (text.starts_with(kNichePrefix))
        prefix = kNichePrefix;
    else
        return {};
    const std::size_t colon = text.find(':', prefix.size());
    const std::string_view id = text.substr(prefix.size(), colon == std::string_view::npos ? colon : colon - prefix.size());
    const std::string_view rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
    const auto it = ids.find(std::string(id));
    if (it == ids.end()) return {};
    return std::string(prefix) + it->second + std::string(rest);
}

}  // namespace qor::model
