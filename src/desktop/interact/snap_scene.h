#pragma once
// The snap scenes the views search: the floor plan (plan walls with their faces, columns, plan
// openings and the rooms built from the plan), one room (its sides, corners, outer wall outline,
// blocks, shower zones and openings), a wall elevation, the strip of walls and the room's lights.
// Builders append in a fixed order, which decides ties between candidates.

#include <string>

#include "desktop/interact/elevation_geometry.h"
#include "desktop/interact/snap_kinds.h"
#include "geom/geometry.h"

namespace qor::model {
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// Appends the edges of the polygon (closing edge when closed) longer than 1e-6 mm, midpoints on.
void addPolygonEdges(SnapScene& scene, const geom::Polygon& polygon, bool closed, bool endpoints);
/// Appends a room: its sides and corners, optionally its outer wall outline, its blocks (but the
/// excluded one and those of the plan), its shower zones and its openings' centres and ends.
void addRoomToScene(SnapScene& scene, const model::Room& room, bool withOuterOutline, const std::string& excludedItemId);
/// The scene of the floor plan (plan mode) or of the room with the id.
SnapScene planSnapScene(const model::Project& project, bool planMode, const std::string& roomId,
                        const std::string& excludedWallId, const std::string& excludedItemId);
/// The scene of a wall elevation: face, openings with their centres, niche backs and blocks.
SnapScene elevationSnapScene(const ElevationGeometry& elevation, const std::string& excludedItemId);
/// Appends the centres of the room's point lights, but the excluded one.
void addLightCentres(SnapScene& scene, const model::Room& room, const std::string& excludedLightId);
/// Appends every segment and point of the other scene moved by the offset.
void appendShifted(SnapScene& scene, const SnapScene& other, geom::Vec2 offset);

}  // namespace qor::desktop
