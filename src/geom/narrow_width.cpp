// The narrow-width search: the width of the narrowest part of a cut piece.
#include <algorithm>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"

namespace qor::geom {

namespace {

// Convex piece: the largest inset distance that leaves area, bisected; twice it is the width.
double convexWidth(const Polygon& outer, double f, double limit, double d)
{
    const Polygon s = ccw(outer);
    Polygon scratchA;
    Polygon scratchB;
    scratchA.reserve(s.size() * 2);
    scratchB.reserve(s.size() * 2);
    if (limit <= d && insetNonEmpty(s, f, scratchA, scratchB)) return d;
    double lo = 0.0;
    double hi = f;
    for (int halvings = 0; hi - lo > 0.02 && halvings < 24; ++halvings) {
        const double mid = (lo + hi) / 2;
        (insetNonEmpty(s, mid, scratchA, scratchB) ? lo : hi) = mid;
    }
    return lo + hi;
}

// Any other piece: the largest opening radius that loses no more than the tolerance of its area.
double generalWidth(const Shape& shape, double f, double limit, double d)
{
    ClipperLib::Paths paths;
    paths.reserve(1 + shape.holes.size());
    appendShapePaths(paths, shape);
    const bool sharp = hasSharpAngle(shape);
    const double a = area(shape);
    const double tolerance = a * 1e-5 + 2;
    if (limit <= d && a - openedArea(paths, f, sharp) <= tolerance) return d;
    double lo = 0.0;
    double hi = f;
    for (int halvings = 0; hi - lo > 0.05 && halvings < 20; ++halvings) {
        const double mid = (lo + hi) / 2;
        (a - openedArea(paths, mid, sharp) > tolerance ? hi : lo) = mid;
    }
    return lo + hi;
}

}  // namespace

double narrowWidth(const Shape& shape, double limit)
{
    const Box b = bounds(shape.outer);
    const double d = std::min(b.maxX - b.minX, b.maxY - b.minY);
    const bool noHoles = shape.holes.empty();
    if (noHoles && isBoxLike(shape.outer, 1e-6)) return d;
    const double f = std::min(d, limit) / 2;
    if (f <= 0) return 0.0;
    if (noHoles && isConvex(shape.outer)) return convexWidth(shape.outer, f, limit, d);
    return generalWidth(shape, f, limit, d);
}

}  // namespace qor::geom
