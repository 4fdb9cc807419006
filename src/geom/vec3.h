#pragma once
// A point or direction in room space, millimetres as doubles: x and y as on the plan, z upward.
// Plain maths without a graphics library, shared by the model's faces, the scene and the viewport.

#include <cmath>

namespace qor::geom {

/// A 3D point or vector in millimetres.
struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const Vec3&, const Vec3&) = default;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// The right-handed cross product a × b.
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
/// Euclidean length.
inline double length(Vec3 v) { return std::hypot(v.x, v.y, v.z); }

}  // namespace qor::geom

namespace qor::geom {

/// The vector divided by its length; a vector of length 0 is returned unchanged.
inline Vec3 normalise(Vec3 v)
{
    const double len = length(v);
    return len > 0.0 ? v * (1.0 / len) : v;
}

}  // namespace qor::geom
