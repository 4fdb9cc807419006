/*
 * Derives the view frame, matrices and picking rays of an orbiting camera from its target, angles
 * and distance, and makes framed and blended copies. The eye is computed from those fields on each
 * call, not stored. In level mode the view direction is horizontal and up is vertical, while
 * lensShift makes up for the pitch; viewMatrix, projectionMatrix and rayAt must agree on this, or
 * picked points drift from the drawn ones.
 */
#include "geom/orbit_camera.h"

#include <algorithm>
#include <cmath>

namespace qor::viewport {

Vec3 OrbitCamera::forward() const
{
    const double y = radians(yaw);
    const double p = radians(pitch);
    return {-std::sin(y) * std::cos(p), -std::sin(p), -std::cos(y) * std::cos(p)};
}

Vec3 OrbitCamera::right() const
{
    const double y = radians(yaw);
    return {std::cos(y), 0.0, -std::sin(y)};
}

Vec3 OrbitCamera::upRaw() const { return cross(right(), forward()); }

Vec3 OrbitCamera::eye() const { return target - forward() * distance; }

bool OrbitCamera::isLevel() const { return level && std::abs(pitch) < 35.0; }

Vec3 OrbitCamera::levelForward() const
{
    const Vec3 f = forward();
    // isLevel holds |pitch| under 35, so the flattened vector is at least 0.81 long and can be
    // normalised.
    return isLevel() ? geom::normalise(Vec3{f.x, 0.0, f.z}) : f;
}

Vec3 OrbitCamera::up() const { return isLevel() ? Vec3{0.0, 1.0, 0.0} : upRaw(); }

double OrbitCamera::lensShift() const
{
    // A level camera looks horizontally; shifting the lens keeps the point the pitched camera
    // would centre at the centre of the picture.
    if (!isLevel()) return shift;
    // In half view heights: pitch 30 with fov 50 gives -0.577 / 0.466, about -1.24, before `shift`
    // is added.
    return -std::tan(radians(pitch)) / std::tan(radians(fov) / 2.0) + shift;
}

Mat4 OrbitCamera::viewMatrix() const
{
    const Vec3 from = eye();
    return lookAtMatrix(from, isLevel() ? from + levelForward() : target, {0.0, 1.0, 0.0});
}

Mat4 OrbitCamera::projectionMatrix(double aspect, double zNear, double zFar) const
{
    Mat4 out = perspective(fov, aspect, zNear, zFar);
    out.m[9] = lensShift();
    return out;
}

void OrbitCamera::clipPlanes(const Box3& bounds, double& zNear, double& zFar) const
{
    const Vec3 centre = bounds.valid() ? bounds.centre() : target;
    const double r = bounds.valid() ? bounds.radius() : 10.0;
    const double d = length(eye() - centre);
    zFar = 1.5 * r + d + 1.0;
    // An eye inside the bounds' sphere makes d - r negative and gets 0.02; the zFar / 20000 floor
    // then caps the ratio of far to near.
    zNear = std::max(std::clamp((d - r) / 2.0, 0.02, 5.0), zFar / 20000.0);
}

Ray OrbitCamera::rayAt(double ndcX, double ndcY, double aspect) const
{
    const double t = std::tan(radians(fov) / 2.0);
    const Vec3 dir = levelForward() + right() * (t * ndcX * aspect) + up() * ((lensShift() + ndcY) * t);
    return {eye(), geom::normalise(dir)};
}

double verticalFov(double horizontalFov, double aspect)
{
    const double h = std::clamp(horizontalFov, 10.0, 150.0);
    const double v = degrees(2.0 * std::atan(std::tan(radians(h) / 2.0) / std::max(aspect, 0.1)));
    return std::clamp(v, 30.0, 90.0);
}

OrbitCamera fitCamera(const OrbitCamera& camera, const Box3& bounds, double aspect)
{
    OrbitCamera out = camera;
    if (!bounds.valid()) return out;
    const double t = std::tan(radians(camera.fov) / 2.0);
    const double hHalf = std::atan(std::max(0.1, aspect) * t);
    const double vHalf = std::atan(t);
    out.target = bounds.centre();
    // A sphere touches the view cone at radius / sin(half angle), and the narrower half angle
    // decides; 1.15 leaves a border.
    out.distance = std::max(0.3, 1.15 * bounds.radius() / std::sin(std::min(hHalf, vHalf)));
    return out;
}

OrbitCamera blendCamera(const OrbitCamera& from, const OrbitCamera& to, double t)
{
    const double c = std::clamp(t, 0.0, 1.0);
    const double s = c * c * (3.0 - 2.0 * c);
    // `shift` and `level` come from `to` at once, even at t = 0; only the fields set below are
    // blended.
    OrbitCamera out = to;
    out.target = lerp(from.target, to.target, s);
    out.pitch = from.pitch + (to.pitch - from.pitch) * s;
    out.fov = from.fov + (to.fov - from.fov) * s;
    // The shorter way round: the turn lies within -180..180.
    const double turn = std::fmod(std::fmod(to.yaw - from.yaw, 360.0) + 540.0, 360.0) - 180.0;
    // From 350 to 10 the turn is 20, so yaw ends at 370, the same direction as 10.
    out.yaw = from.yaw + turn * s;
    // Evenly in the logarithm, so a zoom over orders of magnitude moves at one pace.
    const double a = std::log(std::max(1e-6, from.distance));
    const double b = std::log(std::max(1e-6, to.distance));
    out.distance = std::exp(a + (b - a) * s);
    return out;
}

}  // namespace qor::viewport
