#pragma once
// Single-precision 3-vectors of the path tracer (metres, linear RGB) and the small helpers every
// kernel step shares.

#include <algorithm>
#include <cmath>

namespace qor::pathtrace {

/// A point, direction or RGB colour in single precision.
struct V3 {
    float x = 0.0F;
    float y = 0.0F;
    float z = 0.0F;

    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    friend bool operator==(const V3&, const V3&) = default;
};

inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator-(V3 a) { return {-a.x, -a.y, -a.z}; }
inline V3 operator*(V3 a, V3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator*(float s, V3 a) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator/(V3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
inline V3& operator+=(V3& a, V3 b) { return a = a + b; }
inline V3& operator-=(V3& a, V3 b) { return a = a - b; }
inline V3& operator*=(V3& a, V3 b) { return a = a * b; }
inline V3& operator*=(V3& a, float s) { return a = a * s; }
inline float dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(V3 a) { return std::sqrt(dot(a, a)); }
inline V3 vmin(V3 a, V3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
inline V3 vmax(V3 a, V3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

/// a / |a|, or (0, 1, 0) when |a| ≤ 1e-20.
inline V3 safeNormalize(V3 a)
{
    const float len = length(a);
    return len > 1e-20F ? a / len : V3{0.0F, 1.0F, 0.0F};
}
/// Rec. 709 luminance.
inline float lum(V3 c) { return 0.2126F * c.x + 0.7152F * c.y + 0.0722F * c.z; }
/// The largest component.
inline float maxc(V3 c) { return std::max(c.x, std::max(c.y, c.z)); }
/// The mirror direction of v about n, both pointing away from the surface.
inline V3 reflectOut(V3 v, V3 n) { return 2.0F * dot(v, n) * n - v; }

inline constexpr float kPi = 3.14159265358979F;

}  // namespace qor::pathtrace
