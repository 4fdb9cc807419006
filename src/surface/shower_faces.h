#pragma once
// The faces a shower zone adds to its room: the sloped floor faces, the tile-ready drain lid, the wall
// parts below the room floor, podium rims, recess risers and the curb's top and sides; and the holes
// the zones and curbs leave in the room's floor and wall faces.
//
// Keys: the zone key is "shower:" + zone id; ":face:" + n, ":insert", ":wall:" + j, ":podium:" + n,
// ":step:" + n and ":curb:" + i + (":top" | ":side:" + n) follow it. Heights are millimetres from
// the room floor, negative below it. Every builder appends to a list owned by the caller.

#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/enums.h"
#include "model/room.h"
#include "model/shower_zone.h"
#include "surface/shower_slopes.h"
#include "surface/surface.h"

namespace qor::model {

/// Appends the top and side faces of every curb piece of a zone; the contour is counter-clockwise.
void curbFaces(const geom::Polygon& contour, const ShowerZone& zone, const ShowerGeometry& geometry,
               const std::vector<geom::Shape>& pieces, const std::string& zoneKey, const std::string& zoneLabel,
               std::vector<Surface>& faces);
/// Appends the side faces of one curb piece, skipping edges shorter than 1 mm or standing against a wall.
void curbSideFaces(const geom::Polygon& contour, const ShowerZone& zone, const ShowerGeometry& geometry,
                   const geom::Shape& piece, const std::string& curbKey, const std::string& curbName,
                   std::vector<Surface>& faces);
/// Appends the podium rims and recess risers along the free parts of a counter-clockwise zone outline.
void podiumSideFaces(const geom::Polygon& contour, const geom::Polygon& outline, const ShowerGeometry& geometry,
                     const std::string& zoneKey, const std::string& zoneLabel, std::vector<Surface>& faces);

/// Appends the faces of all shower zones of the room, zone by zone.
void showerZoneFaces(const Room& room, std::vector<Surface>& faces);
/// Appends the parts of the room walls that reach below the room floor along the zone outline.
void wallsBelowFloorFaces(const geom::Polygon& contour, const geom::Polygon& outline, const ShowerGeometry& geometry,
                          const std::string& zoneKey, const std::string& zoneLabel, std::vector<Surface>& faces);
/// Appends the tile-ready lid of the zone's drain when it fits inside the grate.
void drainLidFaces(const ShowerZone& zone, const ShowerGeometry& geometry, const std::string& zoneKey,
                   std::vector<Surface>& faces);
/// Whether the key names a shower face; if so, the substrate under it goes to `substrate`.
bool showerFaceSubstrate(const Room& room, std::string_view key, BaseMaterial& substrate);

/// Appends the zone outlines and the outer contours of their curb pieces to the floor's holes.
void showerFloorHoles(const Room& room, std::vector<geom::Polygon>& holes);
/// Appends to the per-wall hole lists what podiums and curbs of the room's zones hide.
void showerWallHoles(const Room& room, std::vector<std::vector<geom::Polygon>>& wallHoles);
/// Appends the wall bands below one zone's raised floor; the contour is counter-clockwise.
void podiumWallHoles(const geom::Polygon& contour, const ShowerZone& zone,
                     std::vector<std::vector<geom::Polygon>>& wallHoles);

/// Positions along a wall axis (origin q, unit direction e) where the zone edge a–b crosses a break
/// line of the solved floor, strictly between from and to.
std::vector<double> wallBreakPositions(const ShowerGeometry& geometry, geom::Vec2 a, geom::Vec2 b, geom::Vec2 q,
                                       geom::Vec2 e, double from, double to);

}  // namespace qor::model
