#pragma once
// Fitting made-to-measure objects to their place: stretched between the neighbours along a wall, set
// on top of a box standing against a wall, or raised to the ceiling; and the wall frames, nearest-wall
// search and obstacle spans these fits are built on. Each fit changes the object only when it succeeds.

#include <vector>

#include "geom/geometry.h"
#include "room/contour_walls.h"

namespace qor::model {

struct Catalog;
struct Object;
struct Room;
struct Solid;

/// The wall nearest to a point: its index (-1 when none), the distance to it, the position of the
/// nearest wall point from the wall's origin and the wall's length.
struct WallHit {
    int wall = -1;
    double distance = 1e300;
    double along = 0.0;
    double length = 0.0;
};

/// How close to a wall's line a point stands on that wall, mm.
inline constexpr double kWallContactTolerance = 2.0;

/// Where a footprint touches a wall: the stretch lo … hi along the wall spanned by its points within
/// kWallContactTolerance (or the reach footprintContact is given) of the wall's line, and how deep the
/// footprint reaches into the room; `touches` false when fewer than two points are that close, lo … hi
/// set from one.
struct WallContact {
    bool touches = false;
    int points = 0;  ///< how many points of the footprint are that close
    double lo = 0.0;
    double hi = 0.0;
    double depth = 0.0;
};

/// A stretch of a wall taken by an obstacle, from s0 to s1 along the wall, mm.
struct ObstacleSpan {
    double s0 = 0.0;
    double s1 = 0.0;
};

/// The frame of wall i of a contour that is already counter-clockwise, valid whenever the wall has a
/// length; invalid, every field zero, for fewer than 3 points or an index outside the contour.
WallFrame ccwWallFrame(const geom::Polygon& ccwContour, int wall);
/// The frame of wall i of the room; invalid for fewer than 3 points, a bad index or a wall under 1 mm.
WallFrame wallFrameOf(const Room& room, int wall);
/// Where the footprint touches the wall of the frame.
WallContact footprintContact(const WallFrame& frame, const geom::Polygon& footprint,
                             double reach = kWallContactTolerance);
/// The wall nearest to the point, skipping walls under 1e-6 mm; the lowest index wins near-ties.
WallHit nearestWallOf(const Room& room, geom::Vec2 point);
/// Puts the object's back `t` mm in front of wall `wall`, `s` mm along it, facing the room; the
/// elevation stays.
void placeAlongWall(Object& object, const WallFrame& frame, int wall, double s, double t);
/// The stretches of wall i taken by other objects, solids (those nearer the wall than `reach`) and
/// openings of that wall, counting only things that overlap the height band zb … zt.
std::vector<ObstacleSpan> wallObstacleSpans(const Object& object, const Room& room, const Catalog& catalog,
                                            const WallFrame& frame, int wall, double reach, double zb,
                                            double zt);
/// The room height lowered to the lowest positive corner height, when there is one per contour point.
double lowestCeiling(const Room& room);
/// Widens the object over the free span of its wall between its neighbours, `margin` mm from the
/// wall ends, centred on that span; false, object unchanged, when under 100 mm remain.
bool fitToWallGap(Object& object, const Room& room, const Catalog& catalog, double margin);
/// Sets the object on top of the solid, as wide as the solid's contact with a wall and as deep as
/// the solid, `gap` mm clear of the solid, the wall and a room corner; false, unchanged, when it cannot.
bool fitOverSolid(Object& object, const Room& room, const Solid& solid, const Catalog& catalog, double gap);
/// Makes the object reach from its bottom to the lowest ceiling; false, unchanged, under 100 mm.
bool fitToCeiling(Object& object, const Room& room, const Catalog& catalog);

}  // namespace qor::model
