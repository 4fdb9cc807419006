#pragma once
// The suggestion rules: each looks at the project through the context and appends its candidates;
// `known` is the part of the previous snapshot it compares with, so that it reacts to new things.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/present/suggest_engine.h"
#include "geom/geometry.h"
#include "geom/polygon.h"

namespace qor::model {
struct Niche;
}  // namespace qor::model

namespace qor::desktop {

using IdSet = std::set<std::string>;
using Placements = std::map<std::string, ObjectPlacement>;

/// After the first floor-plan walls: complete a room from the first wall, or close the contour.
void ruleWallFirst(const SuggestContext& context, std::vector<SuggestCandidate>& out, unsigned known);
/// A new room without finishes: tile its floor and walls, or choose a tile.
void ruleRoomTile(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known);
/// Every floor or wall face whose main layout has narrow cuts: straighten them.
void ruleCutsNarrow(const SuggestContext& context, std::vector<SuggestCandidate>& out);
/// A new bare box or installation at a wall: tile its free faces, put a shelf on top.
void ruleBoxAtWall(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known);
/// A new countertop or shelf without material: up to three materials.
void ruleSolidMaterial(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known);
/// A new niche without shelves: shelves, a row of niches, fitting to the tile joints.
void ruleNicheShelves(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known);
/// A new shower zone with an open side: a glass partition along it.
void ruleShowerGlass(const SuggestContext& context, std::vector<SuggestCandidate>& out, const IdSet& known);
/// A new bath at a wall with an open side, in a room without a bath screen: a tiled screen.
void ruleBathScreen(const SuggestContext& context, std::vector<SuggestCandidate>& out, const Placements& known);
/// A new or moved object breaking a clearance norm: move it to the nearest clear position.
void ruleObjectClearance(const SuggestContext& context, std::vector<SuggestCandidate>& out, const Placements& known);

/// The wall ends of the floor plan that no other wall end meets, by rounded x, then y.
std::vector<geom::Vec2> openEnds(const model::Project& project);
/// The nearest position (10 mm steps up to 600 mm, eight directions) at which the object has no
/// problem, rounded to whole millimetres.
std::optional<geom::Vec2> clearPosition(const model::Room& room, const model::Catalog& catalog, const std::string& objectId);
/// Whether the object moved to the position has no problem of any kind.
bool positionClear(const model::Room& room, const model::Catalog& catalog, const std::string& objectId, geom::Vec2 position);
/// Shelves for a niche: one per 350 mm of its height, 1 to 5.
int nicheShelfCount(const model::Niche& niche);

// Helpers the rules share, with their tolerances.

/// Distance from a point to a segment; a degenerate segment counts as its start.
using geom::segmentDistance;
/// Whether the point lies within the tolerance of some edge of the room's contour.
bool nearContour(const model::Room& room, geom::Vec2 p, double tolerance);
/// Whether the segment's ends and middle each lie within 20 mm of the contour.
bool segmentAlongContour(const model::Room& room, geom::Vec2 a, geom::Vec2 b);
/// Whether some edge of the closed polygon lies along the contour.
bool hasEdgeAlongContour(const model::Room& room, const geom::Polygon& polygon);

/// The longest edge of a polygon not along the contour, with its outward unit normal.
struct OpenSide {
    geom::Vec2 a;
    geom::Vec2 b;
    geom::Vec2 normal;
};
/// The open side of the polygon made counter-clockwise; the first of equally long edges wins.
std::optional<OpenSide> openSide(const model::Room& room, const geom::Polygon& polygon);
/// Whether every point of the polygon lies inside the room or within 1.5 mm of its contour.
bool insideRoom(const model::Room& room, const geom::Polygon& polygon);
/// Whether a key of the room's finishes begins with the prefix.
bool hasFinishPrefix(const model::Room& room, const std::string& prefix);
/// Whether the context's catalogue holds the library material.
bool catalogHasMaterial(const SuggestContext& context, const std::string& material);
/// The tile of the room's first tiled wall (or floor) finish, else one picked from the catalogue.
std::string roomTileSku(const model::Room& room, const model::Catalog& catalog, bool floor);
/// The first plain rectangular tile of at least 250 mm, preferring names beginning "Пол" or "Стена".
std::string pickCatalogTile(const model::Catalog& catalog, bool floor);
/// A JSON array of [x, y] arrays, not rounded.
nlohmann::json pointListJson(const geom::Polygon& points);
/// A length without decimals, sign kept: "3000", "-12".
std::string wholeMm(double value);

}  // namespace qor::desktop
