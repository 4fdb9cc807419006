#include "room/wall_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "geom/polygon.h"
#include "model/asset.h"
#include "model/catalog.h"
#include "model/niche.h"
#include "model/object.h"
#include "model/room.h"
#include "room/contour_walls.h"
#include "room/object_geometry.h"

namespace qor::model {
namespace {

using geom::Vec2;

constexpr double kMinFit = 100.0;     // the smallest width or height a fit may produce, mm


// Whether a thing from `bottom` to `top` overlaps the band zb … zt by more than 1 mm at either end.
bool overlapsBand(double bottom, double top, double zb, double zt) { return zt - 1.0 > bottom && zb + 1.0 < top; }

// Adds the span of the polygon along the wall when its nearest point comes closer than reach − 1.
void addFootprintSpan(const geom::Polygon& footprint, const WallFrame& f, double reach,
                      std::vector<ObstacleSpan>& spans)
{
    if (footprint.empty()) return;
    double s0 = 1e300, s1 = -1e300, tMin = 1e300;
    for (const Vec2& p : footprint) {
        const double s = f.position(p);
        s0 = std::min(s0, s);
        s1 = std::max(s1, s);
        tMin = std::min(tMin, f.depth(p));
    }
    if (tMin < reach - 1.0) spans.push_back({s0, s1});
}

// The wall of a solid's footprint with the longest contact, as fitOverSolid uses it.
struct SolidContact {
    int wall = -1;
    WallFrame frame;
    WallContact contact;
};

SolidContact longestContact(const Room& room, const geom::Polygon& footprint)
{
    SolidContact best;
    double bestLength = 0.0;  // a first wall needs a contact of some length
    const int n = static_cast<int>(room.contour.size());
    for (int i = 0; i < n; ++i) {
        const WallFrame f = wallFrameOf(room, i);
        if (!f.valid) continue;
        const WallContact c = footprintContact(f, footprint);
        // Equal contacts keep the earlier wall.
        if (!c.touches || !(c.hi - c.lo > bestLength)) continue;
        bestLength = c.hi - c.lo;
        best = {i, f, c};
    }
    return best;
}

}  // namespace

WallFrame ccwWallFrame(const geom::Polygon& ccwContour, int wall)
{
    if (ccwContour.size() < 3) return {};
    const WallFrame frame = contourWallFrame(ccwContour, wall);
    if (!(frame.length > 0.0)) return {};  // also rejects a bad index or a wall with a non-finite point
    return frame;
}

WallFrame wallFrameOf(const Room& room, int wall)
{
    const WallFrame f = ccwWallFrame(geom::ccw(room.contour), wall);
    return f.valid && f.length >= 1.0 ? f : WallFrame{};
}

WallContact footprintContact(const WallFrame& frame, const geom::Polygon& footprint, double reach)
{
    WallContact c;
    double lo = 1e300, hi = -1e300;
    int contacts = 0;
    for (const Vec2& p : footprint) {
        const double t = frame.depth(p);
        c.depth = std::max(c.depth, t);
        if (std::abs(t) > reach) continue;
        const double s = frame.position(p);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        ++contacts;
    }
    c.points = contacts;
    if (contacts == 0) return c;
    c.touches = contacts >= 2;
    c.lo = lo;
    c.hi = hi;
    return c;
}

WallHit nearestWallOf(const Room& room, Vec2 point)
{
    const geom::Polygon contour = geom::ccw(room.contour);
    WallHit best;
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const WallFrame f = ccwWallFrame(contour, i);
        if (!f.valid || f.length < 1e-6) continue;
        const double s = std::clamp(f.position(point), 0.0, f.length);
        const Vec2 d = point - (f.origin + f.along * s);
        const double distance = std::hypot(d.x, d.y);
        if (distance < best.distance - 1e-9) best = {i, distance, s, f.length};
    }
    return best;
}

void placeAlongWall(Object& object, const WallFrame& frame, int wall, double s, double t)
{
    const Vec2 p = frame.origin + frame.along * s + frame.inward * t;
    object.pos[0] = p.x;
    object.pos[1] = p.y;
    object.rot = std::atan2(frame.along.y, frame.along.x) * 180.0 / std::numbers::pi;
    object.wall = wall;
    object.wallCorner = -2;
}

std::vector<ObstacleSpan> wallObstacleSpans(const Object& object, const Room& room, const Catalog& catalog,
                                            const WallFrame& frame, int wall, double reach, double zb,
                                            double zt)
{
    std::vector<ObstacleSpan> spans;
    for (const Object& other : room.objects) {
        if (other.id == object.id) continue;
        const Asset* asset = catalog.findAsset(other.asset);
        if (!asset) continue;
        const double bottom = other.pos[2];
        if (!overlapsBand(bottom, bottom + objectSize(other, *asset)[2], zb, zt)) continue;
        addFootprintSpan(objectFootprint(other, *asset), frame, reach, spans);
    }
    for (const Solid& solid : room.solids) {
        if (!overlapsBand(solid.elevation, solid.elevation + solid.height, zb, zt)) continue;
        addFootprintSpan(solid.footprint, frame, reach, spans);
    }
    // An opening blocks its wall however far from the wall the object stands.
    for (const Opening& opening : room.openings)
        if (opening.wall == wall && overlapsBand(opening.y, opening.y + opening.h, zb, zt))
            spans.push_back({opening.x, opening.x + opening.w});
    return spans;
}

double lowestCeiling(const Room& room)
{
    double ceiling = room.height;
    if (room.cornerHeights.size() != room.contour.size()) return ceiling;
    for (double h : room.cornerHeights)
        if (h > 0.0) ceiling = std::min(ceiling, h);
    return ceiling;
}

bool fitToWallGap(Object& object, const Room& room, const Catalog& catalog, double margin)
{
    // The object, its wall and its present distance from that wall.
    const Asset* asset = catalog.findAsset(object.asset);
    if (!asset) return false;
    const std::array<double, 3> size = objectSize(object, *asset);
    const double d = size[1];
    const double h = size[2];
    const Vec2 centre = objectToRoom(object, {0.0, -d / 2});
    const int wall = object.wall >= 0 ? object.wall : nearestWallOf(room, centre).wall;
    const WallFrame frame = wallFrameOf(room, wall);
    if (!frame.valid) return false;
    const double t = std::max(0.0, frame.depth({object.pos[0], object.pos[1]}));

    // Narrow the wall between its margins by every obstacle nearer the wall than the object's front.
    const double sc = frame.position(centre);
    double left = margin;
    double right = frame.length - margin;
    for (const ObstacleSpan& span : wallObstacleSpans(object, room, catalog, frame, wall, t + d, object.pos[2],
                                                      object.pos[2] + h)) {
        if (sc > (span.s0 + span.s1) / 2)
            left = std::max(left, span.s1);
        else
            right = std::min(right, span.s0);
    }

    // Centre the object on what is left.
    const double width = std::floor(right - left);
    if (!(width >= kMinFit)) return false;
    object.size = {width, d, h};
    placeAlongWall(object, frame, wall, (left + right) / 2, t);
    return true;
}

bool fitOverSolid(Object& object, const Room& room, const Solid& solid, const Catalog& catalog, double gap)
{
    const Asset* asset = catalog.findAsset(object.asset);
    if (!asset || solid.footprint.size() < 3 || room.contour.empty()) return false;
    const SolidContact contact = longestContact(room, geom::ccw(solid.footprint));
    if (contact.wall < 0) return false;

    // Keep the gap at each end: outward past a free end, inward from a wall end the solid reaches.
    const WallContact& c = contact.contact;
    const double hi = c.hi > contact.frame.length - kWallContactTolerance ? c.hi - gap : c.hi + gap;
    const double lo = c.lo < kWallContactTolerance ? c.lo + gap : c.lo - gap;
    if (!(hi - lo >= kMinFit)) return false;

    const double height = object.size[2] > 0.0 ? object.size[2] : objectSize(object, *asset)[2];
    object.size = {std::floor(hi - lo), std::max(c.depth, kMinFit), height};
    object.pos[2] = solid.elevation + solid.height + gap;
    placeAlongWall(object, contact.frame, contact.wall, (lo + hi) / 2, gap);
    object.hostSolid = solid.id;
    object.hostCorner = nearestCorner(solid.footprint, {{object.pos[0], object.pos[1]}});
    return true;
}

bool fitToCeiling(Object& object, const Room& room, const Catalog& catalog)
{
    const Asset* asset = catalog.findAsset(object.asset);
    if (!asset) return false;
    const double h = std::floor(lowestCeiling(room) - object.pos[2]);
    if (!(h >= kMinFit)) return false;
    const std::array<double, 3> size = objectSize(object, *asset);
    object.size = {size[0], size[1], h};
    return true;
}

}  // namespace qor::model
