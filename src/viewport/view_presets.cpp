#include "viewport/view_presets.h"

#include <algorithm>
#include <cmath>

namespace qor::viewport {

namespace {

// The door preset: the door view's look, or from just inside the +z side towards the middle.
void doorPreset(OrbitCamera& camera, const Box3& box, double a, const DoorView& door)
{
    camera.fov = verticalFov(door.hfov > 0.0 ? door.hfov : 73.74, a);
    if (door.valid) {
        camera.lookAt(door.eye, door.target);
        return;
    }
    const Vec3 c = box.centre();
    camera.lookAt({c.x, box.min.y + 1.6, box.max.z - 0.25}, {c.x, box.min.y + 1.0, c.z});
}

}  // namespace

OrbitCamera presetCamera(int preset, const Box3& bounds, double aspect, const DoorView& door)
{
    OrbitCamera camera;
    if (preset < 0 || preset > 4) return camera;
    const Box3 box = bounds.valid() ? bounds : Box3{{-2, 0, -2}, {2, 2.5, 2}};
    const Vec3 c = box.centre(), s = box.size();
    const double floor = box.min.y;
    const double a = std::max(0.1, aspect), t = std::tan(radians(25.0));
    switch (preset) {
    case 0:
        doorPreset(camera, box, a, door);
        break;
    case 1:
        camera.yaw = 0;
        camera.pitch = 89;
        camera.target = {c.x, floor, c.z};
        camera.distance = std::max(s.x / 2 / (a * t), s.z / 2 / t) * 1.08 + s.y;
        break;
    case 2:
        camera.yaw = 35;
        camera.pitch = 35.264;
        camera.target = {c.x, floor + 0.35 * s.y, c.z};
        camera.distance = length(s) / 2 / std::sin(std::min(std::atan(a * t), std::atan(t))) * 0.92;
        break;
    case 3:
        camera.yaw = 0;
        camera.pitch = 0;
        camera.target = c;
        camera.distance = std::max(s.x / 2 / (a * t), s.y / 2 / t) * 1.1 + s.z / 2;
        break;
    default:
        camera.yaw = 90;
        camera.pitch = 0;
        camera.target = c;
        camera.distance = std::max(s.z / 2 / (a * t), s.y / 2 / t) * 1.1 + s.x / 2;
        break;
    }
    return camera;
}

}  // namespace qor::viewport
