/*
 * Turns sizes and points of placed products into room coordinates and places objects with the
 * result. Footprints, anchors and track axes are built on objectSize and objectToRoom, so a
 * resized or turned object is handled in one place. Seating runs through snapToTrack, which finds
 * the nearest track in plan and takes the height from trackModuleElevation; modulesOnTrack repeats
 * that seating on copies to learn which spots already sit on a track. Nothing is kept between
 * calls: the functions work on the room, catalog and objects passed in.
 */
#include "room/object_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "room/object_group.h"
#include "room/wall_fit.h"

namespace qor::model {
namespace {

using geom::Vec2;

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// The point turned counter-clockwise about the origin by the angle in degrees.
Vec2 turned(Vec2 p, double degrees)
{
    const double c = std::cos(degrees * kRadPerDeg);
    const double s = std::sin(degrees * kRadPerDeg);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Vec2 planPos(const Object& object) { return {object.pos[0], object.pos[1]}; }

bool isTrack(const Asset& asset) { return asset.kind == "track"; }

bool isTrackSpot(const Asset& asset) { return asset.light && asset.light->mount == "track"; }

}  // namespace

std::array<double, 3> objectSize(const Object& object, const Asset& asset)
{
    std::array<double, 3> size{};
    // Each component falls back on its own: an object size of {800, 0, 0} on an asset of {600,
    // 500, 400} gives {800, 500, 400}.
    for (std::size_t i = 0; i < size.size(); ++i) size[i] = object.size[i] > 0.0 ? object.size[i] : asset.size[i];
    return size;
}

// The turn comes first because the local origin is the pivot: with rot 90 and pos (1000, 2000),
// the local point (0, -500) lands at (1500, 2000).
Vec2 objectToRoom(const Object& object, Vec2 local) { return turned(local, object.rot) + planPos(object); }

geom::Polygon polygonToRoom(const Object& object, const geom::Polygon& local)
{
    geom::Polygon room;
    room.reserve(local.size());
    for (const Vec2& p : local) room.push_back(objectToRoom(object, p));
    // Turning and moving keep the winding, so a clockwise local polygon would still be clockwise
    // here.
    return geom::ccw(std::move(room));
}

geom::Polygon objectFootprint(const Object& object, const Asset& asset)
{
    const auto [w, d, h] = objectSize(object, asset);
    // The corners run front left, front right, back right, back left. `mirrored` plays no part,
    // since the rectangle is symmetric about local x = 0.
    return {objectToRoom(object, {-w / 2, -d}), objectToRoom(object, {w / 2, -d}), objectToRoom(object, {w / 2, 0.0}),
            objectToRoom(object, {-w / 2, 0.0})};
}

std::array<double, 3> objectAnchor(const Object& object, const Asset& asset, const std::array<double, 3>& point)
{
    const std::array<double, 3> size = objectSize(object, asset);
    std::array<double, 3> local{};
    for (std::size_t i = 0; i < local.size(); ++i)
        local[i] = point[i] * (asset.size[i] > 0.0 ? size[i] / asset.size[i] : 1.0);
    // Mirroring follows the scaling: x = 200 on a 600 wide asset becomes 300 on a 900 wide object,
    // and -300 when mirrored. An asset size of 0 leaves the coordinate unscaled instead of
    // dividing by zero.
    if (object.mirrored) local[0] = -local[0];
    return local;
}

std::optional<std::array<double, 3>> objectAnchorPoint(const Object& object, const Asset& asset,
                                                       std::string_view name)
{
    const AssetAnchor* anchor = findInById(asset.anchors, name);
    if (!anchor) return std::nullopt;
    const std::array<double, 3> local = objectAnchor(object, asset, anchor->pos);
    const Vec2 p = objectToRoom(object, {local[0], local[1]});
    // Objects turn only about the vertical, so z needs just the elevation added.
    return std::array<double, 3>{p.x, p.y, local[2] + object.pos[2]};
}

bool standsOnFloor(const Object& object, const Asset& asset)
{
    if (asset.kind == "mirror" || asset.kind == "mixer") return false;
    const double z = object.pos[2];
    return z < 1.0 || (z < 100.0 && !(asset.mountHeight > 0.0));
}

bool isBathAsset(const Asset& asset) { return asset.kind == "bath"; }

Object objectOnWall(const Room& room, int wall, double along, const Asset& asset, double fromWall)
{
    Object object;
    object.id = newId();
    object.asset = asset.id;
    object.wall = wall;
    object.pos[2] = assetDefaultElevation(asset, room);
    const WallFrame frame = ccwWallFrame(geom::ccw(room.contour), wall);
    if (!(frame.length >= 1e-9)) return object;  // a wall without length has no direction to face
    const Vec2 p = frame.at(along, fromWall);
    object.pos[0] = p.x;
    object.pos[1] = p.y;
    // Local x is laid along the wall, which puts the front, at local -y, on the right of that
    // direction: along (0, -1) gives rot -90 and a front facing (-1, 0).
    object.rot = std::atan2(frame.along.y, frame.along.x) / kRadPerDeg;
    return object;
}

double assetDefaultElevation(const Asset& asset, const Room& room)
{
    const double ceiling = room.height;
    if (isTrack(asset) && asset.track && (asset.track->mount == "recessed" || asset.track->mount == "stretch"))
        return ceiling;
    const bool ceilingHung = isTrack(asset) || (asset.light && (asset.light->mount == "track" ||
                                                                asset.light->mount == "ceiling"));
    const double height = asset.size[2];
    // A product 120 high under a ceiling of 2700 gets 2580. One as tall as the room or taller
    // falls through to its mounting height, so the subtraction never gives an elevation at or
    // below the floor.
    if (ceilingHung && height < ceiling) return ceiling - height;
    return asset.mountHeight;
}

bool placeOnSolidFace(Object& object, const Room& room, const Solid& solid, const Asset& asset, double gap)
{
    // The longest face of the box that is free of the room walls; near-ties keep the first.
    const geom::Polygon f = geom::ccw(solid.footprint);
    const std::size_t n = f.size();
    // n stands for "no face found". A face has to be longer than 1e-6 to replace it, so the
    // division by bestLength below is never by zero.
    std::size_t best = n;
    double bestLength = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 p = f[k];
        const Vec2 q = f[(k + 1) % n];
        if (liesOnWallLine(room, p, q)) continue;
        const double len = length(q - p);
        if (len > bestLength + 1e-6) {
            best = k;
            bestLength = len;
        }
    }
    if (best == n) return false;

    // Back to the box, front outwards: the face's right normal points out of a counter-clockwise box.
    const Vec2 p = f[best];
    const Vec2 q = f[(best + 1) % n];
    const Vec2 t = (q - p) * (1.0 / bestLength);
    // For a box (0, 0)-(1000, 400) with its lower face chosen and a gap of 10, t is (1, 0), the
    // normal (0, -1) and the place (500, -10), with rot 0.
    const Vec2 at = (p + q) * 0.5 + Vec2{t.y, -t.x} * gap;
    object.pos[0] = at.x;
    object.pos[1] = at.y;
    object.rot = std::atan2(t.y, t.x) / kRadPerDeg;
    object.wall = -1;
    // An elevation of exactly 0 counts as not set yet; any other height is kept.
    if (object.pos[2] == 0.0) object.pos[2] = asset.mountHeight;
    return true;
}

bool liesOnWallLine(const Room& room, Vec2 a, Vec2 b)
{
    const geom::Polygon& c = room.contour;
    for (std::size_t k = 0; k < c.size(); ++k) {
        const Vec2 p = c[k];
        const Vec2 e = c[(k + 1) % c.size()] - p;
        const double len = length(e);
        if (!(len >= 1e-6)) continue;
        // The cross product over the edge length is the distance to the endless line, so points
        // beyond the wall's ends count too: (5000, 0.5) and (6000, 0) lie on the line of a wall
        // from (0, 0) to (4000, 0).
        if (std::abs(geom::cross(e, a - p)) / len < 1.0 && std::abs(geom::cross(e, b - p)) / len < 1.0) return true;
    }
    return false;
}

// The lead object must already be at its new place in `objects`, with `before` a separate copy of
// its old state; the difference between the two is what the others are carried by.
void Room::carryGroup(const Object& before, const std::vector<std::string>& ids)
{
    const Object* moved = nullptr;
    // There is no break, so the last object with the id counts, the same one moveObjectGroup
    // moves.
    for (const Object& o : objects)
        if (o.id == before.id) moved = &o;
    if (!moved) return;
    const Object after = *moved;  // a copy: the loop below writes to the room's objects
    for (Object& o : objects) {
        // The moved object itself is already in place; carrying it too would move it twice.
        if (o.id == after.id || std::find(ids.begin(), ids.end(), o.id) == ids.end()) continue;
        // The mate's place is read in the lead's old frame and laid out again in the new one: with
        // the lead going from (0, 0) to (1000, 0) and turning by 90, a mate at (500, 0) goes to
        // (1000, 500).
        const Vec2 local = turned(planPos(o) - planPos(before), -before.rot);
        const Vec2 p = objectToRoom(after, local);
        o.pos = {p.x, p.y, o.pos[2] + (after.pos[2] - before.pos[2])};
        o.rot += after.rot - before.rot;
    }
}

std::array<double, 3> trackAnchor(const Object& object, const Asset& asset)
{
    if (const AssetAnchor* anchor = findInById(asset.anchors, "track")) return objectAnchor(object, asset, anchor->pos);
    const auto [w, d, h] = objectSize(object, asset);
    // Without a "track" anchor the spot hangs by the middle of its top.
    return {0.0, -d / 2, h};
}

bool snapToTrack(Object& object, const Room& room, const Catalog& catalog, const Asset& asset,
                 double maxDistance, std::string* trackId)
{
    if (!isTrackSpot(asset)) return false;
    // Every track is measured from the spot as it was, so the nearest track wins (a later one on a tie).
    const Object spot = object;
    const std::array<double, 3> anchor = trackAnchor(spot, asset);
    const Vec2 r = objectToRoom(spot, {anchor[0], anchor[1]});
    bool taken = false;
    for (const Object& q : room.objects) {
        const Asset* qa = catalog.findAsset(q.asset);
        if (!qa || !isTrack(*qa) || q.id == spot.id || qa->manufacturer != asset.manufacturer) continue;
        // The track's axis runs along the middle of its footprint.
        const auto [w, d, h] = objectSize(q, *qa);
        const Vec2 p0 = objectToRoom(q, {-w / 2, -d / 2});
        const Vec2 axis = objectToRoom(q, {w / 2, -d / 2}) - p0;
        const double len2 = geom::dot(axis, axis);
        if (!(len2 >= 1.0)) continue;
        // The clamp keeps the seat on the track: on an axis from x = 0 to 2000, a spot at 2300 is
        // taken to the end at 2000 and measured from there.
        const Vec2 k = p0 + axis * std::clamp(geom::dot(r - p0, axis) / len2, 0.0, 1.0);
        const double distance = length(r - k);
        if (!(distance <= maxDistance)) continue;

        // Turn the spot along the track, keeping the side it faced, and hang its anchor on the axis.
        if (trackId) *trackId = q.id;
        // A spot at 200 on a track at 0 is 160 off, so it gets 180; at exactly 90 off it takes the
        // track's own direction.
        object.rot = q.rot + (std::abs(std::remainder(spot.rot - q.rot, 360.0)) > 90.0 ? 180.0 : 0.0);
        // The anchor is turned by the new angle, not the old one, or it would miss the axis
        // whenever the spot turns.
        const Vec2 at = k - turned({anchor[0], anchor[1]}, object.rot);
        object.pos = {at.x, at.y, trackModuleElevation(spot, asset, q, *qa)};
        // The limit shrinks to this distance, so a later track takes over only when it is as near
        // or nearer.
        maxDistance = distance;
        taken = true;
    }
    return taken;
}

double trackModuleElevation(const Object& spot, const Asset& spotAsset, const Object& track,
                            const Asset& trackAsset)
{
    const std::array<double, 3> spotSize = objectSize(spot, spotAsset);
    const std::array<double, 3> trackSize = objectSize(track, trackAsset);
    const double trackZ = track.pos[2];
    const AssetAnchor* anchor = findInById(spotAsset.anchors, "track");
    if (trackAsset.track && trackAsset.track->slot > 0.0 && anchor) {
        // The spot plugs into the busbar's slot: its top rises into it at most the slot's depth.
        const double scale = trackAsset.size[2] > 0.0 ? trackSize[2] / trackAsset.size[2] : 1.0;
        const double slot = trackAsset.track->slot * scale;
        // With a slot of 10 and 5 above the anchor, the top rises 5 and the anchor meets the
        // track's underside; from 8 upwards the top goes the full 10 in.
        const double aboveAnchor = spotSize[2] - objectAnchor(spot, spotAsset, anchor->pos)[2];
        const double top = trackZ + (aboveAnchor >= slot - 2.0 ? slot : aboveAnchor);
        return top - spotSize[2];
    }
    // A spot hangs below the track, or tucks 4 mm below the top of a track at least as deep as it.
    const double top = trackSize[1] >= spotSize[1] ? trackZ + trackSize[2] - 4.0 : trackZ;
    // A spot 150 high below a track at 2660 gets 2510; the floor is the lower limit.
    return std::max(top - spotSize[2], 0.0);
}

bool seatOnTrack(Object& object, const Room& room, const Catalog& catalog)
{
    const Asset* asset = catalog.findAsset(object.asset);
    return asset && snapToTrack(object, room, catalog, *asset, std::numeric_limits<double>::max());
}

std::vector<std::string> modulesOnTrack(const Room& room, const Catalog& catalog, const Object& track)
{
    std::vector<std::string> ids;
    for (const Object& o : room.objects) {
        const Asset* asset = catalog.findAsset(o.asset);
        if (!asset || !isTrackSpot(*asset)) continue;
        // Seating is tried on a copy, so the room stays as it is. Track positions come from the
        // room and `track` gives only its id, so ask before the track is moved away from its
        // spots.
        Object seated = o;
        std::string seatedOn;
        if (snapToTrack(seated, room, catalog, *asset, 5.0, &seatedOn) && seatedOn == track.id &&
            std::abs(seated.pos[2] - o.pos[2]) < 2.0)
            ids.push_back(o.id);
    }
    return ids;
}

std::vector<std::string> trackFollowers(const Room& room, const Catalog& catalog, const Object& track)
{
    const Asset* asset = catalog.findAsset(track.asset);
    if (!asset || !isTrack(*asset)) return {};
    const std::vector<std::string> modules = modulesOnTrack(room, catalog, track);
    // Members of the track's own group move with the group already.
    std::vector<std::string> ids;
    for (const Object& o : room.objects) {
        if (std::find(modules.begin(), modules.end(), o.id) == modules.end()) continue;
        // The check for an empty group matters: without it, ungrouped spots on an ungrouped track
        // would match as "" and be left behind.
        if (!track.group.empty() && o.group == track.group) continue;
        ids.push_back(o.id);
    }
    return ids;
}

}  // namespace qor::model
