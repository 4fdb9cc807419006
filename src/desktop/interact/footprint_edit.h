#pragma once
// Editing a block's footprint on the plan: vertex and side handles reshaping it (rectangles keep
// 20 mm), typed width and depth of a rectangular box against a wall, the rotation handle and the
// rotation snapped to 15° or 0.1° steps, the move snapped to walls and other blocks with its caption,
// the clearance lines to the walls and neighbours, and the "solid.edit" and "solid.transform" calls.

#include <optional>
#include <string>
#include <vector>

#include "cmd/api/tool.h"
#include "desktop/interact/elevation_edit.h"
#include "geom/geometry.h"

namespace qor::model {
struct Room;
struct Solid;
}  // namespace qor::model

namespace qor::desktop {

/// The width and depth of a rectangular footprint and the sides that move to change them.
struct FootprintSides {
    double width = 0.0;
    double depth = 0.0;
    int frontSide = 0;  ///< moves to change the depth
    int endSide = 0;    ///< moves to change the width
    bool valid = false;
};

/// The rotation handle of a footprint or object.
struct RotateHandle {
    geom::Vec2 centre;
    geom::Vec2 handle;
    double radius = 0.0;
    double angle = 0.0;  ///< the principal angle, degrees
};

/// One snap target on one axis of a move.
struct SnapLine {
    double position = 0.0;
    bool toWall = false;  ///< a point of the room contour
    bool axis = false;    ///< the centre line of another block
    std::string name;     ///< the other block's caption; empty for wall points
};

/// A snapped move and its caption (empty when nothing snapped).
struct SnappedMove {
    double dx = 0.0;
    double dy = 0.0;
    std::string label;
};

/// One axis of a snapped move.
struct AxisSnap {
    double displacement = 0.0;
    std::string label;
    bool snapped = false;
};

/// The vertices (kind 0), then the side midpoints (kind 1) of the counter-clockwise polygon.
std::vector<EditHandle> polygonHandlePoints(const geom::Polygon& polygon);
/// Four points with square corners (|cos| ≤ 0.002) and sides of at least 1e-6 mm.
bool isRectangle(const geom::Polygon& polygon);
/// The counter-clockwise footprint with the handle dragged to the point; rectangles stay rectangles
/// of at least 20 mm; unchanged for fewer than 3 points or a bad index.
geom::Polygon reshapeFootprintByHandle(const geom::Polygon& footprint, bool sideHandle, int index, geom::Vec2 point);
/// Whether both ends and the middle of the segment lie within 1 mm of a side of the polygon.
bool segmentOnOutline(const geom::Polygon& polygon, geom::Vec2 a, geom::Vec2 b);
/// The width and depth of a rectangular footprint, measured from the side against a wall.
FootprintSides solidFootprintSides(const model::Room& room, const geom::Polygon& footprint);
/// The footprint with the depth or the width changed by moving the front or end side; none when not
/// a rectangle or under 20 mm.
std::optional<geom::Polygon> resizeSolidFootprint(const model::Room& room, const geom::Polygon& footprint,
                                                  bool depth, double length);
/// The mean of the points; (0, 0) for none.
geom::Vec2 vertexCentroid(const geom::Polygon& polygon);
/// The direction of the longest side in degrees, 0 up to 180.
double principalAngle(const geom::Polygon& polygon);
/// The angle in (−180, 180].
double normalizeAngle180(double degrees);
/// The handle `offset` mm beyond the footprint's radius, on its upper side (right when upright).
RotateHandle rotateHandleOf(const geom::Polygon& footprint, double offset);
/// The turn of a drag about the centroid that puts the principal angle on a 15° (fine: 0.1°) step.
double rotationFromDrag(const geom::Polygon& footprint, geom::Vec2 start, geom::Vec2 current, bool fine);
/// The move of a block snapped to room corners and other blocks' edges and centre lines.
SnappedMove snapSolidMove(const model::Room& room, const model::Solid& solid, geom::Vec2 displacement,
                          double tolerance, bool free);
/// One axis: the nearest edge-to-wall/edge or centre-to-centre target within the tolerance, else the
/// displacement on the 10 mm step.
AxisSnap snapAxis(double tolerance, double low, double high, double displacement, const std::vector<SnapLine>& lines);
/// Where the ray o + t·v meets the segment a–b (t above 1e-6); infinity when it does not.
double rayHitDistance(geom::Vec2 origin, geom::Vec2 direction, geom::Vec2 a, geom::Vec2 b);
/// Lines from the footprint's box sides to the walls, other blocks and shower zones, 0.5 … limit long.
std::vector<DimLine> solidClearanceDims(const model::Room& room, const geom::Polygon& footprint,
                                        const std::string& excludedSolidId, double limit);
/// "solid.transform" with each of dx, dy and rotate only when not zero, to 0.1.
cmd::api::Call solidTransformCall(const model::Room& room, const model::Solid& solid, double dx, double dy,
                                  double rotation);
/// "solid.edit" with the new footprint.
cmd::api::Call solidPolygonEditCall(const model::Room& room, const model::Solid& solid, const geom::Polygon& polygon);

}  // namespace qor::desktop
