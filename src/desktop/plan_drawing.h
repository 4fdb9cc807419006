#pragma once
// The plan drawing of a room as far as the plan geometry reads it: the room contour, the outer
// outline of its walls, one strip per wall segment and one per opening, and the bounds.

#include <vector>

#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// One drawn item of the plan: the wall it belongs to and its polygon in plan coordinates.
struct PlanItem {
    int wall = -1;  ///< wall index; -1 for items tied to no wall
    geom::Polygon polygon;
};

/// What the plan shows of one room.
struct PlanDrawing {
    geom::Polygon contour;        ///< the room contour made counter-clockwise
    geom::Polygon outerContour;   ///< outer corners of the walls; empty when they do not match the contour
    std::vector<PlanItem> walls;     ///< one per contour segment; an arc wall's segments carry its first index
    std::vector<PlanItem> openings;  ///< each opening's strip through its wall
    geom::Box bounds;  ///< of the outer contour, else of the contour; empty for no contour
};

/// The plan drawing of a room; a room of fewer than 3 contour points gets only its contour.
PlanDrawing buildPlanDrawing(const model::Room& room, const model::Catalog& catalog);

}  // namespace qor::desktop
