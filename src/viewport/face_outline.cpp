/*
 * Turns points on a room face into closed scene polylines, and such polylines into pixel points.
 * surfaceOutline chooses which rings to show and places them in the scene through faceToScene.
 * projectPolyline takes one ring, cuts it in 3D at a plane in front of the eye and projects only
 * what is left. No ring repeats its first point at the end: the last point joins the first by
 * index.
 */
#include "viewport/face_outline.h"

#include "model/project.h"
#include "scene/build/room_origin.h"
#include "surface/surface.h"

namespace qor::viewport {

std::vector<Vec3> faceToScene(Vec3 origin, Vec3 axisU, Vec3 axisV, geom::Vec2 roomOrigin,
                              const std::vector<geom::Vec2>& points)
{
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (geom::Vec2 p : points) {
        // q is still in plan millimetres with z as the height, so plan position and height go to
        // toScene separately.
        const Vec3 q = axisU * p.x + origin + axisV * p.y;
        out.push_back(toScene({q.x, q.y}, q.z, roomOrigin));
    }
    return out;
}

std::vector<std::vector<Vec3>> surfaceOutline(const model::Project& project, std::size_t n, const model::Surface& face,
                                              const std::vector<geom::Vec2>& ring)
{
    std::vector<std::vector<Vec3>> out;
    if (n >= project.rooms.size()) return out;
    const geom::Vec2 o = scene::roomOrigin(project, n, scene::SceneOptions{});
    const auto map = [&](const std::vector<geom::Vec2>& points) {
        return faceToScene(face.origin, face.axisU, face.axisV, o, points);
    };
    if (!ring.empty()) {
        out.push_back(map(ring));
        return out;
    }
    out.push_back(map(face.outline));
    for (const geom::Polygon& hole : face.holes) out.push_back(map(hole));
    return out;
}

std::vector<ScreenPoint> projectPolyline(const OrbitCamera& camera, const std::vector<Vec3>& polyline, double width,
                                         double height, double nearDistance)
{
    const Vec3 eye = camera.eye(), f = camera.levelForward();
    // Signed depth of a point beyond the cutting plane: negative means it is cut away, zero counts
    // as kept.
    const auto d = [&](Vec3 p) { return dot(p - eye, f) - nearDistance; };
    std::vector<Vec3> kept;
    const std::size_t k = polyline.size();
    // The modulo adds the closing edge from the last point to the first. An empty polyline never
    // enters the loop, so it never divides by zero.
    for (std::size_t i = 0; i < k; ++i) {
        const Vec3 p = polyline[i], q = polyline[(i + 1) % k];
        const double dp = d(p), dq = d(q);
        // Keeping p before adding the crossing of its edge preserves the order along the ring.
        // With dp = 3 and dq = -1 the crossing lies 3 / (3 + 1) = 0.75 of the way from p to q.
        if (dp >= 0.0) kept.push_back(p);
        // A crossing at an end lying on the plane would repeat that end, which is kept by itself.
        if ((dp > 0.0 && dq < 0.0) || (dp < 0.0 && dq > 0.0)) kept.push_back(p + (q - p) * (dp / (dp - dq)));
    }
    std::vector<ScreenPoint> out;
    for (Vec3 p : kept) {
        // Crossings lie on the plane at nearDistance itself, so half that distance is the limit
        // here; with the full one, rounding could drop them.
        const ScreenPoint s = project(camera, p, width, height, nearDistance / 2.0);
        if (s.visible) out.push_back(s);
    }
    return out;
}

}  // namespace qor::viewport
