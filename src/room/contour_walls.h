#pragma once
// The walls of a counter-clockwise room contour: the axis of wall i (it runs from point i to point
// i + 1 and is measured from point i + 1, its left end seen from inside) and the wall a plan segment
// lies along.

#include "geom/geometry.h"

namespace qor::model {

/// The axis of one wall of a counter-clockwise contour; all zero for an index outside the contour.
struct WallAxis {
    geom::Vec2 origin;     ///< point i + 1, the wall's left end seen from inside
    geom::Vec2 direction;  ///< unit vector toward point i; for a wall without length (1, 0), or
                           ///< (0, 0) from wallElevationAxis
    geom::Vec2 normal;     ///< unit vector into the room
    double length = 0.0;
    bool valid = false;    ///< the wall exists and has a length above 0
};

/// Where a plan segment lies along a wall; `found` false when it lies along none.
struct SegmentOnWall {
    bool found = false;
    int wall = -1;
    double from = 0.0;  ///< covered positions along the wall, clamped to the wall, mm
    double to = 0.0;
    bool inside = false;  ///< the segment sticks out past neither end by more than 1 mm
};

/// The wall axis of segment i of a counter-clockwise contour.
WallAxis contourWallFrame(const geom::Polygon& contour, int segment);
/// The first wall of a counter-clockwise contour along which the segment a–b lies within 1 mm.
SegmentOnWall segmentWall(const geom::Polygon& contour, geom::Vec2 a, geom::Vec2 b);

}  // namespace qor::model
