// The regions found again from a memo of the plan before give exactly the rooms and messages a fresh
// derivation gives, over a long run of random plan edits of every kind; a thread that synchronised
// plans before (with its regions, rooms, shared areas and wall maps kept) gives what a thread
// synchronising for the first time gives, over random edits and over one edit of every kind.
#include <functional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "geom/polygon.h"
#include "room/plan_rooms.h"
#include "room/plan_sync.h"
#include "cell_plan.h"

using namespace qor::model;
using qor::geom::Vec2;

namespace {

// 6 × 5 cells and one low wall.
FloorPlan gridPlan()
{
    FloorPlan plan = qor::model::testing::cellPlan(6, 5);
    Wall low = qor::model::testing::planWall("low", {{5000, 4000}, {6500, 4000}});
    low.height = 1000;
    plan.walls.push_back(low);
    return plan;
}

/// One random edit of the plan: walls moved, added, removed or thickened, columns and doors moved.
/// An editor that keeps rooms only splits cells with the walls it adds and removes only those.
class PlanEditor {
public:
    /// An editor that retouches also changes, every other step, what bounds no region: names,
    /// materials, door kinds and widths, a low wall's height and the storey height.
    PlanEditor(unsigned seed, bool keepRooms, bool retouch = false)
        : random_(seed), keepRooms_(keepRooms), retouch_(retouch)
    {
    }

    void edit(FloorPlan& plan)
    {
        if (retouch_ && pick(2) == 0) {
            retouch(plan);
            return;
        }
        switch (pick(7)) {
        case 0:
        case 1: moveWall(plan); break;
        case 2: addWall(plan); break;
        case 3: removeWall(plan); break;
        case 4: plan.walls[pick(plan.walls.size())].thickness = 100.0 + 50.0 * pick(5); break;
        case 5: moveColumn(plan); break;
        default: moveDoor(plan); break;
        }
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
    double offset() { return 50.0 * (static_cast<double>(pick(17)) - 8.0); }

    void moveWall(FloorPlan& plan)
    {
        const Wall& w = plan.walls[pick(plan.walls.size())];
        const Vec2 by = pick(2) ? Vec2{offset(), 0} : Vec2{0, offset()};
        plan.moveSegment(w.id, static_cast<int>(pick(w.points.size() - 1)), by);
    }

    void addWall(FloorPlan& plan)
    {
        if (keepRooms_) {
            const double x = 4000.0 * static_cast<double>(pick(6)) + 2500.0;
            const double y = 3000.0 * static_cast<double>(pick(5));
            plan.walls.push_back(qor::model::testing::planWall("n" + std::to_string(added_++), {{x, y}, {x, y + 3000}}));
            return;
        }
        const double x = 500.0 * static_cast<double>(pick(48));
        const double y = 500.0 * static_cast<double>(pick(30));
        const double length = 1000.0 + 500.0 * static_cast<double>(pick(8));
        Wall w = qor::model::testing::planWall("n" + std::to_string(added_++), {{x, y}, pick(2) ? Vec2{x + length, y} : Vec2{x, y + length}});
        if (pick(4) == 0) w.height = 900;
        plan.walls.push_back(w);
    }

    void removeWall(FloorPlan& plan)
    {
        if (keepRooms_) {
            if (plan.walls.back().id.starts_with("n")) plan.walls.pop_back();
            return;
        }
        if (plan.walls.size() > 4) plan.walls.erase(plan.walls.begin() + static_cast<std::ptrdiff_t>(pick(plan.walls.size())));
    }

    void moveColumn(FloorPlan& plan)
    {
        if (plan.columns.empty()) return;
        const Vec2 by = keepRooms_ ? Vec2{offset() / 8, offset() / 8} : Vec2{offset(), offset()};
        for (Vec2& p : plan.columns[pick(plan.columns.size())].polygon) p = p + by;
    }

    void moveDoor(FloorPlan& plan)
    {
        // Past 2600 mm along a 3000 mm wall a door juts out, which both rooms beside it report.
        const double along = keepRooms_ ? 600.0 + 200.0 * pick(10) : 300.0 + 200.0 * pick(15);
        if (!plan.openings.empty()) plan.openings[pick(plan.openings.size())].along = along;
    }

    void retouch(FloorPlan& plan)
    {
        const auto material = static_cast<BaseMaterial>(pick(3));
        switch (pick(6)) {
        case 0: plan.walls[pick(plan.walls.size())].material = material; break;
        case 1: plan.walls[pick(plan.walls.size())].name = "w" + std::to_string(pick(3)); break;
        case 2:
            if (!plan.columns.empty()) {
                Column& c = plan.columns[pick(plan.columns.size())];
                c.material = material;
                c.name = "c" + std::to_string(pick(3));
            }
            break;
        case 3:
            if (!plan.openings.empty()) {
                PlanOpening& o = plan.openings[pick(plan.openings.size())];
                o.kind = static_cast<OpeningKind>(pick(2));
                o.w = 600.0 + 100.0 * static_cast<double>(pick(5));
            }
            break;
        case 4:
            for (Wall& w : plan.walls)
                if (w.id == "low") w.height = 800.0 + 100.0 * static_cast<double>(pick(4));
            break;
        default: plan.height = pick(2) ? 2700.0 : 2800.0; break;
        }
    }

    std::mt19937 random_;
    bool keepRooms_ = false;
    bool retouch_ = false;
    int added_ = 0;
};

void expectSameRooms(const PlanRooms& again, const PlanRooms& fresh, int step)
{
    ASSERT_EQ(again.rooms.size(), fresh.rooms.size()) << "step " << step;
    for (std::size_t r = 0; r < fresh.rooms.size(); ++r)
        EXPECT_TRUE(again.rooms[r] == fresh.rooms[r]) << "step " << step << ", room " << r;
    EXPECT_EQ(again.messages, fresh.messages) << "step " << step;
    EXPECT_EQ(again.lowWalls, fresh.lowWalls) << "step " << step;
    EXPECT_TRUE(again.walls.empty());
}

// The number of edits after which the regions were found again around the change alone.
int runEdits(PlanEditor editor, int steps)
{
    FloorPlan plan = gridPlan();
    PlanRegionMemo memo;
    int foundAgain = 0;
    for (int step = 0; step < steps; ++step) {
        expectSameRooms(roomsFromPlanAgain(plan, memo), roomsFromPlan(plan), step);
        if (::testing::Test::HasFailure()) break;
        if (!memo.inFoundOrder) ++foundAgain;
        editor.edit(plan);
    }
    return foundAgain;
}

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

TEST(PlanRoomsAgain, RandomEditsGiveWhatAFreshDerivationGives)
{
    // Anything goes: rooms open to the outside, merge, gain holes and come back.
    runEdits(PlanEditor(20240611, false), 300);
    // Rooms kept closed with one hole each: most edits are found again around the change alone.
    EXPECT_GT(runEdits(PlanEditor(7, true), 300), 100);
}

TEST(PlanRoomsAgain, RoomsKeptFromThePlanBeforeFollowEveryRetouch)
{
    // Names, materials, doors, low walls and the storey height change no region, so rooms are kept
    // through them unless something near them differs.
    runEdits(PlanEditor(5, true, true), 300);
    runEdits(PlanEditor(99, false, true), 200);
}

TEST(PlanRoomsAgain, AnotherPlanAndNoPlanAreFoundAfresh)
{
    PlanRegionMemo memo;
    const FloorPlan grid = gridPlan();
    expectSameRooms(roomsFromPlanAgain(grid, memo), roomsFromPlan(grid), 0);
    const FloorPlan empty;
    expectSameRooms(roomsFromPlanAgain(empty, memo), roomsFromPlan(empty), 1);
    EXPECT_FALSE(memo.walled);
    FloorPlan ring;
    ring.walls = {qor::model::testing::planWall("a", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}})};
    expectSameRooms(roomsFromPlanAgain(ring, memo), roomsFromPlan(ring), 2);
    expectSameRooms(roomsFromPlanAgain(grid, memo), roomsFromPlan(grid), 3);
}

TEST(PlanSyncKept, AWarmThreadSynchronisesAsAColdOne)
{
    Project project;
    project.floorPlan = gridPlan();
    syncRoomsWithPlan(project, {});
    ASSERT_EQ(project.rooms.size(), 30u);
    std::mt19937 random(3);
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int step = 0; step < 80; ++step) {
        FloorPlan& plan = project.floorPlan;
        const Wall& w = plan.walls[pick(plan.walls.size())];
        switch (pick(4)) {
        case 0: plan.walls[pick(plan.walls.size())].material = static_cast<BaseMaterial>(pick(3)); break;
        case 1: plan.openings[pick(plan.openings.size())].along = 600.0 + 200.0 * static_cast<double>(pick(10)); break;
        default: {
            const double by = 50.0 * (static_cast<double>(pick(9)) - 4.0);
            plan.moveSegment(w.id, static_cast<int>(pick(w.points.size() - 1)), pick(2) ? Vec2{by, 0} : Vec2{0, by});
        }
        }
        Project cold = project;
        SyncReport coldReport;
        std::thread([&] { coldReport = syncRoomsWithPlan(cold, {}); }).join();
        const SyncReport warmReport = syncRoomsWithPlan(project, {});
        ASSERT_TRUE(coldReport.created.empty()) << "step " << step;
        expectSameReports(warmReport, coldReport, step);
        EXPECT_TRUE(project == cold) << "step " << step;
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(PlanSyncKept, EveryKindOfPlanEditSynchronisesAsAColdThreadDoes)
{
    // Each edit follows the ones before it; ids of new rooms and their lights come from one seed on
    // both threads, so the projects compare whole.
    struct Edit {
        const char* what;
        std::function<void(FloorPlan&)> apply;
    };
    const std::vector<Edit> edits = {
        {"a middle wall dragged off its junctions", [](FloorPlan& p) { p.moveSegment("v2_2", 0, {10, 0}); }},
        {"dragged back onto them", [](FloorPlan& p) { p.moveSegment("v2_2", 0, {-10, 0}); }},
        {"dragged off again", [](FloorPlan& p) { p.moveSegment("v2_2", 0, {10, 0}); }},
        {"a wall across the plan dragged", [](FloorPlan& p) { p.moveSegment("h3", 0, {0, 40}); }},
        {"an outer arc wall dragged", [](FloorPlan& p) { p.moveSegment("bottom", 2, {0, -30}); }},
        {"a wall split", [](FloorPlan& p) { p.splitAt("h2", 0, {9000, 6000}, "h2b"); }},
        {"the split wall joined again", [](FloorPlan& p) { p.joinWallAtFreeEnds("h2", 5.0); }},
        {"a wall deleted, two rooms merge",
         [](FloorPlan& p) { erase_if(p.walls, [](const Wall& w) { return w.id == "v3_1"; }); }},
        {"a wall added, a room splits",
         [](FloorPlan& p) { p.walls.push_back(qor::model::testing::planWall("n0", {{18500, 9000}, {18500, 12000}})); }},
        {"a wall moved onto its neighbour, the room between goes",
         [](FloorPlan& p) { p.moveSegment("v1_3", 0, {4000, 0}); }},
        {"and moved back, the room comes back", [](FloorPlan& p) { p.moveSegment("v1_3", 0, {-4000, 0}); }},
        {"an outer wall of a corner room dragged", [](FloorPlan& p) { p.moveSegment("v0_0", 0, {10, 0}); }},
        {"dragged out past where it stood", [](FloorPlan& p) { p.moveSegment("v0_0", 0, {-60, 0}); }},
        {"an outer wall deleted, its room opens to the outside",
         [](FloorPlan& p) { erase_if(p.walls, [](const Wall& w) { return w.id == "v6_2"; }); }},
        {"and put back", [](FloorPlan& p) { p.walls.push_back(qor::model::testing::planWall("v6_2", {{24000, 6000}, {24000, 9000}})); }},
        {"walls added outside close a new room on the plan's edge",
         [](FloorPlan& p) {
             p.walls.push_back(qor::model::testing::planWall("n1", {{24000, 12000}, {27000, 12000}, {27000, 15000}, {24000, 15000}}));
         }},
        {"a wall's material changed", [](FloorPlan& p) { p.findWall("h4")->material = BaseMaterial::AeratedConcrete; }},
        {"a wall thickened", [](FloorPlan& p) { p.findWall("v4_0")->thickness = 250; }},
        {"a column moved", [](FloorPlan& p) { for (Vec2& q : p.columns[7].polygon) q = q + Vec2{35, 0}; }},
        {"a door moved", [](FloorPlan& p) { p.openings[3].along = 900; }},
    };
    Project project;
    project.floorPlan = gridPlan();
    syncRoomsWithPlan(project, {});
    PlanSegmentMemo pieces;
    planWallsToSegmentsAgain(project.floorPlan, pieces, nullptr);
    std::uint64_t seed = 1;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.apply(project.floorPlan);
        std::vector<std::string> fresh, again;
        EXPECT_EQ(planWallsToSegmentsAgain(project.floorPlan, pieces, &again),
                  planWallsToSegments(project.floorPlan, true, &fresh));
        EXPECT_EQ(again, fresh);
        Project cold = project;
        const SyncReport coldReport = qor::model::testing::syncOnColdThread(cold, seed);
        const ScopedIdSeed ids(seed++);
        const SyncReport warmReport = syncRoomsWithPlan(project, {});
        EXPECT_EQ(warmReport.created, coldReport.created);
        EXPECT_EQ(warmReport.removed, coldReport.removed);
        expectSameReports(warmReport, coldReport, static_cast<int>(seed));
        EXPECT_TRUE(project == cold);
        PlanRegionMemo memo;
        expectSameRooms(roomsFromPlanAgain(project.floorPlan, memo), roomsFromPlan(project.floorPlan), 0);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(PlanSyncKept, ARoomChangedSinceItsLastUpdateIsUpdatedAgain)
{
    // A room the plan left alone is not written again while it stays as the plan made it; a change
    // by hand since then is undone by the next synchronisation exactly as on a cold thread.
    struct HandEdit {
        const char* what;
        std::function<void(Room&)> apply;
        bool undone = true;  ///< false: the doors come back under new ids
    };
    const std::vector<HandEdit> edits = {
        {"a plan door made taller", [](Room& r) { r.openings.front().h = 2400; }},
        {"a plan door renamed and moved", [](Room& r) { r.openings.front().name = "x"; r.openings.front().x += 40; }},
        {"the outline moved", [](Room& r) { for (Vec2& p : r.contour) p = p + Vec2{5, 0}; }},
        {"a wall thickness entry changed", [](Room& r) { r.wallThickness.front() = 333; }},
        {"a column solid raised", [](Room& r) { r.solids.front().height = 900; }},
        {"the plan doors dropped", [](Room& r) { r.openings.clear(); }, false},
    };
    Project project;
    project.floorPlan = gridPlan();
    syncRoomsWithPlan(project, {});
    syncRoomsWithPlan(project, {});
    const Project settled = project;
    for (const HandEdit& edit : edits) {
        SCOPED_TRACE(edit.what);
        project = settled;
        syncRoomsWithPlan(project, {});
        ASSERT_TRUE(project == settled);
        Room& room = project.rooms[7];
        ASSERT_FALSE(room.openings.empty());
        ASSERT_FALSE(room.solids.empty());
        edit.apply(room);
        Project cold = project;
        const SyncReport coldReport = qor::model::testing::syncOnColdThread(cold, 5);
        const ScopedIdSeed ids(5);
        const SyncReport warmReport = syncRoomsWithPlan(project, {});
        expectSameReports(warmReport, coldReport, 0);
        EXPECT_TRUE(project == cold);
        EXPECT_EQ(project == settled, edit.undone);
    }
}
