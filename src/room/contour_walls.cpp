#include "room/contour_walls.h"

#include <algorithm>
#include <cmath>

namespace qor::model {

using geom::Vec2;

WallAxis contourWallFrame(const geom::Polygon& contour, int segment)
{
    const int n = static_cast<int>(contour.size());
    if (segment < 0 || segment >= n) return {};
    WallAxis axis;
    axis.origin = contour[(segment + 1) % n];
    const Vec2 d = contour[segment] - axis.origin;
    axis.length = std::hypot(d.x, d.y);
    // A wall without length still gets a unit direction, so that frames built on it stay valid.
    axis.direction = axis.length < 1e-9 ? Vec2{1.0, 0.0} : d * (1.0 / axis.length);
    axis.normal = {axis.direction.y, -axis.direction.x};
    axis.valid = axis.length > 0.0;
    return axis;
}

SegmentOnWall segmentWall(const geom::Polygon& contour, Vec2 a, Vec2 b)
{
    for (int i = 0; i < static_cast<int>(contour.size()); ++i) {
        const WallAxis w = contourWallFrame(contour, i);
        if (std::abs(geom::dot(a - w.origin, w.normal)) > 1.0 || std::abs(geom::dot(b - w.origin, w.normal)) > 1.0)
            continue;
        const double sa = geom::dot(a - w.origin, w.direction);
        const double sb = geom::dot(b - w.origin, w.direction);
        const double lo = std::min(sa, sb);
        const double hi = std::max(sa, sb);
        const double from = std::max(lo, 0.0);
        const double to = std::min(hi, w.length);
        if (to - from > 1.0) return {true, i, from, to, lo >= -1.0 && hi <= w.length + 1.0};
    }
    return {};
}

}  // namespace qor::model
