/*
 * Bends one segment of a plan wall into an arc, or straightens it, while its openings stay near
 * their places in the plan. setSegmentArc returns a message when a check refuses the change and an
 * empty string on success. It records the openings' centres, writes the new bulge, then projects
 * those centres onto the changed wall.
 */
#include "room/arc_walls.h"

#include <cmath>
#include <limits>

#include "base/length_format.h"
#include "base/translation.h"
#include "room/plan_edits.h"
#include "room/plan_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

bool hasOpeningOn(const PlanOpeningList& openings, std::string_view wallId, int segment)
{
    for (const PlanOpening& o : openings) {
        if (o.wall == wallId && o.segment == segment) return true;
    }
    return false;
}

}  // namespace

std::string FloorPlan::setSegmentArc(std::string_view wallId, int segment, double sagitta)
{
    // Checks, before anything changes.
    Wall* wall = findWall(wallId);
    if (!wall) return trArgs("стена «%1» не найдена", wallId);
    if (segment < 0 || segment >= segmentCount(*wall)) return trArgs("у стены нет участка %1", segment + 1);
    const bool straighten = std::fabs(sagitta) <= 0.5;
    // Openings on the wall's other segments do not block the bend.
    if (!straighten && hasOpeningOn(openings, wall->id, segment))
        return tr("в участке есть проём — на дуговой стене проёмы пока не ставятся");
    const double chord = distance(wall->points[segment], wall->points[segment + 1]);
    // This also keeps the division by the chord below away from zero.
    if (chord < 1.0) return tr("участок слишком короткий");
    // Written so that a sagitta that is not a number fails here too.
    if (!(std::fabs(sagitta) <= chord / 2 + 1e-6))
        return trArgs("прогиб больше половины хорды (%1 мм)", formatMm(std::trunc(chord / 2)));

    // Set the bulge and put the openings back where they were on the axis; a bulge the segment has
    // already moves none of them, and they keep their records.
    const double bulge = std::fabs(sagitta) < 0.5 ? 0.0 : -2.0 * sagitta / chord;
    // The centres must be taken while the wall still has its old shape.
    const std::vector<OpeningAnchor> anchors =
        bulge == segmentBulge(*wall, segment) ? std::vector<OpeningAnchor>{} : openingAnchors(*wall);
    fitBulgesToSegments(*wall);
    wall->bulges[static_cast<std::size_t>(segment)] = bulge;
    reattachOpenings(anchors, *wall);
    return {};
}

std::vector<OpeningAnchor> FloorPlan::openingAnchors(const Wall& wall)
{
    std::vector<OpeningAnchor> anchors;
    // An opening whose segment number the wall lacks gets no anchor, so its record stays as it is.
    editEach(
        openings,
        [&](const PlanOpening& o) { return o.wall == wall.id && o.segment >= 0 && o.segment < segmentCount(wall); },
        [&](PlanOpening& o) { anchors.push_back({&o, wallSegment(wall, o.segment).pointAt(o.along)}); });
    return anchors;
}

void reattachOpenings(const std::vector<OpeningAnchor>& anchors, const Wall& wall)
{
    for (const OpeningAnchor& anchor : anchors) {
        int best = -1;
        double bestAlong = 0.0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int k = 0; k < segmentCount(wall); ++k) {
            const WallSegment s = wallSegment(wall, k);
            const double along = s.project(anchor.centre);
            const double d = distance(anchor.centre, s.pointAt(along));
            // The first segment is taken whatever its distance, so best stays -1 only for a wall
            // without segments.
            if (best < 0 || d < bestDistance) {
                best = k;
                bestAlong = along;
                bestDistance = d;
            }
        }
        if (best < 0) continue;
        anchor.opening->wall = wall.id;
        anchor.opening->segment = best;
        anchor.opening->along = bestAlong;
    }
}

}  // namespace qor::model
