// Where each thing of a room is bound to what it stands against, on or hangs on: by the tools where
// they put it, from what the user picked and where it landed, and once, from where each thing stands,
// for a file older than a binding. The carry of what is bound, when its host moves, is room/mount's.

#include "model/room.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "geom/polygon.h"

namespace qor::model {
namespace {

using nlohmann::json;

// How near a light's point must have been to an object's floor point, in a file older than the
// binding, for the light to be fitted on it, mm.
constexpr double kOnObject = 2.0;
// How close to a wall's line an outline's point, or a light's, stands on that wall, mm.
constexpr double kOnWall = 2.0;
// The highest gap the fit over a block leaves between the block's top and the object, mm.
constexpr double kMostGapOverBlock = 50.0;

// The wall a light's point lies on: the nearest whose line passes within kOnWall of it between its
// ends, numbered round the counter-clockwise contour; -1 for none.
int wallLightIsOn(const Room& room, geom::Vec2 at)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    const std::size_t n = contour.size();
    int wall = -1;
    double nearest = kOnWall;
    for (std::size_t i = 0; n >= 3 && i < n; ++i) {
        const geom::Vec2 a = contour[i], b = contour[(i + 1) % n];
        const double length = geom::distance(a, b);
        if (!(length > 0.0)) continue;
        const geom::Vec2 along = (b - a) * (1.0 / length);
        const double s = geom::dot(at - a, along), off = std::abs(geom::cross(along, at - a));
        if (off > nearest || (wall >= 0 && off == nearest) || s < -kOnWall || s > length + kOnWall) continue;
        wall = static_cast<int>(i);
        nearest = off;
    }
    return wall;
}

// The object a light of a file older than the binding is taken to be fitted on: the first whose
// floor point lies within kOnObject of the light's point, as the light tool put a mirror light on
// its mirror.
std::string objectLightStoodAt(const Room& room, const Light& light)
{
    if (!fitsOnWall(light)) return {};
    for (const Object& object : room.objects)
        if (std::hypot(object.pos[0] - light.x, object.pos[1] - light.y) <= kOnObject) return object.id;
    return {};
}

}  // namespace

void bindOlderLights(const json& lights, Room& room)
{
    for (std::size_t k = 0; k < room.lights.size(); ++k) {
        Light& light = room.lights[k];
        const json* read = lights.is_array() && k < lights.size() ? &lights[k] : nullptr;
        if (read && !read->contains("hostObject")) light.hostObject = objectLightStoodAt(room, light);
        if (read && !read->contains("wall") && fitsOnWall(light) && light.hostObject.empty())
            light.wall = wallLightIsOn(room, {light.x, light.y});
    }
}

void fitLight(const Room& room, Light& light, const std::string& host)
{
    const bool onWall = fitsOnWall(light);
    light.hostObject = onWall ? host : std::string();
    light.wall = onWall && light.hostObject.empty() ? wallLightIsOn(room, {light.x, light.y}) : -1;
}

std::string blockUnder(const Room& room, const Solid& solid)
{
    if (solid.footprint.empty() || solid.elevation < kRaisedBlock) return {};
    geom::Vec2 middle{};
    for (const geom::Vec2& p : solid.footprint) middle = middle + p;
    middle = middle * (1.0 / static_cast<double>(solid.footprint.size()));
    for (const Solid& base : room.solids)
        if (base.id != solid.id && base.footprint.size() >= 3 &&
            std::abs(base.elevation + base.height - solid.elevation) <= 1.0 && geom::contains(base.footprint, middle))
            return base.id;
    return {};
}

void bindOlderBlocks(Room& room, const std::vector<bool>& decided)
{
    for (std::size_t k = 0; k < room.solids.size() && k < decided.size(); ++k)
        if (!decided[k]) {
            room.solids[k].hostSolid = blockUnder(room, room.solids[k]);
            room.solids[k].hostCorner = -1;
        }
}

std::vector<int> wallsAgainst(const Room& room, const geom::Polygon& outline)
{
    // Walls are numbered round the counter-clockwise contour, as the carry numbers them.
    const geom::Polygon contour = geom::ccw(room.contour);
    std::vector<int> walls;
    const std::size_t n = contour.size();
    for (std::size_t i = 0; n >= 3 && i < n; ++i) {
        const geom::Vec2 a = contour[i], b = contour[(i + 1) % n];
        const double length = geom::distance(a, b);
        if (!(length > 0.0)) continue;
        const geom::Vec2 along = (b - a) * (1.0 / length);
        int close = 0;
        for (const geom::Vec2& p : outline) {
            const double s = geom::dot(p - a, along);
            if (std::abs(geom::cross(along, p - a)) <= kOnWall && s >= -kOnWall && s <= length + kOnWall) ++close;
        }
        if (close >= 1) walls.push_back(static_cast<int>(i));
    }
    return walls;
}

namespace {

// Whether the object hangs on a face of the block, as the seat on an installation puts it: its back
// to the face at most kMostGapOverBlock in front of it, between the face's ends, facing away from it,
// and its bottom between the block's bottom and top.
bool hangsOnFace(const Solid& s, const Object& object)
{
    const double top = s.elevation + s.height;
    if (object.pos[2] < s.elevation - 1.0 || object.pos[2] > top + 1.0) return false;
    const geom::Polygon f = geom::ccw(s.footprint);
    const geom::Vec2 at{object.pos[0], object.pos[1]};
    const geom::Vec2 facing{std::cos(object.rot * geom::kDegree), std::sin(object.rot * geom::kDegree)};
    for (std::size_t k = 0; k < f.size(); ++k) {
        const geom::Vec2 a = f[k], b = f[(k + 1) % f.size()];
        const double length = geom::distance(a, b);
        if (!(length > 0.0)) continue;
        const geom::Vec2 along = (b - a) * (1.0 / length);
        // Out of a counter-clockwise outline is to the right of its edge.
        const double out = geom::cross(at - a, along);
        const double s2 = geom::dot(at - a, along);
        if (out >= -kOnWall && out <= kMostGapOverBlock + kOnWall && s2 >= -kOnWall && s2 <= length + kOnWall &&
            geom::dot(facing, along) > 1.0 - 1e-6)
            return true;
    }
    return false;
}

// Whether the object's bottom is at the height of the block's top, as the fit over a block puts it.
bool atTopHeight(const Solid& s, const Object& object)
{
    const double top = s.elevation + s.height;
    return object.pos[2] >= top - 1.0 && object.pos[2] <= top + kMostGapOverBlock + 1.0;
}

// Whether the point is on the block's top: its outline holds it or passes within kOnWall of it.
bool onTopOutline(const geom::Polygon& top, geom::Vec2 at)
{
    if (geom::contains(top, at)) return true;
    const std::size_t n = top.size();
    for (std::size_t k = 0; k < n; ++k)
        if (geom::segmentDistance(at, top[k], top[(k + 1) % n]) <= kOnWall) return true;
    return false;
}

// Whether the object rests on the block's top, as the fit over a block puts it.
bool restsOnTop(const Solid& s, const Object& object)
{
    if (!keepsItsWalls(s) || s.footprint.size() < 3 || !atTopHeight(s, object)) return false;
    return onTopOutline(s.footprint, {object.pos[0], object.pos[1]});
}

// Whether the object rests on the block's top or, lower or higher than that, hangs on its face.
bool onBlock(const Solid& s, const Object& object)
{
    if (!keepsItsWalls(s) || s.footprint.size() < 3) return false;
    return atTopHeight(s, object) ? restsOnTop(s, object) : hangsOnFace(s, object);
}

// The point of the segment a-b nearest to the origin.
geom::Vec2 nearestToOrigin(geom::Vec2 a, geom::Vec2 b)
{
    const geom::Vec2 ab = b - a;
    const double length2 = geom::dot(ab, ab);
    return a + ab * (length2 > 0.0 ? std::clamp(-geom::dot(a, ab) / length2, 0.0, 1.0) : 0.0);
}

// Where the segments a-b and c-d meet at one point, ends included.
bool segmentsMeet(geom::Vec2 a, geom::Vec2 b, geom::Vec2 c, geom::Vec2 d, geom::Vec2& at)
{
    const geom::Vec2 ab = b - a, cd = d - c;
    const double det = geom::cross(ab, cd);
    if (std::abs(det) <= 1e-12 * geom::length(ab) * geom::length(cd)) return false;
    const double s = geom::cross(c - a, cd) / det, t = geom::cross(c - a, ab) / det;
    if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0) return false;
    at = a + ab * s;
    return true;
}

// The rounding of a shift that puts a point on an outline, mm.
constexpr double kRounding = 1e-6;

// Whether the point lies inside the outline or on it, to the rounding of the shift that put it there.
bool onOrInside(const geom::Polygon& outline, geom::Vec2 at)
{
    if (geom::contains(outline, at)) return true;
    for (std::size_t k = 0; k < outline.size(); ++k)
        if (geom::segmentDistance(at, outline[k], outline[(k + 1) % outline.size()]) <= kRounding) return true;
    return false;
}

// The least shift that puts every point on the top or inside it: none while the top holds each of
// them; empty where no shift does.
std::optional<geom::Vec2> fitOntoTop(const geom::Polygon& top, const geom::Polygon& points)
{
    const std::size_t n = top.size();
    if (std::all_of(points.begin(), points.end(), [&top](geom::Vec2 p) { return onTopOutline(top, p); }))
        return geom::Vec2{};
    // The shifts that put a point on an edge of the top make a segment: that edge moved back by the
    // point. The least shift that puts every point on the top or inside it puts one of them on an
    // edge: it is the shift of such a segment nearest to none, an end of one, or where two of them
    // meet.
    struct Segment {
        geom::Vec2 a, b;
        std::size_t point = 0;
    };
    std::vector<Segment> segments;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t k = 0; k < n; ++k) segments.push_back({top[k] - points[i], top[(k + 1) % n] - points[i], i});
    // No shift is shorter than the way of the point farthest off the top onto it.
    double least = 0.0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (geom::contains(top, points[i])) continue;
        double way = 1e300;
        for (const Segment& s : segments)
            if (s.point == i) way = std::min(way, geom::length(nearestToOrigin(s.a, s.b)));
        least = std::max(least, way);
    }
    std::vector<geom::Vec2> shifts;
    const auto consider = [&shifts, least](geom::Vec2 shift) {
        if (geom::length(shift) >= least - kRounding) shifts.push_back(shift);
    };
    for (std::size_t s = 0; s < segments.size(); ++s) {
        consider(nearestToOrigin(segments[s].a, segments[s].b));
        consider(segments[s].a);
        for (std::size_t r = s + 1; r < segments.size(); ++r)
            if (geom::Vec2 at; segments[r].point != segments[s].point &&
                               segmentsMeet(segments[s].a, segments[s].b, segments[r].a, segments[r].b, at))
                consider(at);
    }
    std::sort(shifts.begin(), shifts.end(), [](geom::Vec2 a, geom::Vec2 b) { return geom::dot(a, a) < geom::dot(b, b); });
    for (const geom::Vec2& shift : shifts)
        if (std::all_of(points.begin(), points.end(), [&](geom::Vec2 p) { return onOrInside(top, p + shift); }))
            return shift;
    return std::nullopt;
}

}  // namespace

geom::Vec2 shiftOntoTop(const geom::Polygon& top, const geom::Polygon& points)
{
    if (top.size() < 3 || points.empty()) return {};
    if (const std::optional<geom::Vec2> whole = fitOntoTop(top, points)) return *whole;
    // Too long for the top as a whole: it still stands on it as long as its middle does, which the
    // least shift keeps there as it keeps an object's floor point; a point is always held.
    geom::Vec2 middle{};
    for (const geom::Vec2& p : points) middle = middle + p;
    middle = middle * (1.0 / static_cast<double>(points.size()));
    return fitOntoTop(top, {middle}).value_or(geom::Vec2{});
}

std::string blockObjectStandsOn(const Room& room, const Object& object)
{
    // A top it rests on bears it; a face beside it only where no top does, so that a product set on a
    // box in front of an installation goes with the box.
    for (const Solid& s : room.solids)
        if (restsOnTop(s, object)) return s.id;
    for (const Solid& s : room.solids)
        if (onBlock(s, object)) return s.id;
    return {};
}

int nearestCorner(const geom::Polygon& base, const geom::Polygon& points)
{
    int corner = -1;
    double best = 1e300;
    for (std::size_t k = 0; k < base.size(); ++k)
        for (const geom::Vec2& p : points)
            if (const double d = geom::distance(base[k], p); d < best) {
                best = d;
                corner = static_cast<int>(k);
            }
    return corner;
}

namespace {

const Solid* solidById(const Room& room, const std::string& id)
{
    for (const Solid& s : room.solids)
        if (!id.empty() && s.id == id) return &s;
    return nullptr;
}

int cornerUnder(const Room& room, const std::string& host, const geom::Polygon& points)
{
    const Solid* base = solidById(room, host);
    return base ? nearestCorner(base->footprint, points) : -1;
}

}  // namespace

namespace {

void bindBlockUnder(const Room& room, Object& object)
{
    object.hostSolid = blockObjectStandsOn(room, object);
    object.hostCorner = cornerUnder(room, object.hostSolid, {{object.pos[0], object.pos[1]}});
}

}  // namespace

void restOnBlock(const Room& room, Object& object)
{
    object.wallCorner = -2;
    // The block it was put on or hung on stays its host while it still stands there; the corner it
    // keeps its place to is the one nearest to where it was put.
    if (const Solid* host = solidById(room, object.hostSolid); !host || !onBlock(*host, object))
        object.hostSolid = blockObjectStandsOn(room, object);
    object.hostCorner = cornerUnder(room, object.hostSolid, {{object.pos[0], object.pos[1]}});
    object.shiftOnTop = {};
}

void bindOlderCorners(Room& room)
{
    for (Solid& s : room.solids)
        if (s.hostCorner < 0) s.hostCorner = cornerUnder(room, s.hostSolid, s.footprint);
    for (Object& o : room.objects)
        if (o.hostCorner < 0) o.hostCorner = cornerUnder(room, o.hostSolid, {{o.pos[0], o.pos[1]}});
}

void bindBlock(const Room& room, Solid& solid)
{
    solid.hostSolid = blockUnder(room, solid);
    solid.hostCorner = cornerUnder(room, solid.hostSolid, solid.footprint);
    solid.shiftOnTop = {};
    solid.walls = keepsItsWalls(solid) ? wallsAgainst(room, solid.footprint) : std::vector<int>{};
}

void bindOlderOutlines(Room& room, const std::vector<bool>& solidsDecided, const std::vector<bool>& zonesDecided,
                       const std::vector<bool>& objectsDecided)
{
    for (std::size_t k = 0; k < room.solids.size() && k < solidsDecided.size(); ++k)
        if (!solidsDecided[k] && keepsItsWalls(room.solids[k]))
            room.solids[k].walls = wallsAgainst(room, room.solids[k].footprint);
    for (std::size_t k = 0; k < room.showerZones.size() && k < zonesDecided.size(); ++k)
        if (!zonesDecided[k]) room.showerZones[k].walls = wallsAgainst(room, room.showerZones[k].polygon);
    for (std::size_t k = 0; k < room.objects.size() && k < objectsDecided.size(); ++k)
        if (!objectsDecided[k]) bindBlockUnder(room, room.objects[k]);
}

}  // namespace qor::model
