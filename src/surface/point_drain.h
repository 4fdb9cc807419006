#pragma once
// The envelope floor around a point drain: every zone side is a level edge at the edge height and
// falls in one plane to the drain. Sides the grate almost touches get no plane of their own; their
// triangle goes to the neighbouring planes, so a drain at a wall gives three planes and a drain in
// a corner two.

#include <cstdint>
#include <string>
#include <vector>

#include "geom/geometry.h"
#include "surface/shower_slopes.h"

namespace qor::model {

/// Which planes take a side's triangle: `first` its start, `second` its end, cut at the foot of the
/// perpendicular from the drain when `split` is set.
struct SideOwner {
    std::int32_t first = 0;
    std::int32_t second = 0;
    bool split = false;
};

/// The zone sides as seen from a point drain, and the drain top they fix.
struct PointDrainSides {
    std::vector<double> distances;  ///< from the drain to each side's line, positive inside
    std::vector<bool> pressed;      ///< the grate is too near the side for a plane of its own
    std::vector<SideOwner> owners;
    double drainTop = 0.0;
};

/// Classifies the sides of the counter-clockwise outline around the drain centre for a grate side,
/// and sets the drain top so that the farthest free side falls at the slope fraction; false with a
/// translated message when a side is not seen from the drain or the grate touches three sides. Sides
/// that follow one curve (the chords of a curved wall the zone stands along) count as one side there.
bool classifyPointDrainSides(const geom::Polygon& outline, geom::Vec2 drain, double grate, double edgeHeight,
                             double slope, PointDrainSides& sides, std::string& error);
/// Appends the envelope planes and break lines; the geometry's drainTop and grate must be set.
void pointEnvelopePlanes(const geom::Polygon& outline, geom::Vec2 drain, const std::vector<bool>& pressed,
                         const std::vector<SideOwner>& owners, double edgeHeight, ShowerGeometry& geometry);

}  // namespace qor::model
