// The view projection and the depth raster of the hidden-line outlines.
#include <algorithm>
#include <cmath>
#include <limits>

#include "scene/model/visible_edges.h"

namespace qor::scene::detail {

// A larger depth is nearer the viewer, since rasterize keeps the maximum. Along axis 1 the point
// (3, 5, 7) lands at (3, 7) with depth -5. An axis outside 0 to 2 gives a default point.
ViewPoint projectToView(const std::array<double, 3>& point, int axis)
{
    const auto [x, y, z] = point;
    switch (axis) {
    case 0: return {{x, y}, z};
    case 1: return {{x, z}, -y};
    case 2: return {{y, z}, -x};
    default: return {};
    }
}

// The dot product of a point with this vector equals the depth projectToView gives it, so the two
// switches must change together.
std::array<double, 3> viewDirection(int axis)
{
    switch (axis) {
    case 0: return {0.0, 0.0, 1.0};
    case 1: return {0.0, -1.0, 0.0};
    case 2: return {-1.0, 0.0, 0.0};
    default: return {0.0, 0.0, 0.0};
    }
}

namespace {

// The smallest and largest x where the row's centre line crosses the triangle's edges; false when
// it crosses none.
bool rowSpan(const ViewPoint* corners, double y, double& low, double& high)
{
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        const geom::Vec2 a = corners[i].p;
        const geom::Vec2 b = corners[(i + 1) % 3].p;
        // An end exactly on the row counts as not above it. Level edges are thus skipped, which
        // also keeps the division below away from zero.
        if ((a.y > y) == (b.y > y)) continue;
        const double x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
        low = any ? std::min(low, x) : x;
        high = any ? std::max(high, x) : x;
        any = true;
    }
    return any;
}

}  // namespace

void DepthGrid::rasterize(const ViewPoint& a, const ViewPoint& b, const ViewPoint& c)
{
    const double dx1 = b.p.x - a.p.x, dy1 = b.p.y - a.p.y;
    const double dx2 = c.p.x - a.p.x, dy2 = c.p.y - a.p.y;
    const double d = dy2 * dx1 - dy1 * dx2;
    // d is twice the signed area in the view; a triangle seen edge-on covers no cells and has no
    // depth plane. Either winding works, as the sign cancels in gx and gy.
    if (std::abs(d) < 1e-9) return;
    // The depth plane over the view: depth = a.depth + (x − a.x)·gx + (y − a.y)·gy.
    const double dz1 = b.depth - a.depth, dz2 = c.depth - a.depth;
    const double gx = (dz1 * dy2 - dz2 * dy1) / d;
    const double gy = (dz2 * dx1 - dz1 * dx2) / d;
    const ViewPoint corners[3] = {a, b, c};
    const double minY = std::min({a.p.y, b.p.y, c.p.y});
    const double maxY = std::max({a.p.y, b.p.y, c.p.y});
    // Only rows whose centre lies within the triangle's height are visited: with cell = 1 and
    // heights 1.2 to 3.4 above the origin, rows 1 and 2, centred at 1.5 and 2.5. Columns are
    // chosen the same way.
    const int firstRow = std::max(0, static_cast<int>(std::ceil((minY - originY) / cell - 0.5)));
    const int lastRow = std::min(rows - 1, static_cast<int>(std::floor((maxY - originY) / cell - 0.5)));
    for (int r = firstRow; r <= lastRow; ++r) {
        const double y = (r + 0.5) * cell + originY;
        double low = 0.0, high = 0.0;
        if (!rowSpan(corners, y, low, high)) continue;
        const int first = std::max(0, static_cast<int>(std::ceil((low - originX) / cell - 0.5)));
        const int last = std::min(columns - 1, static_cast<int>(std::floor((high - originX) / cell - 0.5)));
        float* line = depth.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(columns);
        const double rowDepth = a.depth + (y - a.p.y) * gy;
        for (int k = first; k <= last; ++k) {
            const double x = (k + 0.5) * cell + originX;
            const auto z = static_cast<float>(rowDepth + (x - a.p.x) * gx);
            // Keeping the maximum makes the result independent of the order in which triangles
            // arrive.
            line[k] = std::max(line[k], z);
        }
    }
}

float DepthGrid::at(geom::Vec2 p) const
{
    const double column = std::trunc((p.x - originX) / cell);
    const double row = std::trunc((p.y - originY) / cell);
    // The range is checked on doubles, before the casts, because converting an out-of-range value
    // to an integer is undefined; the negated form also sends NaN to minus infinity.
    if (!(column >= 0.0 && column < columns && row >= 0.0 && row < rows))
        return -std::numeric_limits<float>::infinity();
    return depth[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
}

bool DepthGrid::isSeam(const ViewPoint& a, const ViewPoint& b, double length, double tolerance) const
{
    const geom::Vec2 along = b.p - a.p;
    // The samples lie 2.5 cells to each side of the edge if length is its length in the view; it
    // must not be zero.
    const geom::Vec2 offset = geom::Vec2{-along.y, along.x} * (2.5 * cell / length);
    for (const double f : {0.25, 0.5, 0.75}) {
        const geom::Vec2 p = a.p + along * f;
        const double z = a.depth + f * (b.depth - a.depth);
        const double d1 = at(p + offset);
        const double d2 = at(p - offset);
        // On a surface running straight through the edge, the two side depths average to the
        // edge's own. For z = 10, sides of 9 and 11 pass, while 9 and 4 differ by 7 and fail at
        // tolerance 1. One failing sample, or one without a surface, settles it.
        if (!std::isfinite(d1) || !std::isfinite(d2) || std::abs(d1 + d2 - 2.0 * z) >= 2.0 * tolerance) return false;
    }
    return true;
}

}  // namespace qor::scene::detail
