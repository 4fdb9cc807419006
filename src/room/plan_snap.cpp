/*
 * Finds the plan feature to snap a query point to by scanning walls, then columns, in one pass.
 * Each candidate goes through one shared distance test into the slot of its class, which holds
 * just the closest so far. The slots are compared only by rank at the end, so distance decides
 * within a class and never between classes.
 */
#include "room/plan_snap.h"

#include <cmath>

#include "room/plan_walls.h"

namespace qor::model {
namespace {

using geom::Vec2;

// The best candidate of one priority class; an earlier candidate keeps its place on a tie.
struct SnapSlot {
    PlanSnap best;
    bool filled = false;
};

struct SnapSearch {
    Vec2 query;
    double radius = 0.0;
    SnapSlot points;     // wall points and column vertices
    SnapSlot midpoints;
    SnapSlot nearest;

    void offer(SnapSlot& slot, PlanSnapKind kind, Vec2 p, const std::string& id, int segment, int vertex)
    {
        const double d = std::hypot(p.x - query.x, p.y - query.y);
        // The negated comparisons also turn away a NaN distance; a candidate exactly at the radius
        // is accepted.
        if (!(d <= radius) || (slot.filled && !(d < slot.best.distance))) return;
        slot.best = {kind, p, id, segment, vertex, d};
        slot.filled = true;
    }
};

void offerWall(SnapSearch& search, const Wall& wall, const PlanSnapOptions& options)
{
    if (options.points)
        for (int k = 0; k < static_cast<int>(wall.points.size()); ++k)
            search.offer(search.points, PlanSnapKind::WallPoint, wall.points[k], wall.id, -1, k);
    for (int i = 0; i < segmentCount(wall); ++i) {
        const WallSegment s = wallSegment(wall, i);
        if (options.midpoints)
            search.offer(search.midpoints, PlanSnapKind::Midpoint, s.pointAt(s.length() / 2.0), wall.id, i, -1);
        if (options.nearest)
            search.offer(search.nearest, PlanSnapKind::Nearest, s.pointAt(s.project(search.query)), wall.id,
                         i, -1);
    }
}

}  // namespace

PlanSnap snapToPlan(const FloorPlan& plan, Vec2 query, const PlanSnapOptions& options)
{
    SnapSearch search;
    search.query = query;
    search.radius = options.radius;
    for (const Wall& wall : plan.walls)
        if (options.skipWall.empty() || wall.id != options.skipWall) offerWall(search, wall, options);
    // Column vertices compete in the wall points' slot, and since walls were offered first, a wall
    // point wins at equal distance.
    if (options.columnVertices)
        for (const Column& column : plan.columns)
            for (int k = 0; k < static_cast<int>(column.polygon.size()); ++k)
                search.offer(search.points, PlanSnapKind::ColumnVertex, column.polygon[k], column.id, -1, k);
    // With radius 10, a wall point 8 away is returned even if a midpoint lies 2 away.
    for (const SnapSlot* slot : {&search.points, &search.midpoints, &search.nearest})
        if (slot->filled) return slot->best;
    return {};
}

}  // namespace qor::model
