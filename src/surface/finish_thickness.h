#pragma once
// How far a finished face stands out from the bare surface (tile plus adhesive), and what follows
// from it: the depth below the finished ceiling and the contour of a room's finished walls.

#include <string>

#include "geom/geometry.h"
#include "model/catalog.h"
#include "model/room.h"
#include "model/surface_finish.h"

namespace qor::model {

/// Thickest known tile of the finish (main slots and regions) kept to 2 … 30 mm plus 3 mm of
/// adhesive; 0 when none of its tiles is in the catalogue.
double finishThickness(const SurfaceFinish& finish, const Catalog& catalog);
/// finishThickness of the room's finish under the surface key; 0 when the face has none.
double surfaceFinishThickness(const Room& room, const Catalog& catalog, const std::string& key);
/// The finish thickness of the ceiling plus the gap: a distance down from the structural ceiling, mm.
double dropBelowCeiling(const Room& room, const Catalog& catalog, double gap);
/// The contour moved inward by each wall's finish thickness plus the gap, to 0.1 mm, counter-clockwise;
/// empty for fewer than three points.
geom::Polygon finishedContour(const Room& room, const Catalog& catalog, double gap);

}  // namespace qor::model
