#pragma once
// Plan doors, windows, vents and hatches seen from the rooms derived from the plan: a room takes a
// plan opening when one of its walls lies on the plan wall at the opening's place, and gets a room
// opening whose position and door settings are seen from inside that room.

#include <optional>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/floor_plan.h"
#include "model/opening.h"
#include "model/room.h"
#include "room/plan_walls.h"

namespace qor::model {

/// The room opening of a plan opening in a room with this counter-clockwise contour, or none.
std::optional<Opening> roomOpeningFromPlan(const FloorPlan& plan, const PlanOpening& opening,
                                           const geom::Polygon& contour,
                                           const std::vector<WallSource>& wallSources);
/// The room opening of a plan opening on an arc segment, placed along the room's run of that arc.
std::optional<Opening> arcRoomOpeningFromPlan(const PlanOpening& opening, const Wall& wall,
                                              const WallSegment& segment, const Room& room);
/// Turns a new plan opening to open into the room beside its wall, the larger of two, as a door on
/// that room's side keeps its defaults: the same door whichever way the wall was drawn.
void openIntoRoom(PlanOpening& opening, const FloorPlan& plan, const SharedList<Room>& rooms);
/// "Окно" for a window, else "Проём", followed by the name in «» when there is one; translated.
std::string planOpeningLabel(const PlanOpening& opening);
/// The message for an opening reaching beyond its room wall (or run), else empty.
std::string openingBeyondWallText(const Room& room, const Opening& opening, const PlanOpening& planOpening);

}  // namespace qor::model
