#pragma once
// A bound on the polygon library's mitred opening of a piece without its offsets. Moving a
// counter-clockwise contour's edges in by r, each edge sweeps a quadrilateral (its strip, widened to
// the mitre at a reflex end), and the sweeps only lower the winding number the library keeps
// positive: what the library's shrink leaves is the piece less every sweep. Its boundary is what
// survives of the sweeps' inner sides, so the area, length and corners of the shrunk piece, and with
// them regrownAreaBound's bound, follow from cutting those sides at each other.

#include <memory>

#include "geom/geometry.h"

namespace qor::geom {

/// Bounds of one contour's openings at any number of radii; what does not depend on the radius is
/// worked out once.
class SweptOpening {
public:
    explicit SweptOpening(const Polygon& outer);
    ~SweptOpening();
    SweptOpening(const SweptOpening&) = delete;
    SweptOpening& operator=(const SweptOpening&) = delete;

    /// An upper bound (mm²) of the area the library's mitred opening of the contour by the radius
    /// (mm) gives, with or without the clip back to the contour; infinite where the shrunk piece comes
    /// near a change of shape (parts closer than the library's rounding can tell apart) or is empty.
    double bound(double radius);

    struct Work;

private:
    std::unique_ptr<Work> work_;
};

}  // namespace qor::geom
