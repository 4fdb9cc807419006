#pragma once
// The objects standing at a wall as the wall elevation draws and picks them: each object's rectangle
// seen from inside the room, its caption, and the outline of its model seen from the room, cut at the
// rim of a bath whose front a bath screen covers.

#include <optional>
#include <vector>

#include "desktop/interact/hit_shape.h"

namespace qor::model {
struct Catalog;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// The objects within `maxDistance` of wall i's line, in (u along the wall from its left end seen
/// from inside, h above the floor); the farthest from the wall first, ties in the room's order.
std::vector<HitShape> wallElevationObjects(const model::Room& room, const model::Catalog& catalog, int wall,
                                           double maxDistance);
/// The parts of the polylines at or above the rim; without a rim the polylines unchanged.
std::vector<std::vector<geom::Vec2>> clipAtRim(std::optional<double> rim,
                                               const std::vector<std::vector<geom::Vec2>>& polylines, bool closed);

}  // namespace qor::desktop
