// Rotation handle, nudging, moving along a wall and clearance lines of a placed object.
#include "desktop/interact/object_handles.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/rounding.h"
#include "model/room.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"

namespace qor::desktop {

using geom::Vec2;

namespace {

// The footprints of the other known objects whose height range overlaps [z, z + h), strictly.
std::vector<geom::Polygon> objectObstacles(const model::Room& room, const model::Catalog& catalog,
                                           const model::Object& object, double h)
{
    std::vector<geom::Polygon> out;
    const double z = object.pos[2];
    for (const model::Object& other : room.objects) {
        // The object would otherwise be an obstacle to its own rays.
        if (other.id == object.id) continue;
        const model::Asset* asset = catalog.findAsset(other.asset);
        if (!asset) continue;
        const double oz = other.pos[2];
        // Ranges that merely touch do not overlap: an object at 900 standing on one that ends at
        // 900 ignores it.
        if (oz < z + h && z < oz + model::objectSize(other, *asset)[2]) out.push_back(model::objectFootprint(other, *asset));
    }
    return out;
}

}  // namespace

RotateHandle objectRotateHandle(const model::Object& object, const model::Asset& asset, double offset)
{
    const double r = object.rot * geom::kDegree;
    // The front direction: at rotation 0 it points to -y, which makes the handle's angle -90.
    const Vec2 f{std::sin(r), -std::cos(r)};
    RotateHandle h;
    h.centre = model::objectFootprintCentre(object, asset);
    h.handle = h.centre + (model::objectSize(object, asset)[1] / 2 + offset) * f;
    // Here the radius includes the offset, whereas rotateHandleOf leaves it out.
    h.radius = geom::distance(h.handle, h.centre);
    h.angle = std::atan2(f.y, f.x) / geom::kDegree;
    return h;
}

double rotateByDrag(const model::Object& object, const model::Asset& asset, Vec2 grab, Vec2 current, bool fine)
{
    const Vec2 c = model::objectFootprintCentre(object, asset);
    const Vec2 a = grab - c, b = current - c;
    // A point on the centre has no direction, so the rotation stays as it is.
    if (geom::length(a) < 1e-6 || geom::length(b) < 1e-6) return object.rot;
    // The drag is added to the present rotation before snapping, so the result lands on the grid:
    // rotation 10 dragged by 18 gives 28 and snaps to 30.
    const double theta =
        model::normalizeAngle(object.rot + (std::atan2(b.y, b.x) - std::atan2(a.y, a.x)) / geom::kDegree);
    if (fine) return std::round(theta * 10.0) / 10.0;
    // Snapping can leave the range again: -175 rounds to -180, which is brought back to 180.
    return model::normalizeAngle(model::roundToStep(theta, 15.0));
}

double nudgeStep(bool shift, bool ctrl) { return ctrl ? 100.0 : (shift ? 10.0 : 1.0); }

bool moveAlongWall(const model::Room& room, int wall, const model::Object& object, double along, double up, double& x,
                   double& y, double& z)
{
    // The wall index counts sides of the counter-clockwise contour, so the contour must be
    // oriented before indexing. On false x, y and z are not written.
    const geom::Polygon c = geom::ccw(room.contour);
    const int n = static_cast<int>(c.size());
    if (wall < 0 || wall >= n) return false;
    // This runs from the side's end corner back to its start, so a positive along moves towards
    // corner `wall`: on a side from (0, 0) to (4000, 0), along 100 lowers x by 100.
    const Vec2 d = c[static_cast<std::size_t>(wall)] - c[static_cast<std::size_t>((wall + 1) % n)];
    // Also guards the division by the length below.
    if (geom::length(d) < 1.0) return false;
    const Vec2 t = d * (1.0 / geom::length(d));
    x = object.pos[0] + along * t.x;
    y = object.pos[1] + along * t.y;
    z = std::max(0.0, object.pos[2] + up);
    return true;
}

std::vector<DimLine> clearanceRays(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                                   double maxLength)
{
    const model::Asset* asset = catalog.findAsset(object.asset);
    if (!asset) return {};
    const auto [w, d, h] = model::objectSize(object, *asset);
    const double r = object.rot * geom::kDegree;
    const Vec2 u0{std::cos(r), std::sin(r)}, u1{-std::sin(r), std::cos(r)};
    // The contour and the blocks obstruct at any height; only other objects are filtered by their
    // height range.
    std::vector<geom::Polygon> obstacles{geom::ccw(room.contour)};
    for (const model::Solid& s : room.solids) obstacles.push_back(s.footprint);
    for (geom::Polygon& p : objectObstacles(room, catalog, object, h)) obstacles.push_back(std::move(p));
    // In the object's own frame the origin is the middle of the back edge and the front lies at
    // -d; each ray leaves the middle of its side.
    const std::pair<Vec2, Vec2> rays[] = {
        {{0, -d}, u1 * -1.0}, {{0, 0}, u1}, {{-w / 2, -d / 2}, u0 * -1.0}, {{w / 2, -d / 2}, u0}};
    std::vector<DimLine> lines;
    for (const auto& [local, dir] : rays) {
        const Vec2 start = model::objectToRoom(object, local);
        double v = -1.0;
        for (const geom::Polygon& poly : obstacles) {
            const double hit = rayHitPolygon(poly, start, dir);
            // A hit within 0.5 mm counts as contact, so a back against the wall gets no line to
            // that wall.
            if (hit > 0.5 && (v < 0.0 || hit < v)) v = hit;
        }
        if (v > 0.0 && v <= maxLength) lines.push_back({start, start + v * dir, v});
    }
    return lines;
}

double rayHitPolygon(const geom::Polygon& polygon, Vec2 o, Vec2 u)
{
    double best = -1.0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const double t = raySegmentHit(o, u, polygon[i], polygon[(i + 1) % n]);
        // Misses come back as -1 and fail the first test, so they never become the nearest hit.
        if (t > 0.0 && (best < 0.0 || t < best)) best = t;
    }
    return best;
}

double raySegmentHit(Vec2 o, Vec2 u, Vec2 a, Vec2 b)
{
    const Vec2 e = b - a;
    const double den = e.y * u.x - e.x * u.y;
    if (std::abs(den) < 1e-12) return -1.0;
    const double s = ((a.x - o.x) * u.y - (a.y - o.y) * u.x) / den;
    // The slack at both ends stops a ray through a shared corner from slipping between two sides.
    if (s < -1e-9 || s > 1.0 + 1e-9) return -1.0;
    // The distance is in multiples of u's length, hence in millimetres only for a unit u. From (0,
    // 0) along +x to the segment (5, -1)–(5, 1), den is 2, s is 0.5 and t is 5.
    const double t = ((a.x - o.x) * e.y - (a.y - o.y) * e.x) / den;
    return t > 1e-6 ? t : -1.0;
}

}  // namespace qor::desktop
