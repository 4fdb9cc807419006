#pragma once
// The tools that add, edit and remove the solids of a room: "solid.add", "solid.edit" and
// "solid.remove". A solid is a prism on the room floor (box, installation, podium, bath screen, step,
// countertop, shelf) whose open faces carry finishes of their own. Each call builds one room edit.

#include <string>

#include "geom/geometry.h"

namespace qor::model {
struct Room;
}

namespace qor::cmd::api {

struct Registry;

/// Adds "solid.add": a new solid from its footprint, kind, height, elevation, base and finish.
void addSolidAdd(Registry& registry);
/// Adds "solid.edit": any of a solid's kind, footprint, height, elevation, base, name and finish.
void addSolidEdit(Registry& registry);
/// Adds "solid.remove": the solid with its niches and the finishes of their faces.
void addSolidRemove(Registry& registry);

namespace detail {

/// Removes the solid with this id, the niches in its sides and every finish keyed to either.
void removeSolidFromRoom(const std::string& id, model::Room& room);
/// Whether every footprint point lies inside the contour or less than 1 mm from one of its edges; an
/// empty footprint is inside, nothing is inside an empty contour.
bool footprintInsideContour(const geom::Polygon& contour, const geom::Polygon& footprint);

}  // namespace detail
}  // namespace qor::cmd::api
