#pragma once
// Snapping of an object being placed or dragged: onto the 12 mm line in front of a wall or off a box
// side, flush with or next to another object's edge, or onto its centre line, in the object's own
// width and depth axes; axes that find nothing go to a 10 mm grid when the object stands square.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "geom/geometry.h"

namespace qor::model {
struct Catalog;
struct Object;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// A guide line drawn for an applied snap, in plan coordinates.
using GuideSegment = std::array<geom::Vec2, 2>;

/// One line an object's edge or centre line may snap to. `axis` 0 measures along the object's width
/// axis, 1 along its depth axis; `side` names the object's line that must lie on it (-1, 0, +1:
/// left edge, centre, right edge across the width; front, centre, back across the depth).
struct AlignLine {
    int axis = 0;
    double value = 0.0;  ///< the required coordinate along the axis
    int side = 0;
    double from = 0.0;  ///< the target's extent along the other axis
    double to = 0.0;
    std::string label;
    int priority = 0;  ///< 2 walls, 1 boxes, 0 other objects
    int wall = -1;     ///< contour side of a wall line, else -1
};

/// The answer of a placement snap: the corrected position, which axes snapped, the guides to draw,
/// the caption of the target and the wall the object's back went to (-1 when none).
struct PlacementSnapResult {
    geom::Vec2 point;
    bool snappedX = false;
    bool snappedY = false;
    std::vector<GuideSegment> guides;
    std::string label;
    int wall = -1;
};

/// The object (with its rotation) snapped at the proposed position; unchanged with `noSnap`.
PlacementSnapResult placementSnap(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                                  geom::Vec2 p, double tolerance, bool noSnap);
/// The candidate lines of walls, boxes and other objects for the object whose footprint is `footprint`.
std::vector<AlignLine> alignLines(const model::Room& room, const model::Catalog& catalog, const model::Object& object,
                                  geom::Vec2 u0, geom::Vec2 u1, const geom::Polygon& footprint);
/// Appends the two lines of the side a–b (unit normal n, `gap` away) along each object axis the side
/// stands square to, unless the object lies more than 300 mm beyond the side's ends.
void addSideLines(std::vector<AlignLine>& lines, geom::Vec2 u0, geom::Vec2 u1, const geom::Polygon& footprint,
                  geom::Vec2 a, geom::Vec2 b, geom::Vec2 n, double gap, const std::string& label, int priority,
                  int wall);
/// The least and greatest dot product of the points with the unit axis; (1e300, -1e300) when empty.
std::pair<double, double> projectRange(const geom::Polygon& polygon, geom::Vec2 axis);
/// The text set in guillemets: «text».
std::string inGuillemets(const std::string& text);

}  // namespace qor::desktop
