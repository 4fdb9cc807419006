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

// Opening radii this close (mm) to where an L-shaped piece starts losing area are left to the
// polygon library: its integer rounding decides them.
constexpr double kUnsureRadius = 0.005;

// The width at which an opening starts taking area from an L-shaped piece (six axis-parallel edges),
// and the least area it takes beyond it. An opening by the mitred (square) offset keeps every square
// that fits inside, and every square inside an L lies inside one of its two arms: nothing is lost
// while the square fits the thinner arm, and that arm's own part is lost once it does not.
struct LOpening {
    double width = -1.0;  ///< the thinner arm's thickness; negative when the piece is no such L
    double lost = 0.0;    ///< area lost by wider openings, mm²
};

// The L's arms from its box and its one reflex vertex; the notch takes the box corner no vertex holds.
LOpening lOpeningOf(const Polygon& outer)
{
    if (outer.size() != 6) return {};
    const Box b = bounds(outer);
    int reflex = -1;
    const double turn = signedArea(outer) > 0 ? 1.0 : -1.0;
    for (std::size_t k = 0; k < 6; ++k) {
        const Vec2 p = outer[(k + 5) % 6];
        const Vec2 q = outer[k];
        const Vec2 r = outer[(k + 1) % 6];
        if (!(p.x == q.x || p.y == q.y) || !(q.x == r.x || q.y == r.y)) return {};
        if (turn * cross(q - p, r - q) < 0) {
            if (reflex >= 0) return {};
            reflex = static_cast<int>(k);
        }
    }
    if (reflex < 0) return {};
    const Vec2 r = outer[static_cast<std::size_t>(reflex)];
    const auto holds = [&](Vec2 c) { return std::any_of(outer.begin(), outer.end(), [&](Vec2 v) { return v == c; }); };
    const Vec2 notch = !holds({b.maxX, b.maxY}) ? Vec2{b.maxX, b.maxY}
                       : !holds({b.minX, b.maxY}) ? Vec2{b.minX, b.maxY}
                       : !holds({b.maxX, b.minY}) ? Vec2{b.maxX, b.minY}
                                                  : Vec2{b.minX, b.minY};
    const double across = notch.y == b.maxY ? r.y - b.minY : b.maxY - r.y;  // the arm along x
    const double upright = notch.x == b.maxX ? r.x - b.minX : b.maxX - r.x;  // the arm along y
    LOpening l;
    l.width = std::min(across, upright);
    if (across <= upright) l.lost += std::abs(notch.x - r.x) * across;
    if (upright <= across) l.lost += std::abs(notch.y - r.y) * upright;
    return l;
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
    const LOpening l = shape.holes.empty() ? lOpeningOf(shape.outer) : LOpening{};
    const bool knownL = l.width > 0 && l.lost > tolerance + 1;
    const auto losesArea = [&](double radius) {
        if (knownL && 2 * radius < l.width - 2 * kUnsureRadius) return false;  // L piece: the square fits
        if (knownL && 2 * radius > l.width + 2 * kUnsureRadius) return true;   // L piece: the arm is lost
        return a - openedArea(paths, radius, sharp) > tolerance;
    };
    if (limit <= d && !losesArea(f)) return d;
    double lo = 0.0;
    double hi = f;
    for (int halvings = 0; hi - lo > 0.05 && halvings < 20; ++halvings) {
        const double mid = (lo + hi) / 2;
        (losesArea(mid) ? hi : lo) = mid;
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
