#pragma once
// Arc walls: bending a plan wall segment into a circular arc by its sagitta (FloorPlan::setSegmentArc)
// and keeping the plan openings of a wall at their places when its shape changes. The radius to
// sagitta conversion is arcRadiusToSag of plan_walls.h.

#include <vector>

#include "geom/geometry.h"
#include "model/floor_plan.h"

namespace qor::model {

/// A plan opening and its centre on the wall axis, taken before the wall's shape changes; valid
/// while the plan's opening list is not resized.
struct OpeningAnchor {
    PlanOpening* opening = nullptr;
    geom::Vec2 centre;
};

/// Puts every anchored opening on this wall, on the segment nearest its centre, at the centre's
/// projection; the first of equally near segments wins.
void reattachOpenings(const std::vector<OpeningAnchor>& anchors, const Wall& wall);

}  // namespace qor::model
