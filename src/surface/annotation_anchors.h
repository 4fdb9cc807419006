#pragma once
// Annotation points that follow the model: each tied point is computed again from the current room
// in the coordinates of its annotation's view; a point whose feature is gone or not shown in that
// view keeps its stored coordinates and is reported with the reason. Also the elevation axis of a
// wall and the height of its top along it.

#include <string>
#include <vector>

#include "geom/geometry.h"
#include "model/anchor_ref.h"
#include "model/annotation.h"
#include "surface/surface.h"

namespace qor::model {

struct Catalog;
struct Room;

/// The elevation axis of wall i of the room's counter-clockwise contour: from point i + 1 toward
/// point i; invalid (all zero) for fewer than three points or an index outside the contour, and
/// invalid with a zero direction for a wall without length.
WallFrame wallElevationAxis(const Room& room, int wall);
/// The height of wall i's top at a position along its elevation axis, from its top profile; the
/// room height when the profile is empty.
double wallHeightAt(const Room& room, int wall, double position);
/// The (horizontal position, height) of a rectangle part code of an opening or niche rectangle.
geom::Vec2 itemPartPoint(double x, double y, double w, double h, int part);
/// The point's coordinates in the view of the anchor, computed from the model feature it names;
/// on failure `ok` is false, the translated reason goes to *reason when given, and the stored
/// coordinates come back.
geom::Vec2 resolveAnnotationAnchor(const AnnotationPoint& point, const AnchorRef& anchor, const Room* room,
                                   const Catalog* catalog, bool& ok, std::string* reason = nullptr);
/// Binds each free point of a linear dimension on the room's plan to the wall whose face it lies on
/// (within 0.5 mm of the face, more than 1 mm from its ends), so that the dimension goes on
/// measuring that face when the wall moves; a point on no face is bound to none. Other annotations,
/// views and points are left as they are.
void bindPointsToFaces(Annotation& annotation, const Room& room);
/// A copy of the annotation with every tied point resolved in its view; one line per unresolved
/// point is appended to *report when given.
Annotation reportAnchorLoss(const Annotation& annotation, const Room* room, const Catalog* catalog,
                            std::vector<std::string>* report = nullptr);

}  // namespace qor::model
