#pragma once
// Free functions of qor::geom that measure, normalise, test, clip and offset polygons in doubles.
// All are pure and may run on any thread.

#include <optional>
#include <vector>

#include "geom/geometry.h"

namespace qor::geom {

/// The empty box expanded by every vertex.
Box bounds(const Polygon& poly);
/// Shoelace area, positive for a counter-clockwise polygon.
double signedArea(const Polygon& poly);
/// Absolute value of the signed area.
double absArea(const Polygon& poly);
/// Outer absolute area minus the absolute area of each hole.
double area(const Shape& shape);
/// Sum of area over the shapes.
double area(const std::vector<Shape>& shapes);
/// The polygon, reversed when its signed area is negative.
Polygon ccw(Polygon poly);
/// Even-odd point-in-polygon test along the ray towards +x, without tolerance.
bool contains(const Polygon& poly, Vec2 p);
/// (x, y), (x + w, y), (x + w, y + h), (x, y + h).
Polygon rect(double x, double y, double w, double h);
/// Every point rotated about the origin by the angle (degrees), then moved by the offset.
Polygon rotated(const Polygon& poly, double angleDeg, Vec2 offset);
/// Distance from the point to the segment a-b.
double segmentDistance(Vec2 p, Vec2 a, Vec2 b);
/// Whether segments a1-a2 and b1-b2 cross: each one's ends lie strictly on opposite sides of the
/// other's line, so touching and collinear segments do not cross.
bool segmentsCross(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2);
/// Whether segment a-b crosses (as segmentsCross) any edge of the closed polygon.
bool segmentCrossesPolygon(Vec2 a, Vec2 b, const Polygon& poly);
/// The unit vector of v, or the fallback when v is no longer than 1e-9.
Vec2 unitOr(Vec2 v, Vec2 fallback);
/// Distance to the nearest edge, positive inside the shape and negative outside.
double signedDistance(const Shape& shape, Vec2 p);
/// The point of the shape farthest from its edges (grid search); `clearance` receives that distance.
Vec2 labelPoint(const Shape& shape, double* clearance = nullptr);
/// Whether all non-negligible turns have one sign (at least one must remain).
bool isConvex(const Polygon& poly);
/// Whether the polygon's area equals its bounding box's area within the relative tolerance.
bool isBoxLike(const Polygon& poly, double tolerance);
/// Whether any vertex of the outer contour or a hole forms a spike under 3 degrees.
bool hasSharpAngle(const Shape& shape);
/// The polygon without repeated vertices (to the rounding of doubles) and without vertices whose two
/// edges run along one line, straight on or doubling back, the way the polygon booleans return their
/// contours.
Polygon withoutCollinear(Polygon poly);
/// The part of the subject inside the convex clip polygon; keeps the subject's orientation.
Polygon clipConvex(const Polygon& subject, const Polygon& clip);
/// The part of the polygon to the left of the line through a along d, points on the line kept;
/// keeps the polygon's orientation.
Polygon leftOfLine(const Polygon& poly, Vec2 a, Vec2 d);
/// Whether two convex polygons share area; polygons that only touch along an edge or at a corner do not.
bool convexOverlap(const Polygon& a, const Polygon& b);
/// Whether the (convex) piece lies wholly inside the outline and clear of the boxes.
bool fitsInside(const Polygon& outline, const Polygon& piece, const std::vector<Box>& boxes);
/// The polygon made counter-clockwise with every edge moved inward by the distance, mitred.
Polygon offsetPolygon(const Polygon& poly, double distance);
/// Every edge k (vertex k to k + 1) moved along its left normal by distances[k], mitred.
Polygon offsetEdges(const Polygon& poly, const std::vector<double>& distances);
/// Whether anything of area remains after every edge is moved inward by the distance.
bool insetNonEmpty(const Polygon& poly, double distance);
/// insetNonEmpty working in the caller's scratch polygons, for loops that test many distances.
bool insetNonEmpty(const Polygon& poly, double distance, Polygon& scratchA, Polygon& scratchB);
/// The radius of the largest circle inside the convex polygon (the distance up to which insets leave
/// area); negative for fewer than 3 or more than 12 edges.
double convexInradius(const Polygon& poly);
/// The smallest inset distance at which the mitred inset of the polygon changes shape other than by
/// losing an edge that cuts off a corner (an edge with both ends turning left whose neighbours,
/// extended, meet beyond it: past its collapse the inset is that of the polygon with the corner
/// filled); only edge collapses are looked at, so the inset may change earlier where edges that share
/// no vertex meet. Infinity where no such collapse comes, 0 for a degenerate polygon.
double firstLosingCollapse(const Polygon& poly);
/// Whether the mitred opening by the distance (edges moved in, then out again) keeps all of the
/// polygon: the corners whose cutting edges the inset loses (see firstLosingCollapse) filled, every
/// edge moved in keeps its direction and more than the margin of length and no two edges apart from
/// neighbours come nearer than the margin; false for corners under 15 degrees. With corners filled
/// the opening covers more than the polygon.
bool openingKeepsAll(const Polygon& poly, double distance, double margin);
/// Where openingKeepsAll holds, the area the opening grows back to: the polygon's own, more where
/// corners were filled.
std::optional<double> keptOpeningArea(const Polygon& poly, double distance, double margin);

}  // namespace qor::geom
