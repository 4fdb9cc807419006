// Camera motion from mouse gestures: orbit, orbit about a picked point, pan, wheel zoom.

#include <algorithm>
#include <cmath>

#include "geom/orbit_camera.h"

namespace qor::viewport {

void OrbitCamera::orbit(double dx, double dy, double speed)
{
    // The C remainder keeps the sign of the dividend, so yaw stays within -360..360.
    yaw = std::fmod(yaw - dx * speed, 360.0);
    pitch = std::clamp(pitch + dy * speed, -89.0, 89.0);
}

void OrbitCamera::orbitAround(Vec3 pivot, double dx, double dy, double speed)
{
    // The pivot's coordinates in the camera frame stay the same across the turn.
    const Vec3 v = pivot - eye();
    const double a = dot(v, right());
    const double b = dot(v, upRaw());
    const double c = dot(v, forward());
    orbit(dx, dy, speed);
    const Vec3 f = forward();
    const Vec3 newEye = pivot - right() * a - upRaw() * b - f * c;
    target = newEye + f * distance;
}

void OrbitCamera::pan(double dx, double dy, double viewHeight, double depth)
{
    if (viewHeight <= 0.0 || depth <= 0.0) return;
    const double metresPerPixel = 2.0 * depth * std::tan(radians(fov) / 2.0) / viewHeight;
    target = target - right() * (metresPerPixel * dx) + upRaw() * (metresPerPixel * dy);
}

void OrbitCamera::panAtTarget(double dx, double dy, double viewHeight) { pan(dx, dy, viewHeight, distance); }

void OrbitCamera::lookAt(Vec3 from, Vec3 to)
{
    const Vec3 v = from - to;
    const double d = length(v);
    if (d < 1e-9) return;
    target = to;
    distance = d;
    pitch = std::clamp(degrees(std::asin(std::clamp(v.y / d, -1.0, 1.0))), -89.0, 89.0);
    yaw = degrees(std::atan2(v.x, v.z));
}

void OrbitCamera::zoomAt(double power, Vec3 point, double minimum, double maximum)
{
    const Vec3 from = eye();
    const double g = length(point - from);
    if (g < 1e-9) return;
    const double candidate = std::pow(0.85, power) * g;
    // An eye already nearer than the minimum (or farther than the maximum) stays where it is.
    const double wanted = power > 0.0 ? std::max(candidate, std::min(g, minimum))
                                      : std::max(g, std::min(candidate, maximum));
    const Vec3 moved = point - (point - from) * (wanted / g);
    const Vec3 f = forward();
    distance = std::max(0.05, dot(point - moved, f));
    target = moved + f * distance;
}

void OrbitCamera::zoomAtPlane(double power, double ndcX, double ndcY, double aspect, double minimum, double maximum)
{
    const double h = std::tan(radians(fov) / 2.0) * distance;
    const Vec3 under = target + right() * (h * aspect * ndcX) + up() * (h * (lensShift() + ndcY));
    const double candidate = std::pow(0.85, power) * distance;
    const double wanted = candidate > maximum ? maximum : (candidate < minimum ? minimum : candidate);
    target = under + (target - under) * (wanted / distance);
    distance = wanted;
}

}  // namespace qor::viewport
