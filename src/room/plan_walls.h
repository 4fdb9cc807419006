#pragma once
// Exact geometry of plan wall segments. A wall's axis is a polyline whose segment i is straight or a
// circular arc with bulge tan(sweep / 4), positive counter-clockwise; left of a segment is its
// direction of travel turned by +90 degrees. Everything that measures plan walls builds on this.

#include <string_view>
#include <vector>

#include "geom/geometry.h"
#include "model/floor_plan.h"

namespace qor::model {

/// Most chords one arc segment is sampled into, so that an extreme bulge cannot stall a caller.
inline constexpr int kMaxArcChords = 4096;
/// The largest angle one chord of a sampled arc spans, so the most two chords of a curve turn by.
inline constexpr double kMaxChordAngle = 22.5 * geom::kDegree;

/// One straight or arc segment of a plan wall axis.
struct WallSegment {
    geom::Vec2 start;
    geom::Vec2 end;
    bool arc = false;
    geom::Vec2 center;        ///< arc centre; (0,0) when straight
    double radius = 0.0;      ///< mm
    double startAngle = 0.0;  ///< radians, of start seen from center
    double sweep = 0.0;       ///< radians, positive counter-clockwise

    /// Arc length, or the distance from start to end.
    double length() const;
    /// The point at arc length s from start, extrapolated outside [0, length].
    geom::Vec2 pointAt(double s) const;
    /// Unit tangent in the direction of travel at s; (0,0) on a straight segment of zero length.
    geom::Vec2 tangentAt(double s) const;
    /// Distance along the segment of the point's projection, within [0, length].
    double project(geom::Vec2 p) const;

    friend bool operator==(const WallSegment&, const WallSegment&) = default;
};

/// Number of segments: points - 1, or 0 with fewer than two points.
int segmentCount(const Wall& wall);
/// bulges[i] when present, else 0 (straight).
double segmentBulge(const Wall& wall, int i);
/// The geometry of segment i; all zero for an index outside the wall.
WallSegment wallSegment(const Wall& wall, int i);
/// Signed sagitta of segment i, positive when it bulges to the left: -bulge * chord / 2.
double segmentSag(const Wall& wall, int i);
/// Signed sagitta of an arc of the signed radius over the chord; a half circle when too short.
double arcRadiusToSag(double chord, double radius);
/// Whether the text is an id of a room item generated from the plan ("plan:" and more).
bool isPlanKey(std::string_view text);
/// The wall axis as a polyline, every arc sampled into chords within the tolerance.
std::vector<geom::Vec2> wallAxisPolyline(const Wall& wall, double tolerance);
/// Chords that keep an arc within the tolerance, at most 22.5 degrees each; 1 to kMaxArcChords.
int arcStepCount(double radius, double sweep, double tolerance);
/// center + radius * (cos angle, sin angle).
geom::Vec2 pointOnCircle(geom::Vec2 center, double radius, double angle);
/// The vector scaled to length 1; the zero vector stays zero.
geom::Vec2 unitOrZero(geom::Vec2 v);

}  // namespace qor::model
