// A thread that synchronised plans before (with its regions, rooms, shared areas and wall maps kept)
// gives exactly what a thread synchronising for the first time gives, over a run of plan edits.
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "geom/polygon.h"
#include "room/plan_sync.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// The other wall fields keep their defaults, so the walls of a plan differ in id and points until
// a step edits them.
Wall wallOf(std::string id, std::vector<Vec2> points)
{
    Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    return w;
}

// 4 × 3 cells of 4000 × 3000 mm with an arc bottom wall, a door and a column per cell.
FloorPlan cellPlan()
{
    FloorPlan plan;
    Wall bottom = wallOf("bottom", {});
    // Five points make four segments of 4000, so four bulges follow, one for each segment.
    for (int i = 0; i <= 4; ++i) bottom.points.push_back({i * 4000.0, 0});
    bottom.bulges.assign(4, 0.15);
    plan.walls.push_back(bottom);
    for (int j = 1; j <= 3; ++j) plan.walls.push_back(wallOf("h" + std::to_string(j), {{0, j * 3000.0}, {16000, j * 3000.0}}));
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i <= 4; ++i) {
            const std::string id = "v" + std::to_string(i) + "_" + std::to_string(j);
            plan.walls.push_back(wallOf(id, {{i * 4000.0, j * 3000.0}, {i * 4000.0, (j + 1) * 3000.0}}));
            // The line i == 4 is the right edge of the grid: it has walls but no cell to its
            // right, which leaves 15 upright walls and 12 doors and columns.
            if (i == 4) continue;
            plan.columns.push_back({"c" + id, "", qor::geom::rect(i * 4000 + 1200, j * 3000 + 1000, 300, 300)});
            PlanOpening door;
            door.id = "d" + id;
            door.wall = id;
            door.along = 1500;
            plan.openings.push_back(door);
        }
    return plan;
}

// Created rooms are not compared here; the caller asserts that there are none. An ASSERT leaves
// only this helper, so the caller has to ask for failures itself.
void expectSameReports(const SyncReport& warm, const SyncReport& cold, int step)
{
    EXPECT_EQ(warm.updated, cold.updated) << "step " << step;
    EXPECT_EQ(warm.unbound, cold.unbound) << "step " << step;
    EXPECT_EQ(warm.messages, cold.messages) << "step " << step;
    ASSERT_EQ(warm.changes.size(), cold.changes.size()) << "step " << step;
    for (std::size_t i = 0; i < cold.changes.size(); ++i) {
        const WallMap& a = warm.changes[i];
        const WallMap& b = cold.changes[i];
        EXPECT_TRUE(a.roomId == b.roomId && a.oldContour == b.oldContour && a.newContour == b.newContour &&
                    a.newWallCount == b.newWallCount && a.pieces == b.pieces && a.cornerMap == b.cornerMap)
            << "step " << step << ", map " << i;
    }
}

}  // namespace

TEST(PlanSyncKept, AWarmThreadSynchronisesAsAColdOne)
{
    Project project;
    project.floorPlan = cellPlan();
    syncRoomsWithPlan(project, {});
    ASSERT_EQ(project.rooms.size(), 12u);
    std::mt19937 random(3);
    // Gives an index from 0 to n - 1; n must be at least 1, since n - 1 would wrap round for 0.
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int step = 0; step < 80; ++step) {
        FloorPlan& plan = project.floorPlan;
        const Wall& w = plan.walls[pick(plan.walls.size())];
        // Values 2 and 3 both move a wall segment, so about half of the steps change the geometry.
        switch (pick(4)) {
        case 0: plan.walls[pick(plan.walls.size())].material = static_cast<BaseMaterial>(pick(3)); break;
        case 1: plan.openings[pick(plan.openings.size())].along = 600.0 + 200.0 * static_cast<double>(pick(10)); break;
        default: {
            // From -200 to 200 in steps of 50; pick(9) == 4 gives 0, a move that goes nowhere.
            const double by = 50.0 * (static_cast<double>(pick(9)) - 4.0);
            plan.moveSegment(w.id, static_cast<int>(pick(w.points.size() - 1)), pick(2) ? Vec2{by, 0} : Vec2{0, by});
        }
        }
        // Copied after the edit and before the warm run, so both sides start from the same rooms
        // and plan.
        Project cold = project;
        SyncReport coldReport;
        // A new thread starts without anything kept from earlier calls. It is joined before the
        // warm run, so the two never overlap.
        std::thread([&] { coldReport = syncRoomsWithPlan(cold, {}); }).join();
        const SyncReport warmReport = syncRoomsWithPlan(project, {});
        // A created room would get a fresh id on each side and make the projects unequal for that
        // reason alone.
        ASSERT_TRUE(coldReport.created.empty()) << "step " << step;
        expectSameReports(warmReport, coldReport, step);
        EXPECT_TRUE(project == cold) << "step " << step;
        if (::testing::Test::HasFailure()) break;
    }
}
