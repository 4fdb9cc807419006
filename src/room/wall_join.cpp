#include "room/wall_join.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "room/arc_walls.h"
#include "room/door_swing.h"
#include "room/plan_edits.h"
#include "room/plan_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

Vec2 endPoint(const Wall& wall, bool first) { return first ? wall.points.front() : wall.points.back(); }

// A wall to join with, and which ends of the two walls meet.
struct Partner {
    std::size_t index = 0;
    bool atWallFirst = false;
    bool atPartnerFirst = false;
};

// The first open wall of the same build with a free end at an end of the wall, the end pairs tried
// first-first, first-last, last-first, last-last.
std::optional<Partner> findPartner(const FloorPlan& plan, const Wall& wall)
{
    static constexpr std::pair<bool, bool> kPairs[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    if (wall.points.size() < 2) return std::nullopt;
    for (std::size_t k = 0; k < plan.walls.size(); ++k) {
        const Wall& q = plan.walls[k];
        if (q.id == wall.id || q.points.size() < 2 || !wall.sameBuild(q) || q.isClosed(plan.joinTolerance))
            continue;
        for (const auto& [wallFirst, partnerFirst] : kPairs) {
            const Vec2 joint = endPoint(q, partnerFirst);
            if (distance(endPoint(wall, wallFirst), joint) <= plan.joinTolerance &&
                !plan.pointUsedByOthers(q, joint, wall.id))
                return Partner{k, wallFirst, partnerFirst};
        }
    }
    return std::nullopt;
}

// Chains the wall with this id onto the end of its partner, which keeps its own id and takes the
// openings of both; returns the partner's id.
std::string mergeIntoPartner(FloorPlan& plan, const std::string& wallId, const Partner& partner, double kinkAngle)
{
    // Orient both so that the partner ends and (a copy of) the wall starts at the joint.
    Wall piece = *plan.findWall(wallId);
    Wall& q = plan.walls[partner.index];
    const std::vector<OpeningAnchor> pieceAnchors = plan.openingAnchors(piece);
    const std::vector<OpeningAnchor> partnerAnchors = plan.openingAnchors(q);
    if (partner.atPartnerFirst) reverseWallWithOpenings(plan, q);
    if (!partner.atWallFirst) reverseWallWithOpenings(plan, piece);

    // Chain the axes; the joint point is the partner's.
    fitBulgesToSegments(q);
    fitBulgesToSegments(piece);
    q.points.insert(q.points.end(), piece.points.begin() + 1, piece.points.end());
    q.bulges.insert(q.bulges.end(), piece.bulges.begin(), piece.bulges.end());
    if (q.name.empty()) q.name = piece.name;
    const std::string mergedId = q.id;
    erase_if(plan.walls, [&](const Wall& w) { return w.id == wallId; });

    // Tidy the merged axis and hang the openings of both walls on it.
    Wall& merged = *plan.findWall(mergedId);
    plan.removeStraightKinks(merged, kinkAngle);
    reattachOpenings(pieceAnchors, merged);
    reattachOpenings(partnerAnchors, merged);
    return mergedId;
}

// Whether inner point i lies on a nearly straight run of straight segments and only this wall uses it.
bool isStraightKink(const FloorPlan& plan, const Wall& wall, std::size_t i, double maxSine)
{
    if (wall.bulges[i - 1] != 0 || wall.bulges[i] != 0) return false;
    const Vec2 d1 = wall.points[i] - wall.points[i - 1];
    const Vec2 d2 = wall.points[i + 1] - wall.points[i];
    const double h = distance({}, d1);
    const double m = distance({}, d2);
    if (!(h > 1e-6 && m > 1e-6) || !(geom::dot(d1, d2) > 0)) return false;
    return std::fabs(geom::cross(d1, d2)) <= h * m * maxSine && !plan.pointUsedByOthers(wall, wall.points[i]);
}

}  // namespace

bool Wall::isClosed(double tolerance) const
{
    return points.size() >= 3 && distance(points.front(), points.back()) <= tolerance;
}

bool Wall::sameBuild(const Wall& other) const
{
    return std::fabs(thickness - other.thickness) < 0.5 && std::fabs(height - other.height) < 0.5 &&
           justify == other.justify && material == other.material;
}

void Wall::reverse()
{
    const int n = segmentCount(*this);
    std::vector<double> reversed(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
        const double b = segmentBulge(*this, n - 1 - k);
        if (b != 0) reversed[static_cast<std::size_t>(k)] = -b;
    }
    std::reverse(points.begin(), points.end());
    bulges = std::move(reversed);
}

void reverseWallWithOpenings(FloorPlan& plan, Wall& wall)
{
    const int n = segmentCount(wall);
    editEach(plan.openings, [&](const PlanOpening& o) { return o.wall == wall.id; }, [&](PlanOpening& o) {
        if (o.segment >= 0 && o.segment < n) {
            o.along = wallSegment(wall, o.segment).length() - o.along;
            o.segment = n - 1 - o.segment;
        }
        turnDoorSides(o);
    });
    wall.reverse();
}

bool FloorPlan::pointUsedByOthers(const Wall& wall, Vec2 point, std::string_view secondId) const
{
    for (const Wall& other : walls) {
        if (other.id == wall.id || (!secondId.empty() && other.id == secondId)) continue;
        for (const Vec2& p : other.points) {
            if (distance(p, point) <= joinTolerance) return true;
        }
    }
    return false;
}

void FloorPlan::removeStraightKinks(Wall& wall, double kinkAngle) const
{
    const double maxSine = std::sin(kinkAngle * std::numbers::pi / 180.0);
    fitBulgesToSegments(wall);
    std::size_t i = 1;
    while (i + 1 < wall.points.size()) {
        if (!isStraightKink(*this, wall, i, maxSine)) {
            ++i;
            continue;
        }
        // The merged segment keeps the bulge of the one before, which is straight.
        wall.points.erase(wall.points.begin() + static_cast<std::ptrdiff_t>(i));
        wall.bulges.erase(wall.bulges.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::string FloorPlan::joinWallAtFreeEnds(std::string wallId, double kinkAngle)
{
    // Merge at free ends, at most once at each end of the drawn piece.
    for (int merges = 0; merges < 2; ++merges) {
        const Wall* wall = findWall(wallId);
        if (!wall) return wallId;
        if (wall->isClosed(joinTolerance)) break;
        const std::optional<Partner> partner = findPartner(*this, *wall);
        if (!partner) break;
        wallId = mergeIntoPartner(*this, wallId, *partner, kinkAngle);
    }

    // The wall that holds the piece loses its straight kinks in any case.
    if (Wall* wall = findWall(wallId)) {
        const std::vector<OpeningAnchor> anchors = openingAnchors(*wall);
        removeStraightKinks(*wall, kinkAngle);
        reattachOpenings(anchors, *wall);
    }
    return wallId;
}

}  // namespace qor::model
