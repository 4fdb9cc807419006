/*
 * Converts shapes to integer paths, hands them to the clipping bridge and returns normalised
 * shapes. Coordinates beyond the library's range give an empty result, which callers cannot tell
 * from no area.
 */
#include "geom/boolean.h"

#include <cmath>

#include "geom/clipper_bridge.h"
#include "geom/polygon.h"

namespace qor::geom {

std::vector<Shape> intersect(const std::vector<Shape>& a, const std::vector<Shape>& b)
{
    return booleanOp(ClipType::Intersection, toPaths(a), toPaths(b));
}

std::vector<Shape> subtract(const std::vector<Shape>& a, const std::vector<Shape>& b)
{
    return booleanOp(ClipType::Difference, toPaths(a), toPaths(b));
}

std::vector<Shape> unite(const std::vector<Shape>& a, const std::vector<Shape>& b)
{
    ClipperLib::Paths paths = toPaths(a);
    for (const Shape& s : b) appendShapePaths(paths, s);
    // Both operands go in as subjects: under the non-zero rule, an outline of one fills a hole of
    // the other where they overlap.
    return booleanOp(ClipType::Union, paths, {});
}

Shape booleanInput(const Shape& shape)
{
    ClipperLib::Paths paths;
    appendShapePaths(paths, shape);
    Shape input;
    if (paths.empty()) return input;
    // The outline is appended first, so every later path is a hole.
    input.outer = fromPath(paths.front());
    input.holes.reserve(paths.size() - 1);
    for (std::size_t k = 1; k < paths.size(); ++k) input.holes.push_back(fromPath(paths[k]));
    return input;
}

std::vector<Shape> clipTo(const Shape& shape, const Polygon& polygon)
{
    // Boxes that do not overlap by a positive amount cannot give area, before or after rounding.
    const Box sb = bounds(shape.outer);
    const Box pb = bounds(polygon);
    if (!(pb.minX < sb.maxX && pb.maxX > sb.minX && pb.minY < sb.maxY && pb.maxY > sb.minY)) return {};
    ClipperLib::Paths subjects;
    subjects.reserve(1 + shape.holes.size());
    appendShapePaths(subjects, shape);
    ClipperLib::Paths clips(1);
    clips[0] = toPath(signedArea(polygon) < 0.0 ? ccw(polygon) : polygon);
    return booleanOp(ClipType::Intersection, subjects, clips);
}

double overlapArea(const Shape& shape, const Polygon& polygon) { return area(clipTo(shape, polygon)); }

std::vector<Shape> offset(const std::vector<Shape>& shapes, double distance)
{
    ClipperLib::Paths paths = toPaths(shapes);
    // Millimetres to grid units, matching the bridge's scale: 0.00004 mm gives 0.4, under half a
    // unit, and moves nothing.
    const double delta = distance * 10000.0;
    if (std::abs(delta) >= 0.5) paths = inflatePaths(paths, delta);  // else left as they are
    // Runs even without an offset, so a zero distance still merges overlapping shapes.
    return booleanOp(ClipType::Union, paths, {});
}

}  // namespace qor::geom
