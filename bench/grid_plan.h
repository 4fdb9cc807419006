#pragma once
// Grid floor plans for the plan benchmarks: cols × rows cells of 4000 × 3000 mm, an arc bottom wall
// bulging outwards, straight horizontal walls across the whole plan, and per cell a vertical wall
// ("v<col>_<row>") with a door and a column, so every vertical wall ends on the middle of a
// horizontal one (a T-junction).

#include <string>
#include <vector>

#include "geom/polygon.h"
#include "model/floor_plan.h"

namespace qor::bench {

/// The size of one cell, mm.
inline constexpr double kCellW = 4000;
inline constexpr double kCellH = 3000;

/// The number of cells across and up.
struct Grid {
    int cols = 1;
    int rows = 1;
};

/// The grid of 1, 10 (5 × 2) or 100 (10 × 10) rooms.
inline Grid gridFor(int rooms)
{
    if (rooms >= 100) return {10, 10};
    if (rooms >= 10) return {5, 2};
    return {1, 1};
}

/// A straight plan wall of the default build.
inline model::Wall wall(std::string id, std::vector<geom::Vec2> points)
{
    model::Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    return w;
}

// "<prefix><col>_<row>", built by appending (GCC 12 warns falsely on chained string additions).
inline std::string cellId(const char* prefix, int col, int row)
{
    std::string id = prefix;
    id += std::to_string(col);
    id += '_';
    id += std::to_string(row);
    return id;
}

/// The id of the vertical wall on the left of a cell.
inline std::string cellWallId(int col, int row) { return cellId("v", col, row); }

/// The grid plan of cols × rows cells.
inline model::FloorPlan gridPlan(Grid g)
{
    model::FloorPlan plan;
    model::Wall bottom = wall("bottom", {});
    for (int i = 0; i <= g.cols; ++i) bottom.points.push_back({i * kCellW, 0});
    bottom.bulges.assign(static_cast<std::size_t>(g.cols), 0.2);
    plan.walls.push_back(bottom);
    for (int j = 1; j <= g.rows; ++j)
        plan.walls.push_back(wall(cellId("h", 0, j), {{0, j * kCellH}, {g.cols * kCellW, j * kCellH}}));

    for (int j = 0; j < g.rows; ++j) {
        for (int i = 0; i <= g.cols; ++i)
            plan.walls.push_back(wall(cellWallId(i, j), {{i * kCellW, j * kCellH}, {i * kCellW, (j + 1) * kCellH}}));
        for (int i = 0; i < g.cols; ++i) {
            model::Column column;
            column.id = cellId("c", i, j);
            column.polygon = geom::rect(i * kCellW + 1200, j * kCellH + 1000, 300, 300);
            plan.columns.push_back(column);
            model::PlanOpening door;
            door.id = cellId("d", i, j);
            door.wall = cellWallId(i, j);
            door.along = kCellH / 2;
            plan.openings.push_back(door);
        }
    }
    return plan;
}

}  // namespace qor::bench
