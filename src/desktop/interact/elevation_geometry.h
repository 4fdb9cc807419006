#pragma once
// The shown face of a wall elevation (the wall seen from inside the room) or of the floor view, with
// the pickable rectangles of the openings, solids, solid side faces, niches and niche backs on that
// wall, or the faces of the shower zones on that floor. Elevation coordinates: x along the wall from
// its left end seen from inside, y up from the floor, millimetres; the floor view's are the plan's.

#include <vector>

#include "desktop/interact/hit_shape.h"
#include "geom/geometry.h"
#include "surface/surface.h"

namespace qor::model {
struct Room;
}

namespace qor::desktop {

/// The geometry of the shown wall or floor; a value rebuilt after every change.
struct ElevationGeometry {
    bool valid = false;
    int wall = -1;  ///< the shown wall's run start, or the contour's point count for the floor view
    model::Surface face;
    std::vector<HitShape> openings;
    std::vector<HitShape> nicheBacks;  ///< face picks of the niche backs
    geom::Box bounds;  ///< of the face outline; empty while not valid
    std::vector<HitShape> solids;      ///< solids standing against the wall
    std::vector<HitShape> niches;      ///< niche picks
    std::vector<HitShape> solidFaces;  ///< solid sides facing the same way as the wall
    /// The floor view's shower zone faces seen from above, in plan coordinates as the floor's own
    /// (the floor has the zones cut out); drawn and picked over the floor as the plan does.
    std::vector<model::Surface> zoneFaces;
};

/// The elevation of wall `wall` (any side of an arc wall gives its run start), or the floor view
/// when `wall` is the contour's point count; not valid for other indices or a missing face.
ElevationGeometry elevationGeometryOf(const model::Room& room, int wall);
/// An opening, a niche back, a shower zone face or the shown face within the tolerance of the point
/// (the floor not inside its holes), else the empty selection.
Selection pickOnElevation(const ElevationGeometry& geometry, const model::Room& room, geom::Vec2 point, double tolerance);
/// The solid, else the niche, whose rectangle holds the point; else the empty selection.
Selection pickBlockOnElevation(const ElevationGeometry& geometry, geom::Vec2 point);
/// Everything under the point on the elevation, the face last.
std::vector<PickEntry> itemsOnElevation(const ElevationGeometry& geometry, const model::Room& room, geom::Vec2 point,
                                        double tolerance);

}  // namespace qor::desktop
