#pragma once
// Floors that fall to a linear drain: one or two slopes across the grate's axis, or the envelope in
// which every zone side is a level edge falling to the grate. Both read the zone's drain and the
// geometry's counter-clockwise outline and grate, which the caller has checked and stored.

#include <array>
#include <cstdint>
#include <vector>

#include "geom/geometry.h"
#include "model/shower_zone.h"
#include "surface/shower_slopes.h"

namespace qor::model {

/// The zone on one side of the grate axis: +1 left of it seen from a to b, −1 right.
struct GrateSide {
    std::int32_t side = 1;
    std::vector<geom::Shape> pieces;  ///< the zone clipped to this side
    double reach = 0.0;  ///< the farthest distance of a piece vertex from the axis, at least 0
};

/// One plane to build: its pieces, the side it rises on, and a fixed slope fraction or −1 to rise to
/// the edge height at that side's reach.
struct SidePlaneSpec {
    std::vector<geom::Shape> pieces;
    std::int32_t side = 1;
    double slope = -1.0;
};

/// One plane of a linear envelope: its polygons and three plan points whose heights are drainTop +
/// (edge height − drainTop)·weight.
struct EnvelopePiece {
    std::vector<geom::Polygon> pieces;
    geom::Vec2 p0;
    geom::Vec2 p1;
    geom::Vec2 p2;
    double w0 = 0.0;
    double w1 = 0.0;
    double w2 = 0.0;
};

/// The zone outline split by the axis through a along the unit direction u: side +1, then side −1.
std::array<GrateSide, 2> grateSides(const geom::Polygon& outline, geom::Vec2 a, geom::Vec2 u);
/// The one- or two-slope floor across the grate: sets drainTop and appends the planes and, between
/// two balanced slopes, the axis break line. Never fails.
void solveLinearSlopes(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope);
/// Appends the planes of the specs; every plane holds drainTop along the axis through a, whose left
/// normal is n, and rises on its side.
void sidePlanes(ShowerGeometry& geometry, const std::vector<SidePlaneSpec>& specs,
                const std::array<GrateSide, 2>& sides, geom::Vec2 a, geom::Vec2 n, double edgeHeight, double slope);

/// The envelope under a linear grate: sets drainTop and appends the planes, break lines and the
/// drain-top mark; false with a translated message when a side is not seen from the grate or the
/// grate is pressed against every side.
bool solveLinearEnvelope(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope);
/// Appends to side `side` a piece of the polygon alone, flat at the drain top, when its area exceeds 1 mm².
void addFlatPiece(std::vector<std::vector<EnvelopePiece>>& sides, int side, const geom::Polygon& polygon);
/// Appends the plane of one envelope piece, when its polygons and points fix one.
void addEnvelopePlane(ShowerGeometry& geometry, const EnvelopePiece& piece, double edgeHeight);
/// The foot of the perpendicular from the point on the line through p and r.
geom::Vec2 footOnLine(geom::Vec2 point, geom::Vec2 p, geom::Vec2 r);

}  // namespace qor::model
