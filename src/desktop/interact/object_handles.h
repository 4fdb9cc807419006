#pragma once
// A placed object selected on the plan: where its rotation handle sits and the turn of a drag, the
// keyboard nudge step, the move along a wall on its elevation, and the clearance lines from its sides
// to the walls, blocks and other objects at its height.

#include <vector>

#include "desktop/interact/elevation_edit.h"
#include "desktop/interact/footprint_edit.h"
#include "geom/geometry.h"

namespace qor::model {
struct Asset;
struct Catalog;
struct Object;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// The handle `offset` mm beyond the middle of the object's front edge.
RotateHandle objectRotateHandle(const model::Object& object, const model::Asset& asset, double offset);
/// The object's rotation after the handle moved from grab to current: 15° steps, fine 0.1°, in (−180, 180].
double rotateByDrag(const model::Object& object, const model::Asset& asset, geom::Vec2 grab, geom::Vec2 current,
                    bool fine);
/// 100 mm with ctrl, else 10 with shift, else 1.
double nudgeStep(bool shift, bool ctrl);
/// The position moved along wall `wall` and up (never below the floor); false for a bad wall.
bool moveAlongWall(const model::Room& room, int wall, const model::Object& object, double along, double up, double& x,
                   double& y, double& z);
/// Front, back, left and right clearance lines up to the maximum length; none for an unknown asset.
std::vector<DimLine> clearanceRays(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                                   double maxLength);
/// The nearest positive hit of the ray on the closed polygon's sides; −1 for none.
double rayHitPolygon(const geom::Polygon& polygon, geom::Vec2 origin, geom::Vec2 direction);
/// Where the ray meets the segment (beyond 1e-6 mm); −1 when it does not.
double raySegmentHit(geom::Vec2 origin, geom::Vec2 direction, geom::Vec2 a, geom::Vec2 b);

}  // namespace qor::desktop
