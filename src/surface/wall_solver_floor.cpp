// The wall joint solver's link to the floor: walls laid with the floor's tiles in a square lattice
// draw their vertical joints towards the floor's joints along the wall base.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "geom/polygon.h"
#include "layout/lay_pattern.h"
#include "surface/room_jobs.h"
#include "surface/surface.h"
#include "surface/wall_solver_internal.h"

namespace qor::model::wallsolver {

namespace {

// Same tiles (either way round within 0.5 mm), joint and pattern, both laid square to the axes.
bool continuesFloor(const layout::LayoutParams& w, const layout::LayoutParams& f)
{
    // A 600 × 300 wall tile matches a 300 × 600 floor tile through the crosswise test.
    const bool direct = std::abs(w.tileL - f.tileL) < 0.5 && std::abs(w.tileW - f.tileW) < 0.5;
    const bool crosswise = std::abs(w.tileL - f.tileW) < 0.5 && std::abs(w.tileW - f.tileL) < 0.5;
    // std::remainder measures to the nearest multiple of 90, so an angle a hair below 90 passes as
    // well as one a hair above.
    return (direct || crosswise) && std::abs(w.joint - f.joint) < 1e-6 && w.patternId == f.patternId &&
           std::abs(std::remainder(w.angle, 90.0)) <= 1e-6 && std::abs(std::remainder(f.angle, 90.0)) <= 1e-6;
}

}  // namespace

// The result is keyed by position in solver.jobs, not by wall index, which is how shiftCost looks
// it up. It has to be filled before the shift plans are made, since their trial scores already
// include the floor term. The solver's contour must be set, and level must hold the tile key of
// each linked job, as at() throws otherwise.
std::map<std::int32_t, FloorLink> linkWallsToFloor(const WallSolver& solver, const Job* floorJob,
                                                   geom::Vec2 floorOrigin,
                                                   const std::map<std::string, double>& level)
{
    std::map<std::int32_t, FloorLink> links;
    if (floorJob == nullptr) return links;
    layout::LayoutParams floor = floorJob->params;
    // The floor is laid from the origin chosen for it, not from the one stored in its job.
    floor.origin = floorOrigin;
    // The floor is laid once, when the first wall continues it, and read for every such wall.
    bool laid = false;
    layout::LayoutResult floorLayout;
    for (std::size_t j = 0; j < solver.jobs.size(); ++j) {
        const Job& job = *solver.jobs[j];
        if (!job.autoStart || !continuesFloor(job.params, floor)) continue;
        if (!laid) {
            floorLayout = layout::layPattern(shapeOf(*floorJob), floor);
            laid = true;
        }
        const layout::ContourWall wall = layout::contourWall(solver.contour, job.wall);
        std::vector<double> joints = floorJointsOnWall(floorLayout, floor.joint, wall);
        const JointPhase phase = wallJointPhase(shapeOf(job), job.params, level.at(job.tileKey));
        // A wall left without a link gets no floor term in shiftCost.
        if (phase.period > 0.0 && !joints.empty())
            links[static_cast<std::int32_t>(j)] = {phase.phase, phase.period, std::move(joints), wall.length};
    }
    return links;
}

// Returns distances in mm from the wall's origin, ascending and at least 0.5 mm apart. A floor
// that failed to lay gives an empty list.
std::vector<double> floorJointsOnWall(const layout::LayoutResult& floor, double joint, const layout::ContourWall& wall)
{
    std::vector<double> joints;
    if (!floor.error.empty()) return joints;
    for (const auto& piece : floor.pieces) {
        // A piece counts as lying along the wall when a corner of its bounding box is within 1 mm
        // of the wall's line.
        const geom::Box& b = piece.bounds;
        bool touches = false;
        for (geom::Vec2 corner : {geom::Vec2{b.minX, b.minY}, geom::Vec2{b.maxX, b.minY}, geom::Vec2{b.maxX, b.maxY},
                                  geom::Vec2{b.minX, b.maxY}})
            touches = touches || std::abs(geom::dot(corner - wall.origin, wall.normal)) <= 1.0;
        if (!touches || piece.outline.empty()) continue;
        double lo = 1e300;
        double hi = -1e300;
        for (geom::Vec2 v : piece.outline) {
            const double along = geom::dot(v - wall.origin, wall.direction);
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
        // A joint's centre lies half a joint beyond the tile edge. With a 2 mm joint, tiles
        // spanning 0 to 600 and 602 to 1202 give −1, 601, 601 and 1203. The −1 is dropped as too
        // near the wall's end, and the two 601s are merged below.
        for (double at : {lo - joint / 2.0, hi + joint / 2.0})
            if (at > 1.0 && at < wall.length - 1.0) joints.push_back(at);
    }
    // The merging below compares neighbours, and meanJointGap runs a binary search on the list, so
    // both need this order.
    std::sort(joints.begin(), joints.end());
    std::vector<double> kept;
    for (double v : joints)
        if (kept.empty() || v - kept.back() >= 0.5) kept.push_back(v);
    return kept;
}

JointPhase wallJointPhase(const geom::Shape& outline, const layout::LayoutParams& params, double level)
{
    layout::LayoutParams p = params;
    // Laying with x at 0 makes the phase an offset that meanJointGap can add to any trial origin.
    p.origin = {0.0, level};
    const layout::LayoutResult result = layout::layPattern(outline, p);
    if (!result.error.empty()) return {};
    const double period = layout::latticePeriodAlong(params, {1.0, 0.0});
    // The bottom row's leftmost whole tile edge; the first piece wins a tie.
    double first = 0.0;
    bool found = false;
    for (const auto& piece : result.pieces) {
        if (!(piece.bounds.minY < 1.0) || piece.outline.empty()) continue;
        const double minX = geom::bounds(piece.outline).minX;
        if (!found || minX < first) {
            first = minX;
            found = true;
        }
    }
    if (!found) return {};
    // Half a joint left of the tile edge is the joint's centre, the same reference
    // floorJointsOnWall uses. An edge at 0 with a 2 mm joint gives a phase of −1.
    return {first - params.joint / 2.0, period};
}

// With phase −1, period 602, length 1500 and floor joints at 601 and 1203, x = 0 puts the wall
// joints at 601 and 1203, a mean gap of 0. At x = 10 they fall at 9, 611 and 1213, with gaps of
// 592, 10 and 10 and a mean of 204.
double meanJointGap(const FloorLink& link, double x)
{
    // The value −1 means there is nothing to compare, and shiftCost adds a cost for positive gaps
    // alone. A period of zero or less must not reach the loop, which would never advance past the
    // wall's end.
    if (!(link.period > 0.0) || link.floorJoints.empty()) return -1.0;
    double sum = 0.0;
    int k = 0;
    // The wall's vertical joints lie at x + phase + i × period.
    for (double e = wrapPeriod(x + link.phase, link.period); e < link.length - 1.0; e += link.period) {
        if (!(e > 1.0)) continue;
        const auto& joints = link.floorJoints;
        const auto above = std::lower_bound(joints.begin(), joints.end(), e);
        double nearest = 1e300;
        if (above != joints.end()) nearest = *above - e;
        // The nearest floor joint is either the first one at or after e or the one just before it;
        // at the ends of the list just one of them exists.
        if (above != joints.begin()) nearest = std::min(nearest, e - *std::prev(above));
        sum += nearest;
        ++k;
    }
    return k == 0 ? -1.0 : sum / k;
}

}  // namespace qor::model::wallsolver
