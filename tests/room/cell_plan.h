#pragma once
// Plans for the synchronisation tests: walls by id and points, and a grid of 4000 × 3000 mm cells
// under an arc bottom wall, with horizontal walls across the plan and per cell a vertical wall on its
// left with a door 1500 mm along it and a column of 300 × 300 mm standing free; and a synchronisation
// on a thread that never synchronised, to hold a warm one against; and the check that rooms derived
// again through a memo are those a fresh derivation gives.

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/plan_rooms.h"
#include "room/plan_sync.h"

namespace qor::model::testing {

inline Wall planWall(std::string id, std::vector<geom::Vec2> points)
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    return w;
}

/// `columns` × `rows` cells; the walls come bottom, h1 … h`rows`, then v`i`_`j` row by row.
inline FloorPlan cellPlan(int columns, int rows)
{
    FloorPlan plan;
    Wall bottom = planWall("bottom", {});
    for (int i = 0; i <= columns; ++i) bottom.points.push_back({i * 4000.0, 0});
    bottom.bulges.assign(static_cast<std::size_t>(columns), 0.2);
    plan.walls.push_back(bottom);
    for (int j = 1; j <= rows; ++j)
        plan.walls.push_back(planWall("h" + std::to_string(j), {{0, j * 3000.0}, {columns * 4000.0, j * 3000.0}}));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i <= columns; ++i) {
            const std::string id = "v" + std::to_string(i) + "_" + std::to_string(j);
            plan.walls.push_back(planWall(id, {{i * 4000.0, j * 3000.0}, {i * 4000.0, (j + 1) * 3000.0}}));
            if (i == columns) continue;
            plan.columns.push_back({"c" + id, "", geom::rect(i * 4000 + 1200, j * 3000 + 1000, 300, 300)});
            PlanOpening door;
            door.id = "d" + id;
            door.wall = id;
            door.along = 1500;
            plan.openings.push_back(door);
        }
    return plan;
}

/// Synchronises `project` on a thread of its own, which never synchronised, new ids drawn from `seed`.
inline SyncReport syncOnColdThread(Project& project, std::uint64_t seed)
{
    SyncReport report;
    std::thread([&] {
        const ScopedIdSeed ids(seed);
        report = syncRoomsWithPlan(project, {});
    }).join();
    return report;
}

/// Derives the rooms of the plan again through the memo and expects what a fresh derivation gives:
/// the rooms, the messages and the low walls.
inline void expectRoomsAsFresh(const FloorPlan& plan, PlanRegionMemo& memo)
{
    const PlanRooms again = roomsFromPlanAgain(plan, memo);
    const PlanRooms fresh = roomsFromPlan(plan);
    ASSERT_EQ(again.rooms.size(), fresh.rooms.size());
    for (std::size_t r = 0; r < fresh.rooms.size(); ++r) EXPECT_TRUE(again.rooms[r] == fresh.rooms[r]) << "room " << r;
    EXPECT_EQ(again.messages, fresh.messages);
    EXPECT_EQ(again.lowWalls, fresh.lowWalls);
}

}  // namespace qor::model::testing
