/*
 * Builds the box, base point and stretch handles around a light or an object in scene space, and
 * tests whether a pixel falls on that box. A light's box follows the scene axes and is padded by a
 * margin, while an object's box turns with the object and comes with a ring radius. Both builders
 * return a default gizmo on unusable input and set valid only once the rest is filled in, so
 * insideGizmo can rely on that flag. The hit test projects the corners, takes their convex hull
 * and checks the pixel against its edges.
 */
#include "viewport/gizmo.h"

#include <algorithm>
#include <cmath>

#include "geom/screen_projection.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/object_geometry.h"
#include "scene/build/room_origin.h"

namespace qor::viewport {

namespace {

// The gap has to be the one the displayed scene was laid out with, or the gizmo stands beside its
// item.
geom::Vec2 originOf(const model::Project& project, std::size_t n, double roomGap)
{
    scene::SceneOptions options;
    options.roomGap = roomGap;
    return scene::roomOrigin(project, n, options);
}

// The scene points of a light and its margin (mm) around them; handles go to the gizmo.
double lightPoints(const model::Light& light, double roomHeight, geom::Vec2 origin, std::vector<Vec3>& points,
                   std::vector<GizmoHandle>& handles)
{
    const geom::Vec2 at{light.x, light.y};
    if (light.kind == model::LightKind::Strip && light.vertical) {
        // Measured from the ceiling, z is the distance down to the strip's upper end, so the
        // length comes off as well. In a room of 2500, z = 200 and length 1000 put the bottom at
        // 1300 and the top at 2300.
        const double bottom = light.fromCeiling ? roomHeight - light.z - light.length : light.z;
        const Vec3 low = toScene(at, bottom, origin), high = toScene(at, bottom + light.length, origin);
        points = {low, high};
        // Scene y is the height, so the outward directions are straight up and straight down.
        handles = {{high, {0, 1, 0}, false}, {low, {0, -1, 0}, true}};
        return 25.0;
    }
    const double mount = light.height(roomHeight);
    if (light.kind == model::LightKind::Strip) {
        for (geom::Vec2 p : light.path) points.push_back(toScene(p, mount, origin));
        // A closed path has no ends to stretch, and a single point gives no direction. Each
        // direction runs from the neighbouring point to the end, so it points away from the strip.
        if (!light.closed && points.size() >= 2) {
            const std::size_t last = points.size() - 1;
            handles = {{points[0], geom::normalise(points[0] - points[1]), true},
                       {points[last], geom::normalise(points[last] - points[last - 1]), false}};
        }
        return 25.0;
    }
    points = {toScene(at, mount, origin)};
    // Half the light's size, but at least 40 mm, so that a small light still gets a box large
    // enough to hit.
    return std::max(80.0, light.size) / 2.0;
}

}  // namespace

Gizmo lightGizmo(const model::Project& project, std::size_t n, const model::Light& light, double roomGap)
{
    Gizmo gizmo;
    if (n >= project.rooms.size()) return gizmo;
    const model::Room& room = project.rooms[n];
    std::vector<Vec3> points;
    std::vector<GizmoHandle> handles;
    // The call also fills points and handles. The margin comes back in millimetres and is divided
    // to metres, the unit of the scene points.
    const double m = lightPoints(light, room.height, originOf(project, n, roomGap), points, handles) / 1000.0;
    if (points.empty()) return gizmo;
    Box3 box;
    for (Vec3 p : points) box.extend(p);
    // A level strip or a single point has no height of its own; the margin gives the box its
    // thickness, 50 mm for a level strip.
    const Vec3 lo = box.min - Vec3{m, m, m}, hi = box.max + Vec3{m, m, m};
    // Both faces go round in the same order, so that corner k + 4 stands above corner k, as
    // objectGizmo also arranges them.
    gizmo.corners = {Vec3{lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, lo.y, lo.z}, {lo.x, lo.y, lo.z},
                     {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
    gizmo.centre = (lo + hi) * 0.5;
    gizmo.base = {gizmo.centre.x, lo.y, gizmo.centre.z};
    gizmo.handles = std::move(handles);
    gizmo.roomId = room.id;
    gizmo.itemId = light.id;
    gizmo.isLight = true;
    gizmo.valid = true;
    return gizmo;
}

Gizmo objectGizmo(const model::Project& project, std::size_t n, const model::Object& object,
                  const model::Catalog& catalog, double roomGap)
{
    Gizmo gizmo;
    const model::Asset* asset = catalog.findAsset(object.asset);
    if (!asset || n >= project.rooms.size()) return gizmo;
    const geom::Vec2 origin = originOf(project, n, roomGap);
    const auto [w, d, h] = model::objectSize(object, *asset);
    const double e = object.pos[2];
    // The local origin is the middle of the edge at y = 0, not the centre of the footprint: the
    // depth runs from -d to 0. That is why the centre below is taken at -d / 2.
    const std::array<geom::Vec2, 4> local{{{-w / 2, -d}, {w / 2, -d}, {w / 2, 0}, {-w / 2, 0}}};
    for (std::size_t k = 0; k < 4; ++k) {
        const geom::Vec2 r = model::objectToRoom(object, local[k]);
        gizmo.corners[k] = toScene(r, e, origin);
        gizmo.corners[k + 4] = toScene(r, e + h, origin);
    }
    const geom::Vec2 r0 = model::objectToRoom(object, {0, -d / 2});
    gizmo.base = toScene(r0, e, origin);
    gizmo.centre = toScene(r0, e + h / 2, origin);
    // Half the footprint's diagonal in metres plus 0.12, so the ring clears the corners at every
    // rotation: 600 × 800 mm gives 0.5 + 0.12 = 0.62.
    gizmo.ringRadius = std::hypot(w, d) / 2000.0 + 0.12;
    gizmo.rotation = object.rot;
    gizmo.roomId = project.rooms[n].id;
    gizmo.itemId = object.id;
    gizmo.valid = true;
    return gizmo;
}

namespace {

double turn(const ScreenPoint& o, const ScreenPoint& a, const ScreenPoint& b)
{
    // Twice the signed area of the triangle o, a, b: positive when b lies on the counter-clockwise
    // side of the line from o to a in (x, y), zero when the three are in line.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull by the monotone chain, counter-clockwise in (x, y), without its closing point.
std::vector<ScreenPoint> hull(std::vector<ScreenPoint> p)
{
    // The chain needs the points by x and then by y; the tie rule gives points above one another a
    // fixed order.
    std::sort(p.begin(), p.end(), [](const ScreenPoint& a, const ScreenPoint& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<ScreenPoint> h(2 * p.size());
    std::size_t k = 0;
    // First the lower chain, left to right. Dropping turns of zero as well removes points in the
    // middle of an edge.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Then the upper chain back from the last point but one. The bound lower keeps the finished
    // lower chain from being popped.
    for (std::size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain ends on the starting point again, so that last entry is cut off.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

}  // namespace

bool insideGizmo(const OrbitCamera& camera, const Gizmo& gizmo, double width, double height, double px, double py)
{
    if (!gizmo.valid) return false;
    std::vector<ScreenPoint> screen;
    for (Vec3 c : gizmo.corners) {
        const ScreenPoint s = project(camera, c, width, height, 0.02);
        // One corner without a usable projection rejects the whole box, since a hull of the
        // remaining ones would have the wrong shape.
        if (!s.visible) return false;
        screen.push_back(s);
    }
    const std::vector<ScreenPoint> h = hull(std::move(screen));
    if (h.empty()) return false;
    const ScreenPoint q{px, py, true};
    for (std::size_t i = 0; i < h.size(); ++i) {
        // The hull runs counter-clockwise, so a negative turn at one edge is enough to put the
        // pixel outside. For the edge (0, 0) to (10, 0), the pixel (5, 3) gives 30 and passes, (5,
        // -3) gives -30 and fails.
        if (turn(h[i], h[(i + 1) % h.size()], q) < 0) return false;
    }
    return true;
}

}  // namespace qor::viewport
