// Crossing tests of segments and the guarded unit vector.

#include <cmath>

#include "geom/polygon.h"

namespace qor::geom {

bool segmentsCross(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2)
{
    const Vec2 a = a2 - a1;
    const Vec2 b = b2 - b1;
    // Strictly opposite sides on both lines; a zero product (touching, collinear) is no crossing.
    return cross(a, b1 - a1) * cross(a, b2 - a1) < 0.0 && cross(b, a1 - b1) * cross(b, a2 - b1) < 0.0;
}

bool segmentCrossesPolygon(Vec2 a, Vec2 b, const Polygon& poly)
{
    const std::size_t n = poly.size();
    for (std::size_t k = 0, j = n - 1; k < n; j = k++)
        if (segmentsCross(a, b, poly[j], poly[k])) return true;
    return false;
}

Vec2 unitOr(Vec2 v, Vec2 fallback)
{
    const double len = std::hypot(v.x, v.y);
    return len > 1e-9 ? v * (1.0 / len) : fallback;
}

}  // namespace qor::geom
