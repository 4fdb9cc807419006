// The narrow-width search: the width of the narrowest part of a cut piece.
#include <algorithm>
#include <cmath>

#include "geom/boolean.h"
#include "geom/clipper_bridge.h"
#include "geom/polygon.h"

namespace qor::geom {

namespace {

// Inset distances this close (mm) to the inradius are left to the clip: its area threshold decides them.
constexpr double kUnsureInset = 0.01;

// Convex piece: the largest inset distance that leaves area, bisected; twice it is the width.
double convexWidth(const Polygon& outer, double f, double limit, double d)
{
    const Polygon s = ccw(outer);
    Polygon scratchA;
    Polygon scratchB;
    const double inradius = convexInradius(s);
    // An inset clear of the inradius leaves area exactly when it is the shallower; near it, clip.
    const auto leavesArea = [&](double distance) {
        if (inradius > 0 && std::abs(distance - inradius) > kUnsureInset) return distance < inradius;
        return insetNonEmpty(s, distance, scratchA, scratchB);
    };
    if (limit <= d && leavesArea(f)) return d;
    double lo = 0.0;
    double hi = f;
    for (int halvings = 0; hi - lo > 0.02 && halvings < 24; ++halvings) {
        const double mid = (lo + hi) / 2;
        (leavesArea(mid) ? lo : hi) = mid;
    }
    return lo + hi;
}

// Opening radii this close (mm) to where a box-less-box piece starts losing area are left to the
// polygon library: its integer rounding decides them.
constexpr double kUnsureRadius = 0.005;

// A piece without holes or spikes whose edges, moved in by the radius, keep its shape (each its
// direction and a length, no two apart from neighbours meeting) is grown back by the same radius to
// itself, to the grid's rounding: that opening loses nothing. Lengths and gaps under this (mm) are left to the polygon library.
constexpr double kShapeMargin = 0.01;

// The width at which an opening starts taking area from a piece that is a rectangle less one
// rectangle (an L, a U or a frame around a hole), and the least area it takes beyond it. An opening
// by the mitred (square) offset keeps every square that fits inside, and every axis square inside
// such a piece lies in one of its bands (the strips beside, below and above the missing box):
// nothing is lost while the square fits the thinnest band, and that band's own part is lost once it
// does not.
struct BandOpening {
    double width = -1.0;  ///< the thinnest band's thickness; negative when the piece is no such shape
    double lost = 0.0;    ///< area lost by wider openings, mm²
};

bool axisEdges(const Polygon& poly)
{
    for (std::size_t k = 0, j = poly.size() - 1; k < poly.size(); j = k++)
        if (poly[j].x != poly[k].x && poly[j].y != poly[k].y) return false;
    return true;
}

// The piece as its box r less the box h: a frame (one box hole strictly inside a box outline), or an
// outline of 6 or 8 axis edges whose vertices off r's corners span h and whose area is r's less h's.
bool boxLessBox(const Shape& shape, Box& r, Box& h)
{
    r = bounds(shape.outer);
    h = Box{};
    if (!axisEdges(shape.outer)) return false;
    if (!shape.holes.empty()) {
        if (shape.holes.size() != 1 || shape.outer.size() != 4 || shape.holes[0].size() != 4 ||
            !axisEdges(shape.holes[0]))
            return false;
        h = bounds(shape.holes[0]);
        return h.minX > r.minX && h.maxX < r.maxX && h.minY > r.minY && h.maxY < r.maxY;
    }
    if (shape.outer.size() != 6 && shape.outer.size() != 8) return false;
    for (const Vec2 v : shape.outer)
        if ((v.x != r.minX && v.x != r.maxX) || (v.y != r.minY && v.y != r.maxY)) h.expand(v);
    if (!(h.maxX > h.minX && h.maxY > h.minY)) return false;
    const double boxArea = (r.maxX - r.minX) * (r.maxY - r.minY);
    const double expected = boxArea - (h.maxX - h.minX) * (h.maxY - h.minY);
    return std::abs(absArea(shape.outer) - expected) <= 1e-9 * boxArea;
}

BandOpening bandOpeningOf(const Shape& shape)
{
    Box r;
    Box h;
    if (!boxLessBox(shape, r, h)) return {};
    const double w = r.maxX - r.minX;
    const double t = r.maxY - r.minY;
    // Each band: its thickness across, its length along, and its own part's length (beside h).
    const struct {
        double across, along, own;
    } bands[] = {{h.minX - r.minX, t, h.maxY - h.minY},
                 {r.maxX - h.maxX, t, h.maxY - h.minY},
                 {h.minY - r.minY, w, h.maxX - h.minX},
                 {r.maxY - h.maxY, w, h.maxX - h.minX}};
    BandOpening opening;
    for (const auto& band : bands) {
        if (!(band.across > 0)) continue;
        const double thickness = std::min(band.across, band.along);
        const double own = band.across * band.own;
        if (opening.width < 0 || thickness < opening.width) {
            opening.width = thickness;
            opening.lost = own;
        } else if (thickness == opening.width) {
            opening.lost = std::min(opening.lost, own);
        }
    }
    return opening;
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
    const BandOpening bands = bandOpeningOf(shape);
    const bool known = bands.width > 0 && bands.lost > tolerance + 1;
    const bool plain = shape.holes.empty() && !sharp;
    const auto losesArea = [&](double radius) {
        if (known && 2 * radius < bands.width - 2 * kUnsureRadius) return false;  // the square fits every band
        if (known && 2 * radius > bands.width + 2 * kUnsureRadius) return true;   // the thinnest band is lost
        if (plain && openingKeepsAll(shape.outer, radius, kShapeMargin)) return false;  // opened back whole
        return openingLosesMore(paths, a, radius, sharp, tolerance);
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
