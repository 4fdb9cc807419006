#pragma once
// Two layers of a wall elevation: the wall's doors and windows as framed rectangles, and the objects
// standing in front of the wall as white silhouettes with their line work on top.

#include <vector>

#include "geom/geometry.h"
#include "sheet/sheet.h"

namespace qor::model {
struct Catalog;
struct Opening;
struct Room;
}  // namespace qor::model

namespace qor::sheet {

/// One door or window of the wall, from its elevation parts (wall u along, z up); nothing for others.
void drawElevationOpening(Sheet& sheet, const View& view, const model::Room& room, const model::Opening& opening);
/// The objects seen on the wall; returns their silhouettes in sheet mm, in drawing order.
std::vector<std::vector<geom::Vec2>> drawElevationObjects(Sheet& sheet, const View& view, const model::Room& room,
                                                          int wall, const model::Catalog& catalog);

}  // namespace qor::sheet
