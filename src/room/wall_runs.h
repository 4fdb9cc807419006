#pragma once
// Curved walls of a room. A plan arc reaches the room as several short contour segments; for the user
// they are one wall with one number and one length. This file groups such segments into wall runs,
// numbers and measures walls with every run counted once, and finds points and spans along a wall in
// wall coordinates (distance from the wall's left end seen from inside). Nothing is cached: every
// call recomputes the runs from the room.

#include <vector>

#include "geom/geometry.h"
#include "model/annotation.h"
#include "model/room.h"

namespace qor::model {

/// One curved wall made of at least two consecutive contour segments of the same plan arc.
struct WallRun {
    int first = 0;              ///< the segment standing for the run: its leftmost seen from inside
    std::vector<int> segments;  ///< left to right seen from inside, i.e. in falling contour order
    std::vector<double> offsets;  ///< distance of each segment's left end from the run's left end, mm
    double length = 0.0;          ///< sum of the segments' chord lengths, mm
};

/// A point on a wall with the wall's direction there; all zero when not valid.
struct WallPoint {
    bool valid = false;
    geom::Vec2 point;
    geom::Vec2 along;   ///< unit vector from the segment's left end towards its right end
    geom::Vec2 normal;  ///< unit vector into the room
};

/// The straight stretch between two wall coordinates; all zero when not valid.
struct WallSpan {
    bool valid = false;
    geom::Vec2 start;
    geom::Vec2 end;
    geom::Vec2 direction;  ///< unit vector from start to end
    geom::Vec2 normal;     ///< perpendicular to the direction, on the room side of the wall
    double length = 0.0;   ///< straight distance from start to end, mm
};

/// The room's wall runs; empty unless the contour is counter-clockwise with one wall source per segment.
std::vector<WallRun> wallRuns(const Room& room);
/// The same for a contour and its wall sources, one per segment.
std::vector<WallRun> wallRuns(const geom::Polygon& contour, const std::vector<WallSource>& sources);
/// The run holding the segment, or null.
const WallRun* findWallRun(const std::vector<WallRun>& runs, int segment);

/// Puts every hand-placed opening, wall niche and wall item standing on a later segment of a curved
/// wall onto the wall's first segment, its position then read along the whole wall, where the
/// curved face, its cut-outs and the 3D view read it. A carry leaves such things on the segment
/// they came to, measured along that segment.
void hostOnCurveStarts(Room& room);

/// Puts the annotations drawn on the elevation or the face of a later segment of one of the room's
/// curved walls onto the wall's first segment, their points then read along the whole wall.
void hostAnnotationsOnCurveStarts(std::vector<Annotation>& annotations, const Room& room);

/// The point at a distance from the left end of contour segment k, extending its line beyond the ends.
WallPoint segmentPoint(const geom::Polygon& contour, int segment, double distance);
/// The point at a wall coordinate, read along the whole run for a segment of a curved wall.
WallPoint wallPointAt(const Room& room, int wall, double x);
/// The chord between wall coordinates x and x + width of a wall.
WallSpan wallSpan(const Room& room, int wall, double x, double width);

}  // namespace qor::model
