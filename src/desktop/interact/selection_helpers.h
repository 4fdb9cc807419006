#pragma once
// Helpers that read the current selection against a room and its laid faces: the wall a pick
// belongs to, the region it names or lies under, the region calls that turn or move a layout, the
// pick carried over a wall edit, and the room wall nearest to a click on a plan wall. None of them
// changes the project.

#include <optional>
#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "desktop/interact/selection.h"
#include "geom/geometry.h"
#include "layout/layout_params.h"
#include "model/floor_plan.h"
#include "model/room.h"

namespace qor::model {
struct Project;
struct ResolvedSurface;
}  // namespace qor::model

namespace qor::desktop {

/// The room wall nearest to a point; empty room id, wall -1 and distance 1e300 when none.
struct WallHit {
    std::string roomId;
    int wall = -1;
    double distance = 1e300;
};

/// The wall index of a "wall:<n>" key read as a signed decimal after optional blanks, trailing text
/// ignored; -1 for any other key and for a number that is missing or out of range.
int wallIndexOfKey(const std::string& key);
/// The text between the key's first and second ':' (or its end); empty without a ':'.
std::string keyItemId(const std::string& key);
/// The region a face selection of the room names, or null.
const model::Region* selectedRegion(const model::Room& room, const Selection& selection);
/// Whether any slot of the region holds a tile.
bool regionHasTile(const model::Region& region);
/// The laid parameters of the region with the id, or none.
std::optional<layout::LayoutParams> regionLayoutOf(const model::ResolvedSurface& face, const std::string& regionId);
/// The id of the laid region whose area holds the face point; empty on the main area and for a face
/// that continues another face's layout.
std::string regionAt(const model::ResolvedSurface& face, geom::Vec2 point);
/// The face selection moved onto the region under the point; other selections unchanged.
Selection withRegionAt(const Selection& selection, const model::ResolvedSurface* face, geom::Vec2 point);
/// The call turning the selected region's layout to the angle, sent in (-180, 180].
cmd::api::Call regionAngleCall(const Selection& selection, double angle);
/// The call moving the selected region's laid origin by (dx, dy), rounded to 0.1 mm.
cmd::api::Call regionOriginCall(const model::ResolvedSurface& face, const Selection& selection, double dx, double dy);
/// A wall-bound selection carried from the room before an edit to the room after it.
Selection remapSelection(const Selection& selection, const model::Room& before, const model::Room& after);
/// Equal point counts and every pair of points within 1e-6 mm.
bool sameContour(const geom::Polygon& a, const geom::Polygon& b);
/// The room's wall sources when there is one per wall and its contour runs counter-clockwise.
std::vector<model::WallSource> wallSourcesOf(const model::Room& room, int wallCount);
/// The nearest room wall within the limit; with a plan wall id only walls generated from it.
WallHit nearestRoomWall(const model::Project& project, geom::Vec2 point, const std::string& planWallId, double limit);
/// A plan wall selection naming also the nearest room wall generated from the plan wall.
Selection planWallSelection(const model::Project& project, const std::string& planWallId, geom::Vec2 point);

}  // namespace qor::desktop
