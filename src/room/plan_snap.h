#pragma once
// What in the floor plan lies near a point, for the drawing tools: wall points and column vertices
// first, then segment midpoints, then the nearest point on a segment.

#include <cstdint>
#include <string>

#include "geom/geometry.h"
#include "model/floor_plan.h"

namespace qor::model {

/// What a snap hit.
enum class PlanSnapKind : std::int32_t { None = 0, WallPoint = 1, Midpoint = 2, Nearest = 3, ColumnVertex = 4 };

/// A snap query: how far to look, a wall to ignore and which candidates count.
struct PlanSnapOptions {
    double radius = 0.0;   ///< mm, the largest accepted distance
    std::string skipWall;  ///< wall id to ignore; empty ignores none
    bool points = true;
    bool midpoints = true;
    bool nearest = true;
    bool columnVertices = true;
};

/// The snap found; kind None with the other fields at their defaults when nothing is in reach.
struct PlanSnap {
    PlanSnapKind kind = PlanSnapKind::None;
    geom::Vec2 point;
    std::string id;    ///< wall or column id
    int segment = -1;  ///< segment index of a midpoint or nearest hit
    int vertex = -1;   ///< point index of a wall point or column vertex hit
    double distance = 0.0;
};

/// The closest point-like candidate within reach, else the closest midpoint, else the nearest point.
PlanSnap snapToPlan(const FloorPlan& plan, geom::Vec2 query, const PlanSnapOptions& options);

}  // namespace qor::model
