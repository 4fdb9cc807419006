#pragma once
// The small geometry kernel of the 3D view in scene space (metres, y up, right-handed): boxes, rays
// and 4x4 matrices as OpenGL loads them. Plain maths without a graphics library, so that the scene
// builder and the viewport share one copy.

#include <array>

#include "geom/geometry.h"
#include "geom/vec3.h"

namespace qor::viewport {

using geom::Vec3;

/// An axis-aligned box in scene metres; the default box is empty. Only max.x >= min.x marks it valid.
struct Box3 {
    Vec3 min{1e300, 1e300, 1e300};
    Vec3 max{-1e300, -1e300, -1e300};

    bool valid() const { return max.x >= min.x; }
    Vec3 centre() const { return (min + max) * 0.5; }
    /// Half the diagonal; 1 for a box that is not valid.
    double radius() const { return valid() ? 0.5 * length(max - min) : 1.0; }
    /// The extent, max - min on each axis.
    Vec3 size() const { return max - min; }
    /// Corner 0 … 7: bits 0, 1 and 2 take the largest x, y and z.
    Vec3 corner(int i) const { return {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z}; }
    /// Grows the box to contain the point.
    void extend(Vec3 p);
};

/// A ray from an eye through a picture point.
struct Ray {
    Vec3 origin;
    Vec3 direction;
};

/// A 4x4 matrix of doubles in column-major order: row r, column c at index 4c + r.
struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// this · other, so projection · view is the view-projection matrix.
    Mat4 multiply(const Mat4& other) const;
    /// The inverse by cofactors; the identity for a singular matrix.
    Mat4 inverse() const;
    /// (M · (p, 1)).xyz divided by w, undivided when |w| <= 1e-300.
    Vec3 transformPoint(Vec3 p) const;
    /// The same sixteen values as floats, for a uniform loaded without transposition.
    std::array<float, 16> toFloats() const;
};

inline constexpr double kPi = 3.141592653589793;

inline double radians(double degrees) { return degrees * kPi / 180.0; }
inline double degrees(double radians) { return radians * 180.0 / kPi; }
inline Vec3 lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }
/// The scene point of a plan point (mm) at a height (mm) of a room whose scene origin is `origin` (mm):
/// plan x along +x, plan y along -z, heights along +y, in metres.
inline Vec3 toScene(geom::Vec2 plan, double height, geom::Vec2 origin)
{
    return {(plan.x + origin.x) / 1000.0, height / 1000.0, -(plan.y + origin.y) / 1000.0};
}

/// The OpenGL perspective projection of a vertical field of view in degrees.
Mat4 perspective(double fovY, double aspect, double zNear, double zFar);
/// The OpenGL orthographic projection.
Mat4 ortho(double left, double right, double bottom, double top, double zNear, double zFar);
/// The view matrix of an eye looking at a target; looking along the up vector picks -z as up.
Mat4 lookAtMatrix(Vec3 eye, Vec3 target, Vec3 up);

}  // namespace qor::viewport
