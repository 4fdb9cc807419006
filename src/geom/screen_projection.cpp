/*
 * Projects scene points to widget pixels and meets rays with horizontal planes; screenDistance
 * measures in pixels by sending polyline points through project.
 */
#include "geom/screen_projection.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"

namespace qor::viewport {

ScreenPoint project(const OrbitCamera& camera, Vec3 p, double width, double height, double nearLimit)
{
    const Vec3 v = p - camera.eye();
    const double depth = dot(v, camera.levelForward());
    if (depth <= nearLimit || width <= 0.0 || height <= 0.0) return {};
    // Half the vertical field of view: fov 90 gives t = 1, so a point 2 deep and 2 up lands on the
    // top edge before the lens shift.
    const double t = std::tan(camera.fov * kPi / 360.0);
    const double x = (dot(v, camera.right()) / ((width / height) * t * depth) + 1.0) * width / 2.0;
    const double y = (1.0 - (dot(v, camera.up()) / (t * depth) - camera.lensShift())) * height / 2.0;
    return {x, y, true};
}

// Plan y runs against scene z, hence the minus: from z = 0 to z = -1 at equal x gives 90.
double planAngle(Vec3 a, Vec3 b) { return degrees(std::atan2(-(b.z - a.z), b.x - a.x)); }

bool rayPlaneY(const Ray& ray, double height, Vec3& out)
{
    if (std::abs(ray.direction.y) < 1e-9) return false;
    const double t = (height - ray.origin.y) / ray.direction.y;
    // A ray starting on the plane (t = 0) misses too; out is left untouched whenever the result is
    // false.
    if (t <= 0.0) return false;
    out = ray.origin + ray.direction * t;
    return true;
}

std::vector<Vec3> circlePoints(Vec3 centre, double radius, int count)
{
    std::vector<Vec3> out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        const double a = i * 6.283185307179586 / count;
        out.push_back({centre.x + radius * std::cos(a), centre.y, centre.z - radius * std::sin(a)});
    }
    // The ring closes exactly: the last point is the first, not the first's rounded twin.
    out.push_back(out.front());
    return out;
}

double screenDistance(const OrbitCamera& camera, const std::vector<Vec3>& points, double width, double height,
                      double px, double py)
{
    double best = 1e300;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const ScreenPoint a = project(camera, points[i - 1], width, height, 0.02);
        const ScreenPoint b = project(camera, points[i], width, height, 0.02);
        // An end that is not visible comes back as (0, 0), so measuring to it would give a false
        // distance near the top left corner.
        if (!a.visible || !b.visible) continue;
        best = std::min(best, geom::segmentDistance({px, py}, {a.x, a.y}, {b.x, b.y}));
    }
    return best;
}

}  // namespace qor::viewport
