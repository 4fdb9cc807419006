#pragma once
// The area of the polygon library's mitred opening of a piece, without its offsets. Moving a
// counter-clockwise contour's edges in by r, each edge sweeps a quadrilateral (its strip, widened to
// the mitre at a reflex end), and the sweeps only lower the winding number the library keeps
// positive: what the library's shrink leaves is the piece less every sweep. Its boundary is what
// survives of the sweeps' inner sides, so the area, length and corners of the shrunk piece, and with
// them regrownAreaBound's bound, follow from cutting those sides at each other; where the shrunk
// piece grows back without folding, so does the area it grows back to.

#include <limits>
#include <memory>

#include "geom/geometry.h"

namespace qor::geom {

/// The openings of one contour at any number of radii; what does not depend on the radius is worked
/// out once.
class SweptOpening {
public:
    explicit SweptOpening(const Polygon& outer);
    ~SweptOpening();
    SweptOpening(const SweptOpening&) = delete;
    SweptOpening& operator=(const SweptOpening&) = delete;

    /// Where the area (mm²) of the library's mitred opening of the contour by the radius (mm) lies:
    /// hi holds with or without the clip back to the contour, lo without it.
    struct Range {
        double lo = 0.0;
        double hi = std::numeric_limits<double>::infinity();
    };
    /// The range of the opening: exact to the library's rounding where the shrunk piece grows back
    /// without folding; only an upper bound where it folds; nothing where the shrunk piece comes near
    /// a change of shape (parts closer than the library's rounding can tell apart) or is empty.
    Range opened(double radius);

    struct Work;

private:
    std::unique_ptr<Work> work_;
};

}  // namespace qor::geom
