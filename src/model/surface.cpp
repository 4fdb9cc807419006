#include "model/surface.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "geom/boolean.h"
#include "geom/polygon.h"

namespace qor::model {

using geom::Vec2;

std::vector<geom::Polygon> clipHoles(const geom::Polygon& outline, const std::vector<geom::Polygon>& cutouts)
{
    std::vector<geom::Shape> cuts;
    for (const geom::Polygon& c : cutouts)
        if (c.size() >= 3) cuts.push_back({geom::ccw(c), {}});
    if (cuts.empty()) return {};

    // Overlapping cut-outs become one hole, and cut-outs are trimmed where they leave the face.
    const std::vector<geom::Shape> pieces = geom::intersect(geom::unite(cuts, {}), {{outline, {}}});
    std::vector<geom::Polygon> holes;
    for (const geom::Shape& piece : pieces)
        // An island of face enclosed by cut-outs is cut out with them: only the outer contour stays.
        if (geom::absArea(piece.outer) > 0.001) holes.push_back(piece.outer);
    return holes;
}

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

geom::Vec3 pointOnFace(Vec2 point, double z) { return {point.x, point.y, z}; }

geom::Vec3 framePoint(const SurfaceFrame& frame, double a, double b)
{
    return frame.origin + a * frame.axisU + b * frame.axisV;
}

std::string mmText(double mm)
{
    // Adding 0.0 turns a negative zero into zero, so that −0.4 prints "0" and not "-0".
    const double whole = std::round(mm) + 0.0;
    char buf[400];  // room for the longest fixed-point double
    const auto end = std::to_chars(buf, buf + sizeof buf, whole, std::chars_format::fixed, 0).ptr;
    return std::string(buf, end);
}

}  // namespace qor::model
