#pragma once
// The objects that stand at one wall of a room, as seen from inside the room: which count, where they
// lie along the wall and in height, and how far they stand from it.

#include <string>
#include <vector>

#include "desktop/interact/selection.h"
#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
struct Room;
}  // namespace qor::model

namespace qor::ui {

/// One object standing at a wall, in the wall's elevation frame (x along the wall, y up).
struct WallObject {
    desktop::Selection selection;  ///< kind 5, the room and the object
    geom::Box box;                 ///< along the wall clipped to it; from the object's z up its height
    double anchor = 0.0;           ///< the insertion point along the wall, inside the box
    double distance = 0.0;         ///< the footprint's nearest approach to the wall line, never below 0
    bool near = false;             ///< bound to the wall or closer than 30 mm
    std::string name;
    std::string kind;
};

/// The objects bound to the wall or within `maxDistance` of its line, none more than 50 mm behind it
/// and none beyond its ends; the farthest first. Empty for an index outside the contour or a wall
/// under 1 mm.
std::vector<WallObject> wallObjects(const model::Room& room, int wallIndex, const model::Catalog& catalog,
                                    double maxDistance);

}  // namespace qor::ui
