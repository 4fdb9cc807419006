#pragma once
// Helpers of the tools that add, edit, copy and repeat solids and niches: lookups by id or name, the
// footprint kept inside the room, and the tile finishes that new solid faces and niche shelves take
// so they do not appear bare. The finish helpers run inside room editors, on the room being applied.

#include <string>

#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
struct Niche;
struct Room;
struct Solid;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The room's first solid whose id, or non-empty name, is the text; null when none.
const model::Solid* findSolid(const model::Room& room, const std::string& text);
/// The room's first niche whose id, or non-empty name, is the text; null when none.
const model::Niche* findNiche(const model::Room& room, const std::string& text);

/// Whether every footprint point lies inside the contour or less than 1 mm from one of its edges; an
/// empty footprint is inside, nothing is inside an empty contour.
bool footprintInsideContour(const geom::Polygon& contour, const geom::Polygon& footprint);
/// Keeps a footprint that lies inside the room's contour (1 mm tolerance) unchanged; otherwise
/// replaces it by its largest hole-free piece inside the room. False when that piece is missing,
/// smaller than half the footprint or smaller than 100 mm².
bool clipFootprintToRoom(const model::Room& room, geom::Polygon& footprint);

/// Gives each tiled shelf of the niche that has no finish the articles and pattern of its wall's
/// finish, with the origin at (0, 0) and an automatic start.
void seedShelfFinishes(model::Room& room, const model::Niche& niche);
/// Removes the finishes of every shelf of the niche.
void dropShelfFinishes(model::Room& room, const model::Niche& niche);
/// Gives every unfinished face of the solid a finish of the article, sized to its card; nothing when
/// the catalogue does not know the article.
void tileSolidFaces(model::Room& room, const model::Solid& solid, const std::string& skuId,
                    const model::Catalog* catalog);

}  // namespace qor::cmd::api::detail
