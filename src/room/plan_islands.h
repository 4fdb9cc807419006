#pragma once
// The order of a room's holes and the numbers of its islands. A room's holes are ordered by the room
// alone (each hole's lowest, then leftmost point), so that an edit elsewhere in the plan, which may
// make the polygon operations return them in another order, leaves the room's solids, their
// "plan:island:" numbers and what is stored under those numbers as they were. Rooms stored while
// the holes followed the whole plan are renumbered to that order, their finishes and joints with them.

#include <vector>

#include "geom/geometry.h"

namespace qor::model {

struct Project;
struct Room;
struct FloorPlan;

/// Whether hole a comes before hole b: the one whose lowest (then leftmost) point lies lower, then
/// further left; at the same point the larger, then the first that differs walking on from there.
/// Exact comparisons: the polygon operations put every point on their fixed grid.
bool holeComesFirst(const geom::Polygon& a, const geom::Polygon& b);
/// Sorts the holes into that order; holes that compare equal keep their order.
void orderRoomHoles(std::vector<geom::Polygon>& holes);

/// Renumbers the room's island solids ("plan:island:<n>") after the hole order of its plan solids'
/// footprints, with the finishes, trim profiles and solid niches stored under them, and puts the hole
/// solids in that order; the plan says which of the room's plan solids stand in holes. False, the
/// room untouched, when the numbers already follow that order.
bool renumberRoomIslands(Room& room, const FloorPlan& plan);
/// renumberRoomIslands for every room of the project, and the same renaming in the finish variants
/// and the annotations of each room changed; returns how many rooms changed.
int renumberPlanIslands(Project& project);

}  // namespace qor::model
