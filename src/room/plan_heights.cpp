#include <cmath>
#include <cstddef>
#include <utility>

#include "model/project.h"
#include "room/plan_edits.h"

namespace qor::model {

void FloorPlan::normalizeWallHeights()
{
    // The storey grows to the tallest wall.
    double tallest = height;
    for (const Wall& wall : std::as_const(walls)) {
        if (wall.height > tallest + 0.5) tallest = wall.height;
    }

    // Full-height walls store 0, so that they follow the storey height. They are judged against the
    // storey before it grows: a wall that reached the ceiling must not turn into a low wall (and stop
    // bounding its rooms) because another wall raised the storey. Only those walls are taken for
    // change, so the others keep the records they share with copies of the plan.
    editEach(
        walls, [this](const Wall& wall) { return wall.height > 0 && wall.isFullHeight(*this); },
        [](Wall& wall) { wall.height = 0; });
    height = tallest;
}

void Project::applyPlanHeight(double previousHeight)
{
    if (std::fabs(floorPlan.height - previousHeight) < 0.5) return;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const Room& room = std::as_const(rooms)[i];
        if (!room.wallSources.empty() && std::fabs(room.height - previousHeight) <= 0.5)
            rooms.edit(i).height = floorPlan.height;
    }
}

}  // namespace qor::model
