#pragma once
// Plane geometry types of the whole system: points, boxes, polygons and polygons with holes, all in
// millimetres as doubles.

#include <cmath>
#include <numbers>
#include <vector>

namespace qor::geom {

/// A point or vector in millimetres.
struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    friend bool operator==(const Vec2&, const Vec2&) = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
inline Vec2 operator*(double s, Vec2 a) { return {a.x * s, a.y * s}; }
inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
/// One degree in radians.
inline constexpr double kDegree = std::numbers::pi / 180.0;

/// The length of a vector.
inline double length(Vec2 v) { return std::hypot(v.x, v.y); }
/// The distance between two points.
inline double distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

/// An ordered, implicitly closed list of vertices; counter-clockwise when its signed area is positive.
using Polygon = std::vector<Vec2>;

/// An axis-aligned box; the default box is empty, so the first expanded point sets all four sides.
struct Box {
    double minX = 1e300;
    double minY = 1e300;
    double maxX = -1e300;
    double maxY = -1e300;

    void expand(Vec2 p)
    {
        if (p.x < minX) minX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.x > maxX) maxX = p.x;
        if (p.y > maxY) maxY = p.y;
    }

    friend bool operator==(const Box&, const Box&) = default;
};

/// A polygon with holes. Normalised form: outer counter-clockwise, holes clockwise inside it.
struct Shape {
    Polygon outer;
    std::vector<Polygon> holes;

    friend bool operator==(const Shape&, const Shape&) = default;
};

/// One triangle of a triangulation, counter-clockwise.
struct Triangle {
    Vec2 a;
    Vec2 b;
    Vec2 c;
};

}  // namespace qor::geom
