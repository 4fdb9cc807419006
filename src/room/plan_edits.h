#pragma once
// Geometric edits of plan walls: moving a segment or a point, setting a segment length, splitting a
// wall, and the height normalisation after an edit. The edits are members of FloorPlan and Project
// (floor_plan.h, project.h); this header holds what they share with the arc and join edits.

#include "model/floor_plan.h"

namespace qor::model {

/// Brings the wall's bulges to one entry per segment: missing entries 0, surplus dropped.
void fitBulgesToSegments(Wall& wall);

}  // namespace qor::model
