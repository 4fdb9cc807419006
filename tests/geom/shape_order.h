#pragma once
// Putting cut results into one order so that two cuts compare whatever contour they start at.

#include <algorithm>
#include <vector>

#include "geom/polygon.h"

namespace qor::geom::test {

/// The contour run the other way round.
inline Polygon clockwise(Polygon p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

/// The contour turned to start at its least vertex, so that contours compare whatever their start.
inline Polygon fromLeast(Polygon p)
{
    const auto least = std::min_element(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::rotate(p.begin(), least, p.end());
    return p;
}

/// Every contour from its least vertex, the holes by their first vertex's x.
inline std::vector<Shape> normalised(std::vector<Shape> shapes)
{
    for (Shape& s : shapes) {
        s.outer = fromLeast(s.outer);
        for (Polygon& h : s.holes) h = fromLeast(h);
        std::sort(s.holes.begin(), s.holes.end(), [](const Polygon& a, const Polygon& b) { return a.front().x < b.front().x; });
    }
    return shapes;
}

}  // namespace qor::geom::test
