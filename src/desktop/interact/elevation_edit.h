#pragma once
// Editing a niche or a block standing against a wall on the wall elevation, as an axis-aligned
// rectangle (x along the wall from its left end seen from inside, y up): handles, resizing by a
// handle, the snapped and limited move, dimension lines to the face edges, a block's extent along the
// wall, the "niche.edit" and "solid.edit" calls, and the roundings the plan edits share.

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cmd/api/tool.h"
#include "geom/geometry.h"

namespace qor::model {
struct Niche;
struct Room;
struct Solid;
}  // namespace qor::model

namespace qor::desktop {

/// One drag handle.
struct EditHandle {
    int kind = 0;   ///< 0 a corner or vertex, 1 a side midpoint
    int index = 0;  ///< box corners 0 (minX, minY) … 3 (minX, maxY); sides 0 bottom, 1 right, 2 top, 3 left
    geom::Vec2 point;
};

/// One dimension line.
struct DimLine {
    geom::Vec2 from;
    geom::Vec2 to;
    double length = 0.0;
};

/// The four corners, then the four side midpoints.
std::vector<EditHandle> boxHandlePoints(const geom::Box& box);
/// The box with the handle's bounds following the point (kept on the face), the minimum size kept.
geom::Box resizeBoxByHandle(const geom::Box& box, bool sideHandle, int index, geom::Vec2 point, double faceWidth,
                            double faceHeight, double minimum);
/// The displacement snapped per axis to the nearest target an edge reaches within the tolerance, else
/// on the 10 mm step; free: to 0.1 mm.
geom::Vec2 snapBoxMove(const geom::Box& box, geom::Vec2 displacement, const std::vector<double>& xTargets,
                       const std::vector<double>& yTargets, double tolerance, bool free);
/// The box moved by the displacement, kept on the face (its right or top edge first).
geom::Box clampMoveToFace(const geom::Box& box, double dx, double dy, double faceWidth, double faceHeight);
/// Lines from the box to the face edges left, right, bottom and top, each over 0.5 mm.
std::vector<DimLine> faceEdgeDims(const geom::Box& box, double faceWidth, double faceHeight);
/// The stretch of the wall the block's footprint lies against (sides within 1.5 mm), at least 1 mm.
std::optional<std::pair<double, double>> solidExtentAlongWall(const model::Room& room, const model::Solid& solid,
                                                              int wall);
/// "niche.edit" of the box, x taken in the niche's own face.
cmd::api::Call nicheEditCall(const model::Room& room, const model::Niche& niche, const geom::Box& box, int wall);
/// "solid.edit" of the box: elevation and height, and the footprint stretched along the wall when it
/// stands against the shown wall.
cmd::api::Call solidElevationEditCall(const model::Room& room, const model::Solid& solid, int wall,
                                      const geom::Box& box);
/// The value rounded to 0.1, halves away from zero.
double roundTenth(double value);
/// The value rounded to a multiple of 10, halves away from zero.
double roundToTen(double value);
/// [[x, y], …] with each coordinate rounded to 0.1.
nlohmann::json pointsJson(const geom::Polygon& polygon);

}  // namespace qor::desktop
