#include "viewport/view_presets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "geom/screen_projection.h"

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

/// The part's edges in pixels of a view of width × height: the whole view for an empty part.
struct PartPixels {
    double left, top, right, bottom;
};

PartPixels partPixels(const ViewPart& part, double width, double height)
{
    const double w = std::max(width, 1.0), h = std::max(height, 1.0);
    const PartPixels p{part.left * w, part.top * h, part.right * w, part.bottom * h};
    if (!(p.right - p.left >= 1.0) || !(p.bottom - p.top >= 1.0)) return {0.0, 0.0, w, h};
    return p;
}

/// The middle of the screen rectangle of the box's corners, in pixels; the point's pixel when a
/// corner lies behind the eye or the box is empty.
struct ScreenRect {
    double x, y;
};

ScreenRect screenRect(const OrbitCamera& camera, const Box3& box, Vec3 point, double w, double h)
{
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    for (int i = 0; i < 8 && box.valid(); ++i) {
        const ScreenPoint s = project(camera, box.corner(i), w, h, 0.02);
        if (!s.visible) break;
        left = std::min(left, s.x), right = std::max(right, s.x), top = std::min(top, s.y), bottom = std::max(bottom, s.y);
        if (i == 7) return {(left + right) / 2.0, (top + bottom) / 2.0};
    }
    const ScreenPoint s = project(camera, point, w, h, 0.0);
    return {s.x, s.y};
}

/// Secant steps on the two amounts of a move until the pixel measured on the camera they make stands
/// at the wanted one, within a hundredth of a pixel: the slopes are first guesses in pixels per
/// amount, and a slope of 0 leaves that amount at 0.
OrbitCamera secantAim(const std::function<OrbitCamera(double, double)>& move,
                      const std::function<ScreenRect(const OrbitCamera&)>& measure, ScreenRect want, double slopeX,
                      double slopeY)
{
    OrbitCamera out = move(0.0, 0.0);
    const ScreenRect at = measure(out);
    double sx = 0.0, sy = 0.0, ex = at.x - want.x, ey = slopeY != 0.0 ? at.y - want.y : 0.0;
    for (int step = 0; step < 8 && (std::abs(ex) > 0.01 || std::abs(ey) > 0.01); ++step) {
        const double nx = slopeX != 0.0 ? sx - ex / slopeX : 0.0, ny = slopeY != 0.0 ? sy - ey / slopeY : 0.0;
        out = move(nx, ny);
        const ScreenRect moved = measure(out);
        const double fx = moved.x - want.x, fy = slopeY != 0.0 ? moved.y - want.y : 0.0;
        if (std::abs(nx - sx) > 1e-12 && std::abs(fx - ex) > 1e-9) slopeX = (fx - ex) / (nx - sx);
        if (std::abs(ny - sy) > 1e-12 && std::abs(fy - ey) > 1e-9) slopeY = (fy - ey) / (ny - sy);
        sx = nx, sy = ny, ex = fx, ey = fy;
    }
    return out;
}

/// `fitCamera` of the box as though the view were the part alone: the part's aspect, and the share of
/// the lens's vertical angle its height spans; the lens stays the view's.
OrbitCamera fitAlone(const OrbitCamera& camera, const Box3& bounds, const PartPixels& p, double height)
{
    OrbitCamera alone = camera;
    alone.fov = degrees(2.0 * std::atan(std::tan(radians(camera.fov) / 2.0) * (p.bottom - p.top) /
                                        std::max(height, 1.0)));
    OrbitCamera fitted = fitCamera(alone, bounds, (p.right - p.left) / (p.bottom - p.top));
    fitted.fov = camera.fov;
    return fitted;
}

}  // namespace

ViewPart framingPart(const FrameSettings& frame, double width, double height, const ViewPart& part)
{
    if (!frame.enabled) return part;
    const double w = std::max(width, 1.0), h = std::max(height, 1.0);
    const FrameRect laid = laidFrame(frame, w, h, part), whole = laidFrame(frame, w, h, {});
    const double k = laid.width / whole.width;
    const double x = (laid.x + laid.width / 2.0) / w, y = (laid.y + laid.height / 2.0) / h;
    return {x - k / 2.0, y - k / 2.0, x + k / 2.0, y + k / 2.0};
}

double partAspect(const ViewPart& part, double width, double height)
{
    const PartPixels p = partPixels(part, width, height);
    return (p.right - p.left) / (p.bottom - p.top);
}

OrbitCamera aimAtPart(const OrbitCamera& camera, const Box3& box, const ViewPart& part, double width, double height,
                      bool turn)
{
    const double w = std::max(width, 1.0), h = std::max(height, 1.0);
    const PartPixels p = partPixels(part, w, h);
    if (p.left <= 0.0 && p.top <= 0.0 && p.right >= w && p.bottom >= h) return camera;
    const auto measure = [&](const OrbitCamera& c) { return screenRect(c, box, camera.target, w, h); };
    const ScreenRect seen = measure(camera);
    // Where the rectangle's middle goes: as far off the part's middle, in shares of the part.
    const ScreenRect want{(p.left + p.right) / 2.0 + (seen.x - w / 2.0) * (p.right - p.left) / w,
                          (p.top + p.bottom) / 2.0 + (seen.y - h / 2.0) * (p.bottom - p.top) / h};
    const double t = std::tan(radians(camera.fov) / 2.0), a = w / h;
    if (turn) {
        // Turned about the eye, the camera sees the room from where it stood: slid, it would see it
        // from aside, and an eye in the room would go through a wall.
        const Vec3 eye = camera.eye();
        const auto turned = [&camera, eye](double yaw, double pitch) {
            OrbitCamera out = camera;
            out.yaw = camera.yaw + yaw;
            out.pitch = std::clamp(camera.pitch + pitch, -89.0, 89.0);
            out.target = eye + out.forward() * camera.distance;
            return out;
        };
        return secantAim(turned, measure, want, w / (2.0 * t * a) * kPi / 180.0, -h / (2.0 * t) * kPi / 180.0);
    }
    // Slid, eye and target together, a view along the room's axes keeps them. The near corners move
    // farther than the far ones; the first guess is of a point at the target's depth.
    const auto slid = [&camera](double x, double y) {
        OrbitCamera out = camera;
        out.target = camera.target + camera.right() * x + camera.up() * y;
        return out;
    };
    const double depth = std::max(1e-6, dot(camera.target - camera.eye(), camera.levelForward()));
    return secantAim(slid, measure, want, -w / (2.0 * depth * t * a), h / (2.0 * depth * t));
}

OrbitCamera fitCameraInPart(const OrbitCamera& camera, const Box3& bounds, const ViewPart& part, double width,
                            double height)
{
    if (!bounds.valid()) return camera;
    const PartPixels p = partPixels(part, width, height);
    // A view this fit made stays as it is. The fit puts the eye on the line of sight it was given, at a
    // distance from the box's centre that depends on the box and the part alone, and the turn keeps the
    // eye: fitted along the line from the eye to the centre and turned, a framed view comes out as it
    // is. Fitted afresh along where it looks, it would turn towards the part's middle once more at
    // every press.
    const Vec3 centre = bounds.centre();
    OrbitCamera seen = camera;
    seen.lookAt(camera.eye(), centre);
    const OrbitCamera again = aimAtPart(fitAlone(seen, bounds, p, height), bounds, part, width, height, true);
    const double tolerance = 1e-4 * std::max(camera.distance, 1e-3);
    if (length(again.eye() - camera.eye()) <= tolerance && length(again.target - camera.target) <= tolerance)
        return camera;
    return aimAtPart(fitAlone(camera, bounds, p, height), bounds, part, width, height, true);
}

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
