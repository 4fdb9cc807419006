#pragma once
// Joining a drawn wall with walls of the same build that end freely where it starts or ends
// (FloorPlan::joinWallAtFreeEnds), removing nearly straight kinks, and reversing a wall together
// with its openings.

#include "model/floor_plan.h"

namespace qor::model {

/// Reverses the wall and keeps each of its plan openings (those naming the wall's id) where and as it
/// was: segment and position counted from the other end, swing side, hinge end and thresholds flipped.
void reverseWallWithOpenings(FloorPlan& plan, Wall& wall);

}  // namespace qor::model
