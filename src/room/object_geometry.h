#pragma once
// Geometry of placed products. An object's local frame has its origin in the middle of the back
// edge at the object's elevation: x across the width from -w/2 to +w/2, y from -d (front) to 0
// (back), z up; `rot` (degrees, counter-clockwise) and then `pos` map it into the room. Built on
// that frame: the footprint, anchor points, placement against walls and boxes, default elevations,
// carrying grouped objects along and seating spot lights on lighting tracks.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {

struct Asset;
struct Catalog;
struct Object;
struct Room;
struct Solid;

/// Effective width, depth and height: the object's own size component where above 0, else the asset's.
std::array<double, 3> objectSize(const Object& object, const Asset& asset);
/// A local point of the object in room coordinates: turned by `rot`, then moved by `pos`.
geom::Vec2 objectToRoom(const Object& object, geom::Vec2 local);
/// Every point of a local polygon in room coordinates, made counter-clockwise.
geom::Polygon polygonToRoom(const Object& object, const geom::Polygon& local);
/// The object's plan rectangle (-w/2, -d)-(w/2, 0) in room coordinates.
geom::Polygon objectFootprint(const Object& object, const Asset& asset);
/// A point of the asset's frame scaled to the object's size in its local frame, x negated when mirrored.
std::array<double, 3> objectAnchor(const Object& object, const Asset& asset, const std::array<double, 3>& point);
/// The room point (x, y, z above the floor) of the asset's first anchor of that name; none without one.
std::optional<std::array<double, 3>> objectAnchorPoint(const Object& object, const Asset& asset,
                                                       std::string_view name);
/// Whether the object stands on the floor: never a mirror or mixer; else below 1 mm, or below
/// 100 mm for an asset without a positive mounting height.
bool standsOnFloor(const Object& object, const Asset& asset);
/// Whether the asset is a bath: its kind is exactly "bath".
bool isBathAsset(const Asset& asset);

/// A new object of the asset with its back `fromWall` mm in front of wall `wall`, `along` mm from the
/// wall's left end seen from inside, facing the room; at (0, 0) unturned when the wall is unusable.
Object objectOnWall(const Room& room, int wall, double along, const Asset& asset, double fromWall);
/// The elevation a new object of the asset gets in the room: ceiling-hung products reach the ceiling.
double assetDefaultElevation(const Asset& asset, const Room& room);
/// Puts the object with its back `gap` mm in front of the longest face of the box that does not run
/// along a room wall, off every wall; false, object unchanged, when every face does. The tool then
/// decides its mount with the box picked (decideMount), which hangs it on that face.
bool placeOnSolidFace(Object& object, const Room& room, const Solid& solid, const Asset& asset, double gap);
/// Whether both points lie within 1 mm of the line of one and the same contour edge.
bool liesOnWallLine(const Room& room, geom::Vec2 a, geom::Vec2 b);

/// The local point (x, y, z) at which a spot light hangs on its track.
std::array<double, 3> trackAnchor(const Object& object, const Asset& asset);
/// Seats a track spot on the nearest track of its manufacturer within `maxDistance` mm; the
/// track's id goes to *trackId when given. False, object unchanged, when no track is that near.
bool snapToTrack(Object& object, const Room& room, const Catalog& catalog, const Asset& asset,
                 double maxDistance, std::string* trackId = nullptr);
/// The elevation of a spot light hanging on the track.
double trackModuleElevation(const Object& spot, const Asset& spotAsset, const Object& track,
                            const Asset& trackAsset);
/// Seats a track spot on the nearest track of the room, however far; false when none takes it.
bool seatOnTrack(Object& object, const Room& room, const Catalog& catalog);
/// Ids of the spot lights that sit on the track (within 5 mm of its axis, at its height within 2 mm).
std::vector<std::string> modulesOnTrack(const Room& room, const Catalog& catalog, const Object& track);
/// Ids of the spot lights that move with the track: those on it, except members of the track's group.
std::vector<std::string> trackFollowers(const Room& room, const Catalog& catalog, const Object& track);

}  // namespace qor::model
