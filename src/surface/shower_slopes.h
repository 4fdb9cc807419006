#pragma once
// The solved floor of a shower zone: plane pieces that fall towards the drain, the lines where they
// meet and the height marks, with the floor height at any plan point, the final measuring of heights
// and slope screed, and the plane-geometry helpers the slope schemes share.
//
// Heights are millimetres from the room floor, negative below it; a slope fraction is the zone's
// slope percentage divided by 100. The point-drain and linear-drain schemes that fill the planes are
// declared in point_drain.h and linear_drain.h.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "surface/surface.h"

namespace qor::model {

/// One plane piece of a shower floor: the plane z = h0 + gx·x + gy·y over the region it covers.
struct SlopePlane {
    std::int32_t index = 0;  ///< position in the geometry's plane list
    geom::Polygon outline;   ///< the region before the grate was cut out; may be empty
    geom::Polygon polygon;   ///< outer contour of the region with the grate cut out
    std::vector<geom::Polygon> holes;
    double h0 = 0.0;
    double gx = 0.0;
    double gy = 0.0;
    double slopePct = 0.0;  ///< 100·|(gx, gy)|
    geom::Vec2 downhill;    ///< unit direction of steepest descent; (0, 0) for a flat plane
    SurfaceFrame frame;     ///< origin (0, 0, h0), axes (1, 0, gx) and (0, 1, gy): face coordinates are plan x, y

    /// Fills slopePct, downhill and frame from h0, gx and gy.
    void finish();
    /// The outline when there is one, else the polygon; heights and volumes are measured on it.
    const geom::Polygon& boundary() const;
};

/// A plan segment along which two slope planes meet.
struct BreakLine {
    geom::Vec2 a;
    geom::Vec2 b;
};

/// A height written on the plan: the drain top or a zone corner.
struct HeightMark {
    geom::Vec2 at;
    double z = 0.0;
    std::string label;  ///< already translated
};

/// The solved floor of one shower zone, built on demand and never stored; test `error` first.
struct ShowerGeometry {
    std::vector<SlopePlane> planes;
    std::vector<BreakLine> breakLines;
    geom::Polygon outline;  ///< the zone polygon, counter-clockwise
    geom::Polygon grate;    ///< the drain grate, counter-clockwise; cut out of every plane
    double topHeight = 0.0;  ///< the edge height before solving; the highest height after measuring
    double drainTop = 0.0;
    double rise = 0.0;  ///< topHeight − drainTop after measuring
    std::vector<HeightMark> marks;  ///< the drain top first, then the zone corners in outline order
    double screedVolume = 0.0;  ///< slope screed above the drain top, litres (m² × mm)
    std::string error;  ///< empty when the geometry is usable
};

/// Adds the corner marks, the highest height, the rise and the screed volume of a solved geometry.
void measureShowerGeometry(ShowerGeometry& geometry);
/// The floor height at a plan point: the plane whose boundary is nearest (the first of equals).
double slopeHeightAt(const ShowerGeometry& geometry, geom::Vec2 point);
/// A counter-clockwise square of side 2 km standing on the line through the origin along the unit
/// direction, on its left (side +1) or right (side −1).
geom::Polygon halfPlane(geom::Vec2 origin, geom::Vec2 direction, int side);
/// The part of the line origin + t·direction inside the polygon, from its first to its last crossing;
/// false when it crosses over less than 1e-6.
bool chordAlong(const geom::Polygon& polygon, geom::Vec2 origin, geom::Vec2 direction, geom::Vec2& a, geom::Vec2& b);
/// The area centroid; the mean of the vertices when the area vanishes; (0, 0) when empty.
geom::Vec2 polygonCentroid(const geom::Polygon& polygon);

/// The region minus the geometry's grate.
std::vector<geom::Shape> withoutGrate(const ShowerGeometry& geometry, const geom::Shape& region);
/// The part of largest area (outer minus holes), the first of equals; null when there is none.
const geom::Shape* largestShape(const std::vector<geom::Shape>& shapes);
/// Appends a finished plane over the region with the given outline, numbered after the planes before it.
void appendSlopePlane(ShowerGeometry& geometry, const geom::Polygon& outline, const geom::Shape& region,
                      double h0, double gx, double gy);

}  // namespace qor::model
