#include "ui/photo/photo_camera.h"

#include <algorithm>
#include <cmath>

#include "geom/polygon.h"
#include "geom/view_matrix.h"
#include "model/project.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_options.h"

namespace qor::ui {

namespace {

constexpr double kClearMm = 100.0;

// Whether the plan point lies inside the contour and at least the clearance from every edge.
bool clearInside(const geom::Polygon& contour, geom::Vec2 p)
{
    if (contour.size() < 3 || !geom::contains(contour, p)) return false;
    for (std::size_t i = 0; i < contour.size(); ++i)
        if (geom::segmentDistance(p, contour[i], contour[(i + 1) % contour.size()]) < kClearMm) return false;
    return true;
}

}  // namespace

double photoFieldOfView(double viewFovDeg, double viewAspect, double photoAspect)
{
    const double t = std::tan(viewport::radians(viewFovDeg) / 2.0);
    return viewport::degrees(2.0 * std::atan(std::max(t * viewAspect / std::max(photoAspect, 1e-6), t)));
}

int roomAtPoint(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 point)
{
    const double heightMm = point.y * 1000.0;
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const model::Room& room = project.rooms[i];
        if (heightMm < kClearMm || heightMm > room.height - kClearMm) continue;
        const geom::Vec2 origin = scene::roomOrigin(project, i, options);
        const geom::Vec2 plan{point.x * 1000.0 - origin.x, -point.z * 1000.0 - origin.y};
        if (clearInside(room.contour, plan)) return static_cast<int>(i);
    }
    return -1;
}

bool cameraInRoom(const model::Project& project, const scene::SceneOptions& options, geom::Vec3 eye,
                  geom::Vec3 target, double viewFovDeg, double viewAspect, double photoAspect, ShotCamera& out)
{
    const geom::Vec3 d = target - eye;
    const double len = geom::length(d);
    if (len < 1e-9) return false;
    const geom::Vec3 step = d * (1.0 / len);
    for (int k = 0; k * 0.02 <= 40.0; ++k) {
        const int room = roomAtPoint(project, options, eye + step * (k * 0.02));
        if (room < 0) continue;
        out = {eye, target, photoFieldOfView(viewFovDeg, viewAspect, photoAspect), room, k > 0};
        return true;
    }
    return false;
}

std::vector<double> roomOutlineForShot(const model::Project& project, const scene::SceneOptions& options, int room)
{
    if (room < 0 || room >= static_cast<int>(project.rooms.size())) return {};
    const auto index = static_cast<std::size_t>(room);
    const geom::Vec2 origin = scene::roomOrigin(project, index, options);
    std::vector<double> flat;
    for (const geom::Vec2 p : geom::ccw(project.rooms[index].contour)) {
        flat.push_back((p.x + origin.x) / 1000.0);
        flat.push_back(-(p.y + origin.y) / 1000.0);
    }
    return flat;
}

}  // namespace qor::ui
