#pragma once
// Numbered marks of the products on a room plan: a short leader from each product's front edge to
// its number, the position of its asset id in an ordered list, so that equal products carry equal
// numbers. Labels are placed apart from each other, inside the room, off products and boxes, with
// as few crossing leaders as possible.

#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"
#include "model/annotation.h"
#include "surface/auto_dim_context.h"

namespace qor::model {

struct Object;
struct Room;

/// A plan outline a label must not sit on: an object's footprint (object set) or a solid's.
struct MarkFootprint {
    const Object* object = nullptr;
    geom::Polygon outline;
};

/// What the labels placed so far leave for the next one, in room coordinates.
struct MarkPlacement {
    geom::Polygon contour;  ///< the room, counter-clockwise
    std::vector<MarkFootprint> footprints;
    std::vector<geom::Vec2> labels;                          ///< label positions chosen so far
    std::vector<std::pair<geom::Vec2, geom::Vec2>> leaders;  ///< front point to label, so far
};

/// Whether the position lies inside a footprint of at least three points (even-odd rule).
bool insideFootprint(geom::Vec2 position, const geom::Polygon& footprint);
/// Whether a label may stand here: inside the room, 400 mm or more from every placed label, on no footprint.
bool markSpotFree(const MarkPlacement& placement, geom::Vec2 position);
/// The leader length from the front point, plus 3000 per placed leader it crosses and 1500 per
/// footprint other than the object's own whose boundary it crosses.
double markSpotCost(const MarkPlacement& placement, const Object& object, geom::Vec2 front, geom::Vec2 position);
/// Appends one mark annotation per object of the room whose asset is in the catalogue and in the
/// asset order, in object order.
void autoMarks(const Room& room, const std::string& view, const AutoDimContext& context,
               const geom::Polygon& ccwContour, std::vector<Annotation>& out);

}  // namespace qor::model
