#pragma once
// Geometric edits of plan walls: moving a segment or a point, setting a segment length, splitting a
// wall, and the height normalisation after an edit; and how the plan openings keep their places
// when an edit moves their walls. The edits are members of FloorPlan and Project
// (floor_plan.h, project.h); this header holds what they share with the arc and join edits.

#include "model/floor_plan.h"

namespace qor::model {

/// Brings the wall's bulges to one entry per segment: missing entries 0, surplus dropped.
void fitBulgesToSegments(Wall& wall);

/// Keeps every plan opening at its distance from the end of its wall segment that an edit from
/// `before` to `after` left in place, whichever way the wall was drawn; an opening the edit placed
/// itself, or whose wall's axis it left alone, stays as it is.
void keepOpeningPlaces(const FloorPlan& before, FloorPlan& after);

}  // namespace qor::model
