#pragma once
// The wall faces of a room and the outer faces of its solids (boxes, installations, podiums, bath
// screens, steps, countertops, shelves), with the cut-outs that openings, niches and solids leave in
// the walls. The recess faces of niches and tiled reveals come from niche_faces.h.
//
// Cut-out lists hold one list of polygons per contour segment, in that wall's face coordinates
// (position along the wall from its left end seen from inside, height above the floor).

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/niche.h"
#include "model/room.h"
#include "surface/surface.h"

namespace qor::model {

/// Appends one face per wall (a curved wall once, at its first segment) to `walls`, and the niche
/// and reveal faces of the straight walls to `recesses`; the contour is the room's, counter-clockwise.
void nicheFacesOf(const Room& room, const geom::Polygon& contour, const std::vector<std::vector<geom::Polygon>>& cutouts,
                  std::vector<Surface>& walls, std::vector<Surface>& recesses);
/// Appends the top, underside and free sides of a solid with their niche faces, and adds the parts
/// of walls the solid covers to the cut-out lists.
void solidFacesOf(const Room& room, const geom::Polygon& contour, const Solid& solid,
                  std::vector<std::vector<geom::Polygon>>& cutouts, std::vector<Surface>& faces);
/// Appends the faces of the sides of a solid whose footprint is given counter-clockwise; sides
/// flush against a wall get none and are cut out of that wall.
void solidSideFaces(const Room& room, const geom::Polygon& contour, const Solid& solid, const geom::Polygon& footprint,
                    const std::string& prefix, const std::string& nameBase,
                    std::vector<std::vector<geom::Polygon>>& cutouts, std::vector<Surface>& faces);
/// Links a side face (from a to b, unit direction along it) to the nearest parallel wall behind it.
void linkSideToFacingWall(const geom::Polygon& contour, geom::Vec2 a, geom::Vec2 b, geom::Vec2 direction,
                          double elevation, Surface& face);

}  // namespace qor::model
