#pragma once
// Water outlets and wall items placed by a click on a wall (on its elevation or on the plan) and
// dragged along a wall elevation.

#include <optional>
#include <string>
#include <string_view>

#include "cmd/api/tool.h"
#include "geom/geometry.h"

namespace qor::model {
struct Room;
struct WallItem;
}  // namespace qor::model

namespace qor::desktop {

/// A click turned into a place on a room wall: x along the wall from its left end seen from inside,
/// y above the floor (-1 for a click on the plan, which has no height).
struct WallPick {
    int wall = -1;
    double x = 0.0;
    double y = -1.0;
    bool valid = false;
};

/// The wall index a "wall:" key names by its leading digits (0 when it has none); nothing for another
/// key or digits beyond the int range.
std::optional<int> leadingWallIndex(std::string_view key);
/// The wall place of a click: a wall key with the point on that wall's elevation, any other key with
/// the point on the plan, where the nearest wall is taken however far.
WallPick wallItemPick(const model::Room& room, const std::string& surfaceKey, geom::Vec2 point);
/// "water.add" with the fixture's axis at the pick for a fixture, else "wallItem.add" of one outlet of
/// the line centred on the pick and kept on the wall.
cmd::api::Call waterPlaceCall(const model::Room& room, const WallPick& pick, const std::string& fixture,
                              const std::string& line);
/// The lower-left corner of a dragged wall item: its anchor (corner of a cabinet, centre of anything
/// else) moved by the offset and rounded to the step, the item kept on its wall.
geom::Vec2 wallItemDragTarget(const model::Room& room, const model::WallItem& item, geom::Vec2 offset, double step);

}  // namespace qor::desktop
