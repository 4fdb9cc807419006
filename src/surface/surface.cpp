#include "surface/surface.h"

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
