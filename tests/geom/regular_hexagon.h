#pragma once
// A regular hexagon for the geometry tests: the shape of hexagon tiles, at any centre, size and turn.

#include <cmath>

#include "geom/polygon.h"

namespace qor::geom::test {

/// The hexagon of circumradius r around c, its first corner at angleDeg degrees, counter-clockwise.
inline Polygon hexagon(Vec2 c, double r, double angleDeg)
{
    Polygon p;
    for (int k = 0; k < 6; ++k) {
        const double a = (angleDeg + 60.0 * k) * 3.141592653589793 / 180.0;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

}  // namespace qor::geom::test
