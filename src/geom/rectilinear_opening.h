#pragma once
// The area an opening by an axis square (erode, then grow back, both mitred) takes from a piece
// whose edges all run along the axes, by cell arithmetic instead of the polygon library's offsets.
// Every square inside such a piece lies in a largest rectangle inside it, and a rectangle at least
// as wide and as tall as the square is the union of the squares inside it; so the opening is the
// union of the largest rectangles whose shorter side is at least the square's side, and the loss
// changes only where the side passes one of those shorter sides.

#include <optional>
#include <vector>

#include "geom/geometry.h"

namespace qor::geom {

/// The loss of an opening of one rectilinear piece as a step function of the square's side.
struct RectilinearOpening {
    struct Step {
        double side = 0.0;  ///< squares no wider than this keep the largest rectangles this short
        double lost = 0.0;  ///< area lost by squares no wider than side, wider than the next step's
    };
    double area = 0.0;        ///< the piece's area, all lost by squares wider than every step
    std::vector<Step> steps;  ///< sides descending; empty when the piece is not handled

    /// Whether the opening by squares of this side loses more than tolerance (mm²); none where the
    /// side or the loss is too close to a step or to the tolerance for the library's rounding.
    std::optional<bool> losesMore(double side, double tolerance) const;
};

/// The step function of the shape's openings; no steps when an edge is slanted or the piece has too
/// many distinct coordinates for cell arithmetic to pay.
RectilinearOpening rectilinearOpening(const Shape& shape);

}  // namespace qor::geom
