// The plan wall segment that takes a door or window, and its call.
#include "desktop/interact/opening_placement.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "model/rounding.h"
#include "room/plan_walls.h"

namespace qor::desktop {

PlanWallPick pickPlanWallForOpening(const model::WallList& walls, geom::Vec2 point, double width,
                                    double largestDistance)
{
    PlanWallPick pick;
    // The limit doubles as the best distance so far and shrinks with each hit; with no hit it
    // stays at the limit, so only found tells success.
    pick.distance = largestDistance;
    for (const model::Wall& wall : walls)
        for (int i = 0, n = model::segmentCount(wall); i < n; ++i) {
            const model::WallSegment seg = model::wallSegment(wall, i);
            const double length = seg.length();
            // The spare millimetre also keeps the lower clamp bound below the upper one, which
            // std::clamp relies on.
            if (seg.arc || length < width + 1.0) continue;
            const double projection = seg.project(point);
            const double d = geom::distance(point, seg.pointAt(projection));
            if (d > pick.distance) continue;
            pick.found = true;
            pick.wallId = wall.id;
            pick.segment = i;
            pick.segmentLength = length;
            // Clamping comes after rounding, so near an end the middle may leave the 10 mm step:
            // on a 1000 mm segment an 825 mm opening projected at 203 rounds to 200, then moves to
            // 412.5. The distance still refers to the projection, not to this middle.
            pick.along = std::clamp(model::roundToStep(projection, 10.0), width / 2, length - width / 2);
            pick.distance = d;
            pick.point = seg.pointAt(pick.along);
            pick.tangent = seg.tangentAt(pick.along);
        }
    return pick;
}

// The found flag is not checked here; an empty pick would give a call with an empty wall id.
cmd::api::Call wallAddOpeningCall(const PlanWallPick& pick, const std::string& kind, double width, double height,
                                  double sill)
{
    nlohmann::json params{{"wall", pick.wallId}, {"segment", pick.segment}, {"along", std::round(pick.along)},
                          {"kind", kind},        {"w", width},              {"h", height}};
    if (sill > 0) params["y"] = sill;
    return {"wall.addOpening", params};
}

}  // namespace qor::desktop
