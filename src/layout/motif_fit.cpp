// The size limits of a pattern: sizes at which its motif tiles, after the joint, cross themselves
// or overlap their neighbours cannot be laid, and the message names the width that would fit.
#include <cmath>
#include <numbers>
#include <optional>

#include "base/length_format.h"
#include "base/translation.h"
#include "geom/polygon.h"
#include "layout/lay_pattern.h"

namespace qor::layout {
namespace {

// Edges shorter than this (mm) count as a point: rounding leaves such edges where two corners of
// a tile meet exactly, and their direction means nothing.
constexpr double kTinyEdge = 1e-6;

// How far the search for a fitting width goes: a factor of 2 per step.
constexpr int kWidthSearchSteps = 20;

bool dependsOnSizes(const MotifTile& tile)
{
    for (const ExprPoint& p : tile.polygon)
        if (p.x.l != 0.0 || p.x.w != 0.0 || p.y.l != 0.0 || p.y.w != 0.0) return true;
    return false;
}

// Whether the polygon is convex and goes round its inside exactly once, in either orientation. A
// polygon with edges turned inside out can still turn one way at every corner, but its turns then
// add up to three or more full turns.
bool isSimpleConvex(const geom::Polygon& poly)
{
    geom::Polygon corners;
    corners.reserve(poly.size());
    const auto far = [](geom::Vec2 a, geom::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y) > kTinyEdge; };
    for (const geom::Vec2& v : poly)
        if (corners.empty() || far(v, corners.back())) corners.push_back(v);
    while (corners.size() > 1 && !far(corners.front(), corners.back())) corners.pop_back();
    const std::size_t n = corners.size();
    if (n < 3) return false;

    bool left = false;
    bool right = false;
    double turning = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const geom::Vec2 e1 = corners[k] - corners[k == 0 ? n - 1 : k - 1];
        const geom::Vec2 e2 = corners[k + 1 == n ? 0 : k + 1] - corners[k];
        const double turn = std::atan2(geom::cross(e1, e2), geom::dot(e1, e2));
        if (turn > 1e-12) left = true;
        if (turn < -1e-12) right = true;
        turning += turn;
    }
    return left != right && std::abs(std::abs(turning) - 2 * std::numbers::pi) < 1e-6;
}

// The sides of a module outline that is an axis-parallel rectangle; none for any other outline.
// Most tiles are such rectangles, and this answers for them without building polygons.
std::optional<geom::Vec2> rectangleSides(const std::vector<ExprPoint>& outline, double moduleL, double moduleW)
{
    if (outline.size() != 4) return std::nullopt;
    geom::Vec2 v[4];
    for (int k = 0; k < 4; ++k) v[k] = evalPoint(outline[static_cast<std::size_t>(k)], moduleL, moduleW);
    const bool firstHorizontal = v[0].y == v[1].y;
    for (int k = 0; k < 4; ++k) {
        const geom::Vec2 a = v[k];
        const geom::Vec2 b = v[(k + 1) % 4];
        const bool horizontal = (k % 2 == 0) == firstHorizontal;
        if (horizontal ? a.y != b.y : a.x != b.x) return std::nullopt;
    }
    const geom::Vec2 horizontal = firstHorizontal ? v[1] - v[0] : v[2] - v[1];
    const geom::Vec2 vertical = firstHorizontal ? v[2] - v[1] : v[1] - v[0];
    return geom::Vec2{std::abs(horizontal.x), std::abs(vertical.y)};
}

// Whether every tile whose outline depends on the sizes is a simple convex polygon at these module
// sizes, and still one after laying shrinks it by half the joint. Tiles of constant outline (custom
// patterns, mosaic sheet pictures) keep the shape their pattern was made with.
bool motifFits(const Pattern& pattern, double moduleL, double moduleW, double joint)
{
    for (const MotifTile& tile : pattern.motif) {
        if (!dependsOnSizes(tile)) continue;
        if (const auto sides = rectangleSides(tile.polygon, moduleL, moduleW)) {
            // Shrunk by half the joint on every side, a rectangle keeps its shape while both sides
            // are longer than the joint.
            if (!(sides->x - joint > kTinyEdge && sides->y - joint > kTinyEdge)) return false;
            continue;
        }
        const geom::Polygon module = evalPolygon(tile.polygon, moduleL, moduleW);
        if (!isSimpleConvex(module) || !isSimpleConvex(geom::offsetPolygon(module, joint / 2))) return false;
    }
    return true;
}

// The width nearest to the given one, below it or above it, at which the motif fits for the same
// length and joint; none when no width within a factor of 2^20 fits. The fitting widths are taken
// to form one range, as they do for every built-in pattern.
std::optional<double> fittingWidth(const Pattern& pattern, const LayoutParams& params, bool below)
{
    const auto fits = [&](double tileW) {
        return motifFits(pattern, params.tileL + params.joint, tileW + params.joint, params.joint);
    };
    double failing = params.tileW;
    double fitting = failing;
    bool found = false;
    for (int step = 0; step < kWidthSearchSteps && !found; ++step) {
        fitting = below ? failing / 2 : failing * 2;
        found = fits(fitting);
        if (!found) failing = fitting;
    }
    if (!found) return std::nullopt;
    for (int step = 0; step < 60; ++step) {
        const double middle = (fitting + failing) / 2;
        (fits(middle) ? fitting : failing) = middle;
    }
    return fitting;
}

// A length in a message: whole millimetres when whole, else tenths.
std::string mmText(double mm)
{
    return std::round(mm) == mm ? model::formatMm(mm) : model::formatTenths(mm);
}

std::string sizeLimitMessage(const Pattern& pattern, const LayoutParams& params)
{
    // Square patterns take the width from the length, so only a width limit of another pattern helps.
    if (!pattern.squareOnly) {
        if (const auto largest = fittingWidth(pattern, params, true); largest && *largest >= 0.1)
            return trArgs("Схема «%1» при длине плитки %2 мм и шве %3 мм допускает ширину плитки не больше %4 мм",
                          pattern.name, mmText(params.tileL), mmText(params.joint),
                          model::formatTenths(std::floor(*largest * 10) / 10));
        if (const auto smallest = fittingWidth(pattern, params, false))
            return trArgs("Схема «%1» при длине плитки %2 мм и шве %3 мм требует ширину плитки не меньше %4 мм",
                          pattern.name, mmText(params.tileL), mmText(params.joint),
                          model::formatTenths(std::ceil(*smallest * 10) / 10));
    }
    return trArgs("Схема «%1» не складывается при таких размерах плитки и шва: плитки мотива налезают друг на друга",
                  pattern.name);
}

}  // namespace

bool checkMotifSizes(const Pattern& pattern, const LayoutParams& params, const Lattice& lattice, std::string& error)
{
    if (motifFits(pattern, lattice.moduleL, lattice.moduleW, params.joint)) return true;
    error = sizeLimitMessage(pattern, params);
    return false;
}

}  // namespace qor::layout
