/*
 * Rates views of a room by sampling its surfaces and adding up the weights of the samples a viewer
 * would see. Interest points and door leaves are gathered once per room and passed to viewScore
 * for each spot and direction. Corner spots are only proposals here; standingSpotOk decides
 * whether one can be used. pickDoorView then compares the finished scores and alone converts plan
 * millimetres to scene coordinates.
 */
#include "viewport/door_view_search.h"

#include <algorithm>
#include <cmath>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/room.h"
#include "room/door_swing.h"

namespace qor::viewport::detail {

namespace {

constexpr double kFinishedWall = 0.125;
constexpr double kBareWallFactor = 0.25;
constexpr double kFloorWeight = 0.075;

// Segment a→b against the obstacle c→e: the ends of a→b excluded, those of the obstacle included.
bool crossesObstacle(geom::Vec2 a, geom::Vec2 b, geom::Vec2 c, geom::Vec2 e)
{
    const double den = (e.y - c.y) * (b.x - a.x) - (e.x - c.x) * (b.y - a.y);
    // Parallel segments count as not crossing, even when they overlap.
    if (std::abs(den) < 1e-9) return false;
    // t is the position along the sight line and u the position along the obstacle. Excluding the
    // ends of the sight line keeps a point that lies exactly on a leaf from being hidden by that
    // leaf.
    const double t = ((c.x - a.x) * (e.y - c.y) - (c.y - a.y) * (e.x - c.x)) / den;
    if (!(t > 0.0 && t < 1.0)) return false;
    const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / den;
    return u >= 0.0 && u <= 1.0;
}

void addWallPoints(const model::Room& room, const geom::Polygon& p, std::size_t i, std::vector<InterestPoint>& out)
{
    const std::size_t n = p.size();
    const geom::Vec2 a = p[i], b = p[(i + 1) % n];
    const double len = geom::distance(a, b);
    if (len < 1.0 || room.height <= 250.0) return;
    double weight = kFinishedWall;
    // A wall without a finish still counts, but its points drop from 0.125 to 0.03125.
    if (!room.finishes.contains(model::wallKey(static_cast<int>(i)))) weight *= kBareWallFactor;
    const geom::Vec2 d = b - a;
    // Points sit 5 mm in front of the wall; the left normal leads into the room only because the
    // caller passes a counter-clockwise polygon.
    const geom::Vec2 inward = geom::Vec2{-d.y, d.x} * (5.0 / len);
    // Samples start half a step in from the end b: a wall 1000 long and 2600 high gets columns at
    // 125, 375, 625 and 875 and heights from 250 to 2250, which makes 20 points.
    for (double u = 125.0; u < len; u += 250.0) {
        const geom::Vec2 w = b + (a - b) * (u / len) + inward;
        for (double z = 250.0; z < room.height; z += 500.0) out.push_back({w.x, w.y, z, weight});
    }
}

}  // namespace

std::vector<InterestPoint> viewInterestPoints(const model::Room& room)
{
    std::vector<InterestPoint> out;
    const geom::Polygon p = geom::ccw(room.contour);
    for (std::size_t i = 0; i < p.size(); ++i) addWallPoints(room, p, i, out);
    // Unlike a bare wall, an unfinished floor adds no points at all.
    if (!room.finishes.contains(model::floorKey())) return out;
    const geom::Box box = geom::bounds(p);
    // The grid covers the bounding box, so the contains test drops cells outside an L-shaped room,
    // for example.
    for (double x = box.minX + 125.0; x < box.maxX; x += 250.0) {
        for (double y = box.minY + 125.0; y < box.maxY; y += 250.0) {
            if (geom::contains(p, {x, y})) out.push_back({x, y, 0.0, kFloorWeight});
        }
    }
    return out;
}

std::vector<Obstacle> doorLeafSegments(const model::Room& room)
{
    std::vector<Obstacle> out;
    for (const model::Opening& o : room.openings) {
        const model::DoorSwing s = model::doorSwing(room, o);
        if (s.valid && s.doorType == model::DoorType::Swing && !o.swingOut) {
            out.push_back({s.hinge, s.hinge + s.normal * s.width});
        }
    }
    return out;
}

std::vector<std::pair<geom::Vec2, geom::Vec2>> cornerViewCandidates(const geom::Polygon& contour)
{
    std::vector<std::pair<geom::Vec2, geom::Vec2>> out;
    const std::size_t n = contour.size();
    if (n == 0) return out;
    geom::Vec2 centroid;
    for (geom::Vec2 p : contour) centroid = centroid + p;
    centroid = centroid * (1.0 / static_cast<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Vec2 v = contour[i], prev = contour[(i + n - 1) % n], next = contour[(i + 1) % n];
        // The sum of the two unit edge vectors points along the bisector whatever the edge
        // lengths. A corner at (0, 0) with neighbours at (3000, 0) and (0, 2000) gives (1, 1) and
        // a spot near (297, 297). At a reflex corner it points out of the room, and standingSpotOk
        // refuses a spot that lands outside.
        const geom::Vec2 b = (next - v) * (1.0 / std::max(geom::distance(next, v), 1e-9)) +
                             (prev - v) * (1.0 / std::max(geom::distance(prev, v), 1e-9));
        const double bl = geom::length(b);
        // On a straight run the two vectors cancel out and there is no bisector to follow.
        if (bl < 1e-6) continue;
        const geom::Vec2 spot = v + b * (420.0 / bl);
        const geom::Vec2 c = centroid - spot;
        const double cl = geom::length(c);
        // A spot closer than 300 to the mean is dropped, which also rules out dividing by a length
        // near zero.
        if (cl >= 300.0) out.emplace_back(spot, c * (1.0 / cl));
    }
    return out;
}

bool standingSpotOk(const model::Room& room, geom::Vec2 p)
{
    const geom::Polygon& c = room.contour;
    if (!geom::contains(c, p)) return false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (geom::segmentDistance(p, c[i], c[(i + 1) % c.size()]) < 250.0) return false;
    }
    // Only solids reaching into the band between 1400 and 1800 block a spot: a 900 high base does
    // not, a 2000 high column from the floor does, and a box hung at 1900 does not.
    return std::none_of(room.solids.begin(), room.solids.end(), [&](const model::Solid& s) {
        return s.elevation + s.height > 1400.0 && s.elevation < 1800.0 && geom::contains(s.footprint, p);
    });
}

double viewScore(const model::Room& room, const std::vector<InterestPoint>& points, geom::Vec2 spot, geom::Vec2 d,
                 double hfov, double aspect, const std::vector<Obstacle>& obstacles)
{
    // Dividing by 360 halves the angle while converting it to radians.
    const double t = std::tan(hfov * std::numbers::pi / 360.0), tv = t / aspect;
    double score = 0.0;
    for (const InterestPoint& p : points) {
        const geom::Vec2 target{p.x, p.y}, e = target - spot;
        const double along = geom::dot(e, d);
        // Outside the field of view about an eye height of 1350 mm.
        if (along < 300.0 || std::abs(e.y * d.x - e.x * d.y) > along * t) continue;
        // With a vertical half-tangent of 0.5, a point 1000 ahead must lie between 850 and 1850
        // high, and floor points only come into view from about 2700 ahead.
        if (std::abs(p.z - 1350.0) > along * tv) continue;
        // The sight line is sampled at three places rather than intersected with the contour; one
        // sample outside the room discards the point.
        const auto inside = [&](double s) { return geom::contains(room.contour, spot + e * s); };
        if (!inside(0.25) || !inside(0.5) || !inside(0.75)) continue;
        // Points at 2000 or higher are counted as seen over a leaf, so of the wall heights only
        // 250 to 1750 can be hidden by one.
        const bool hidden = p.z < 2000.0 && std::any_of(obstacles.begin(), obstacles.end(), [&](const Obstacle& o) {
                                return crossesObstacle(spot, target, o.a, o.b);
                            });
        if (!hidden) score += p.weight;
    }
    return score;
}

DoorView pickDoorView(const std::vector<ViewCandidate>& candidates, const geom::Polygon& contour, double hfov,
                      geom::Vec2 origin)
{
    if (candidates.empty()) return {};
    const ViewCandidate* best = nullptr;
    const ViewCandidate* bestPrimary = nullptr;
    for (const ViewCandidate& c : candidates) {
        if (!best || c.score > best->score) best = &c;
        if (c.primary && (!bestPrimary || c.score > bestPrimary->score)) bestPrimary = &c;
    }
    // A spot near the door is preferred unless a corner is clearly better: against a best score of
    // 10, a primary one wins at 7.5 but not at 7.4. When every score is 0, the primary one is
    // taken.
    const ViewCandidate& pick = bestPrimary && bestPrimary->score >= 0.75 * best->score ? *bestPrimary : *best;
    double far = 800.0;
    for (geom::Vec2 p : contour) far = std::max(far, geom::dot(p - pick.spot, pick.dir));
    // The target lies at 80 percent of the way to the farthest contour point, but at least 800
    // ahead: 5000 gives 4000, while 900 would give 720 and is raised to 800.
    const double reach = std::max(800.0, 0.8 * far);
    return {true, toScene(pick.spot, 1600.0, origin), toScene(pick.spot + pick.dir * reach, 1100.0, origin), hfov};
}

}  // namespace qor::viewport::detail
