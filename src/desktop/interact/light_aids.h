#pragma once
// Aids of the light tool on top of cursor snapping: the step hint that pulls the cursor running along
// an ortho or polar line onto a whole number of the last lamp spacing, the points the tool tracks
// (the other lamps and the middle of the room), the area centroid of a polygon, and the distances to
// the nearest walls along the two axes.

#include <optional>
#include <string>
#include <vector>

#include "desktop/interact/snap_kinds.h"
#include "geom/geometry.h"

namespace qor::model {
struct Room;
}

namespace qor::desktop {

/// A distance from a point along an axis to the wall its ray meets.
struct WallDistance {
    geom::Vec2 from;
    geom::Vec2 to;
    double distance = 0.0;
};

/// Puts an ortho or polar result on the nearest whole number of steps from the origin when within the
/// tolerance, captioned with the step; false, result untouched, otherwise.
bool applyStepHint(SnapResult& result, geom::Vec2 origin, double step, double tolerance);
/// The other point lamps of the room, then the middle of the room to a whole millimetre.
std::vector<geom::Vec2> lightTrackPoints(const model::Room& room, const std::string& excludedLightId);
/// The area centroid, whatever the orientation; none for an area under 1e-6.
std::optional<geom::Vec2> polygonCentroid(const geom::Polygon& polygon);
/// The nearer wall along x, then along y, ignoring walls within 0.5 mm.
std::vector<WallDistance> wallDistances(const model::Room& room, geom::Vec2 point);

}  // namespace qor::desktop
