#pragma once
// The polygon library's mitred opening of a piece with one reflex corner (a tile less an opening's
// corner), from the two convex pieces the lines of the corner's edges cut it into. Moved in, the
// piece's edges leave what the two halves' moved edges leave, one or the other. Grown back, a half
// whose inset is empty gives back nothing, and once the halves' insets have come apart, each half
// that keeps its shape gives back itself with any corners its inset cut off filled.

#include <array>
#include <optional>

#include "geom/geometry.h"

namespace qor::geom {

/// The openings of one counter-clockwise-or-not contour with exactly one reflex corner.
class SplitOpening {
public:
    explicit SplitOpening(const Polygon& outer);

    /// Whether the piece splits so: one reflex corner, two convex halves that cover it.
    bool usable() const { return usable_; }

    /// Whether the library's opening by the radius (mm), not clipped back, loses more than the
    /// tolerance (mm²); none where a half's inset changes shape otherwise, or where the answer lies
    /// within the library's rounding of the tolerance.
    std::optional<bool> losesMore(double radius, double tolerance) const;

private:
    bool usable_ = false;
    double area_ = 0.0;
    std::array<Polygon, 2> halves_;
    std::array<double, 2> inradius_{};
    double sharedInradius_ = 0.0;  ///< of the part the halves share: their insets part beyond it
};

}  // namespace qor::geom
