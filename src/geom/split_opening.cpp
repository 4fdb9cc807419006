#include "geom/split_opening.h"

#include <cmath>

#include "geom/polygon.h"

namespace qor::geom {
namespace {

// Lengths and gaps under this (mm) are left to the library, as in the other opening shortcuts.
constexpr double kMargin = 0.01;
// Areas (mm²) within this of the tolerance are left to the library: its rounding of the opening's
// vertices to its grid moves the area by a fraction of this.
constexpr double kAreaMargin = 1.0;

// The index of the one corner of the counter-clockwise polygon that turns right; none where there
// are several, or a corner too near straight to tell.
std::optional<std::size_t> onlyReflexCorner(const Polygon& c)
{
    std::optional<std::size_t> reflex;
    const std::size_t n = c.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vec2 in = c[k] - c[k == 0 ? n - 1 : k - 1];
        const Vec2 out = c[k + 1 == n ? 0 : k + 1] - c[k];
        const double turn = cross(in, out);
        if (std::abs(turn) <= 1e-9 * std::sqrt(dot(in, in) * dot(out, out))) return std::nullopt;
        if (turn > 0) continue;
        if (reflex) return std::nullopt;
        reflex = k;
    }
    return reflex;
}

}  // namespace

SplitOpening::SplitOpening(const Polygon& outer)
{
    const Polygon c = ccw(outer);
    const std::size_t n = c.size();
    if (n < 4) return;
    const std::optional<std::size_t> corner = onlyReflexCorner(c);
    if (!corner) return;
    const std::size_t k = *corner;
    const Vec2 a = c[k];
    // The reflex corner lies on a straight side of each half: dropped there, as the library drops it.
    halves_[0] = withoutCollinear(leftOfLine(c, a, a - c[k == 0 ? n - 1 : k - 1]));
    halves_[1] = withoutCollinear(leftOfLine(c, a, c[k + 1 == n ? 0 : k + 1] - a));
    area_ = absArea(c);
    for (std::size_t h = 0; h < 2; ++h) {
        if (halves_[h].size() < 3 || !isConvex(halves_[h])) return;
        inradius_[h] = convexInradius(halves_[h]);  // counter-clockwise, as the piece
        if (!(inradius_[h] > 0)) return;
    }
    // The halves cover the piece exactly when their areas, less what they share, make up its area.
    const Polygon shared = clipConvex(halves_[0], halves_[1]);
    const double covered = absArea(halves_[0]) + absArea(halves_[1]) - absArea(shared);
    sharedInradius_ = shared.size() < 3 ? 0.0 : convexInradius(shared);
    usable_ = std::abs(covered - area_) <= 1e-6 * area_ + 1e-6 && sharedInradius_ >= 0;
}

std::optional<bool> SplitOpening::losesMore(double radius, double tolerance) const
{
    if (!usable_) return std::nullopt;
    // Each half is kept (grown back to itself, corners filled), gone (its inset empty) or unknown.
    std::array<std::optional<double>, 2> kept;
    std::array<bool, 2> gone{};
    for (std::size_t h = 0; h < 2; ++h) {
        gone[h] = radius > inradius_[h] + kMargin;
        if (!gone[h]) kept[h] = keptOpeningArea(halves_[h], radius, kMargin);
        if (!gone[h] && !kept[h]) return std::nullopt;
    }
    // Both kept: once their insets have come apart (the part they share has none), each grows back
    // on its own, and the opening covers the piece and more. While the insets overlap, the library
    // grows back their union, whose corners are not the halves'.
    if (kept[0] && kept[1]) return radius > sharedInradius_ + kMargin ? std::optional<bool>(false) : std::nullopt;
    const double opened = kept[0] ? *kept[0] : kept[1] ? *kept[1] : 0.0;
    const double loss = area_ - opened;
    if (std::abs(loss - tolerance) <= kAreaMargin) return std::nullopt;
    return loss > tolerance;
}

}  // namespace qor::geom
