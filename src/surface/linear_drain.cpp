/*
 * Splits the zone outline along the grate axis and covers it with one or two sloping planes that
 * meet the drain top on that axis. The reach of each side decides how many planes there are and
 * which reach fixes the drain top. That height has to be stored in the geometry before the planes
 * are built, because their slopes and offsets are derived from it.
 */
#include "surface/linear_drain.h"

#include <algorithm>
#include <cmath>

#include "geom/boolean.h"
#include "geom/polygon.h"
#include "surface/shower_helpers.h"

namespace qor::model {

using geom::Vec2;

namespace {

// The specs of the floor and the reach that fixes the drain top; the axis chord is a break line
// only between two balanced slopes.
struct SlopeChoice {
    std::vector<SidePlaneSpec> specs;
    double reach = 0.0;
    bool axisBreak = false;
};

const GrateSide& sideOf(const std::array<GrateSide, 2>& sides, int side) { return side > 0 ? sides[0] : sides[1]; }

SlopeChoice chooseSlopes(const geom::Polygon& outline, const std::array<GrateSide, 2>& sides, double width,
                         double slope)
{
    // A side needs this reach to get a plane of its own: 80 mm for a grate 100 mm wide.
    const double g = width / 2.0 + 30.0;
    const double rPlus = sides[0].reach;
    const double rMinus = sides[1].reach;
    const double big = std::max(rPlus, rMinus);
    const double small = std::min(rPlus, rMinus);
    if (rPlus >= g && rMinus >= g) {
        if (small < std::max(0.3 * big, width / 2.0 + 250.0)) {
            // Lopsided: the larger side rises to the edge; the smaller keeps the zone's slope.
            const GrateSide& larger = rPlus >= rMinus ? sides[0] : sides[1];
            // With reaches 1200 and 250, width 100 and slope 0.02, the drop is 24 mm. Rising to
            // the edge over 250 mm would take a slope of 0.096, so the short side keeps 0.02 and
            // ends 19 mm below the edge height.
            const GrateSide& other = rPlus >= rMinus ? sides[1] : sides[0];
            return {{{larger.pieces, larger.side, -1.0}, {other.pieces, other.side, slope}}, big, false};
        }
        // Both sides end at the edge height, so the shorter one is steeper: reaches 1000 and 500
        // at 0.02 give 0.02 and 0.04.
        return {{{sides[0].pieces, 1, -1.0}, {sides[1].pieces, -1, -1.0}}, big, true};
    }
    int rising = rPlus >= rMinus ? 1 : -1;
    if (rPlus >= g)
        rising = 1;
    else if (rMinus >= g)
        rising = -1;
    // The outline stays whole here, so the same plane runs on across the axis over the narrow
    // strip.
    return {{{{{outline, {}}}, rising, -1.0}}, sideOf(sides, rising).reach, false};
}

}  // namespace

std::array<GrateSide, 2> grateSides(const geom::Polygon& outline, Vec2 a, Vec2 u)
{
    std::array<GrateSide, 2> sides{GrateSide{1, {}, 0.0}, GrateSide{-1, {}, 0.0}};
    for (GrateSide& s : sides) {
        s.pieces = geom::clipTo({outline, {}}, halfPlane(a, u, s.side));
        // The distance is the cross product of u with the vertex offset, in mm only while u has
        // unit length.
        for (const geom::Shape& piece : s.pieces)
            for (const Vec2 v : piece.outer)
                s.reach = std::max(s.reach, s.side * ((v.y - a.y) * u.x - (v.x - a.x) * u.y));
    }
    return sides;
}

void solveLinearSlopes(const ShowerZone& zone, ShowerGeometry& geometry, double edgeHeight, double slope)
{
    const GrateFrame frame = drainGrateFrame(zone);
    const Vec2 a = zone.drain.a;
    const Vec2 u = frame.axis;
    const std::array<GrateSide, 2> sides = grateSides(geometry.outline, a, u);
    const SlopeChoice choice = chooseSlopes(geometry.outline, sides, frame.width, slope);
    Vec2 from;
    Vec2 to;
    if (choice.axisBreak && chordAlong(geometry.outline, a, u, from, to)) geometry.breakLines.push_back({from, to});
    geometry.drainTop = edgeHeight - slope * choice.reach;
    sidePlanes(geometry, choice.specs, sides, a, {-u.y, u.x}, edgeHeight, slope);
}

void sidePlanes(ShowerGeometry& geometry, const std::vector<SidePlaneSpec>& specs,
                const std::array<GrateSide, 2>& sides, Vec2 a, Vec2 n, double edgeHeight, double slope)
{
    for (const SidePlaneSpec& spec : specs) {
        const double reach = sideOf(sides, spec.side).reach;
        double h = spec.slope;
        // The side whose reach fixed the drain top gets exactly the zone's slope back; a side
        // without reach would divide by zero.
        if (h < 0.0) h = reach > 1e-9 ? (edgeHeight - geometry.drainTop) / reach : slope;
        const double gx = spec.side * h * n.x;
        const double gy = spec.side * h * n.y;
        // Chosen so that the plane passes through a at the drain top; the gradient lies along n,
        // so the height is constant along the axis.
        const double h0 = geometry.drainTop - a.x * gx - a.y * gy;
        for (const geom::Shape& piece : spec.pieces) {
            // Only the first part of a piece carries its outline, so the piece is measured once.
            bool first = true;
            for (const geom::Shape& part : withoutGrate(geometry, piece)) {
                // A skipped sliver leaves the flag set, so the outline goes to the first part that
                // is kept.
                if (geom::area(part) < 1.0) continue;
                appendSlopePlane(geometry, first ? piece.outer : geom::Polygon{}, part, h0, gx, gy);
                first = false;
            }
        }
    }
}

}  // namespace qor::model
