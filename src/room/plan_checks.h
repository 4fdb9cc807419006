#pragma once
// Whether the numbers of the floor plan are usable (finite, at most 1e9 mm in magnitude), with one
// message naming the element and, where known, the point or dimension at fault. Each check returns
// the first problem found, or an empty text when everything is usable. The number test itself is
// isValidCoordinate of floor_plan.h.

#include <string>

#include "geom/geometry.h"
#include "model/floor_plan.h"

namespace qor::model {

/// The translated suffix appended to an element's label when one of its numbers is unusable.
std::string badNumberText();
/// Empty when both coordinates are usable, else the label followed by the suffix.
std::string checkPlanPoint(geom::Vec2 point, const std::string& label);
/// "Стена «name»", or "Стена" for a wall without a name, translated.
std::string planWallTitle(const Wall& wall);
/// The first unusable point, bulge, thickness or height of the wall, or empty.
std::string checkPlanWall(const Wall& wall);
/// The first unusable point of the column outline, or empty.
std::string checkPlanColumn(const Column& column);
/// Whether the position and sizes of the plan opening are usable; empty or one text.
std::string checkPlanOpening(const PlanOpening& opening);
/// The storey settings, then every wall, column and opening in order; the first text, or empty.
std::string checkPlan(const FloorPlan& plan);

}  // namespace qor::model
