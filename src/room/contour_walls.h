#pragma once
// The walls of a counter-clockwise room contour: the frame of wall i (it runs from point i to point
// i + 1 and is measured from point i + 1, its left end seen from inside), how a position along a
// wall carries over when the wall moves, and the wall a plan segment lies along.

#include <cstdint>

#include "geom/geometry.h"

namespace qor::model {

/// The frame of one wall of a counter-clockwise contour seen from inside the room. Every wall
/// frame of the room model is this one, so positions along a wall run the same way everywhere.
struct WallFrame {
    geom::Vec2 origin;  ///< point i + 1, the wall's left end seen from inside
    geom::Vec2 along;   ///< unit vector toward point i; for a wall without length (1, 0), and
                        ///< (0, 0) outside the contour
    geom::Vec2 inward;  ///< unit normal into the room: `along` turned clockwise
    double length = 0.0;
    bool valid = false;  ///< the wall exists and has a length above 0

    /// The other end of the wall, point i.
    geom::Vec2 end() const { return origin + along * length; }
    /// How far along the wall, from its origin, the point lies.
    double position(geom::Vec2 p) const { return geom::dot(p - origin, along); }
    /// How far into the room, from the wall's line, the point lies.
    double depth(geom::Vec2 p) const { return geom::dot(p - origin, inward); }
    /// The point `s` along the wall and `t` into the room.
    geom::Vec2 at(double s, double t) const { return origin + along * s + inward * t; }
};

/// Where a plan segment lies along a wall; `found` false when it lies along none.
struct SegmentOnWall {
    bool found = false;
    int wall = -1;
    double from = 0.0;  ///< covered positions along the wall, clamped to the wall, mm
    double to = 0.0;
    bool inside = false;  ///< the segment sticks out past neither end by more than 1 mm
};

/// Which ends of a wall or plan segment held still through an edit. This decides for every carry,
/// of room walls and plan segments alike, what a point along the wall keeps: with both ends moved
/// alike (or both held) its distances to both ends; with one end held its distance from that end;
/// with both ends moved unlike its place, as near as the new wall allows.
enum class HeldEnds : std::int32_t { Whole, Start, End, Neither };

/// How the ends `start` and `end` moved to `startAfter` and `endAfter`; a move under 1e-6 mm is none.
HeldEnds heldEnds(geom::Vec2 start, geom::Vec2 end, geom::Vec2 startAfter, geom::Vec2 endAfter);

/// The frame of segment i of a counter-clockwise contour.
WallFrame contourWallFrame(const geom::Polygon& contour, int segment);
/// What to add to a position along a wall, measured from its origin, to get the position along the
/// same wall after it moved, by heldEnds from the origin: a wall moved whole keeps each point's
/// distances to both ends; one whose far end (point i) stayed keeps each point's distance from that
/// end; one whose origin stayed, or whose both ends moved apart, keeps each point's distance from the
/// origin projected onto the new wall.
double carryShift(const WallFrame& oldWall, const WallFrame& newWall);
/// carryShift of a wall that turned about a point of its line, the face of a plan segment turned about
/// an end it kept: where both ends of the face moved (the mitre at the kept end changed with the turn),
/// each point keeps its distance from where the old and the new line of the face cross, so that the
/// edit reversed carries it back exactly; a wall moved parallel to itself, or turned a right angle or
/// more, keeps carryShift's projection.
double turnedCarryShift(const WallFrame& oldWall, const WallFrame& newWall);
/// Where a point by a wall goes when the wall moves from `from` to `to`: as far into the room as
/// before, at its place along the wall plus `shift` (what carryShift gives).
geom::Vec2 carryOnWall(const WallFrame& from, const WallFrame& to, double shift, geom::Vec2 p);
/// The first wall of a counter-clockwise contour along which the segment a–b lies within 1 mm.
SegmentOnWall segmentWall(const geom::Polygon& contour, geom::Vec2 a, geom::Vec2 b);

}  // namespace qor::model
