#pragma once
// Doors and windows set into plan walls: the straight segment near a point that can take an opening
// of a width, and the "wall.addOpening" call that puts it there.

#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "geom/geometry.h"
#include "model/floor_plan.h"

namespace qor::desktop {

/// The plan wall segment found for an opening, with the opening's middle along it.
struct PlanWallPick {
    bool found = false;
    std::string wallId;
    int segment = 0;
    double along = 0.0;  ///< from the segment's start to the opening's middle, mm
    double segmentLength = 0.0;
    double distance = 0.0;  ///< from the searched point to the segment
    geom::Vec2 point;       ///< axis point at `along`
    geom::Vec2 tangent;     ///< unit axis direction at `along`
};

/// The nearest straight segment at least width + 1 mm long within the largest distance (a later one
/// wins a tie), the middle on the 10 mm step and kept so the whole opening stays on the segment.
PlanWallPick pickPlanWallForOpening(const model::WallList& walls, geom::Vec2 point, double width,
                                    double largestDistance);
/// "wall.addOpening" at the pick, the middle to a whole millimetre; the sill only when above 0.
cmd::api::Call wallAddOpeningCall(const PlanWallPick& pick, const std::string& kind, double width, double height,
                                  double sill);

}  // namespace qor::desktop
