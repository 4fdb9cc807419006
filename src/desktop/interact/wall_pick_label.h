#pragma once
// The hover caption of a plan wall: the length of the segment under the cursor, the wall's thickness
// and height and, for a wall of several segments, which segment it is and the wall's total length.

#include <string>

#include "geom/geometry.h"

namespace qor::model {
struct Wall;
}

namespace qor::desktop {

/// The segment of the plan wall nearest to the point, the first of equally near ones; -1 without segments.
int nearestWallSegment(const model::Wall& wall, geom::Vec2 point);
/// "Стена 3 450 мм · толщина 200 · высота 2 700", with " · участок k из n, всего S" for several
/// segments; a wall height of 0 or less takes the default height.
std::string wallPickLabel(const model::Wall& wall, geom::Vec2 point, double defaultHeight);

}  // namespace qor::desktop
