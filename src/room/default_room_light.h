#pragma once
// The ceiling light that a new room gets when it has none: one surface light in the middle of the
// floor, its flux sized by the floor area.

#include "geom/geometry.h"
#include "model/lighting.h"
#include "model/room.h"

namespace qor::model {

/// A new ceiling light of 200 lm per m² (400 … 3000 lm) over the middle of the floor.
Light defaultRoomLight(const Room& room);
/// The middle of the widest inside stretch of the horizontal line at y; false, point untouched, if none.
bool widestSpanMidpoint(const geom::Polygon& polygon, double y, geom::Vec2& point);

}  // namespace qor::model
