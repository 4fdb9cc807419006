// The passes of the plan synchronisation that take over what the last call worked out (the column
// and opening indexes, the rooms' match to the regions, the report of openings no room took) give
// what a fresh derivation and a thread synchronising for the first time give, after a table of edits
// that each change one of those inputs, after undo and redo, and with two projects taking turns on
// one thread.
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "geom/polygon.h"
#include "room/plan_room_index.h"
#include "room/plan_rooms.h"
#include "room/plan_sync.h"
#include "cell_plan.h"
#include "scoped_language.h"

using namespace qor::model;
using qor::geom::Vec2;
using qor::model::testing::expectRoomsAsFresh;

namespace {

// 3 × 2 cells.
FloorPlan cells() { return qor::model::testing::cellPlan(3, 2); }

PlanOpening& door(FloorPlan& plan, const std::string& id)
{
    for (PlanOpening& o : plan.openings)
        if (o.id == id) return o;
    throw std::logic_error("no door " + id);
}

// Synchronises the project on this thread and a copy of it on a thread that never synchronised,
// new ids drawn from the same seed on both; the reports and projects must agree.
void expectSyncAsCold(Project& project, std::uint64_t seed)
{
    Project cold = project;
    const SyncReport coldReport = qor::model::testing::syncOnColdThread(cold, seed);
    const ScopedIdSeed ids(seed);
    const SyncReport warmReport = syncRoomsWithPlan(project, {});
    EXPECT_EQ(warmReport.created, coldReport.created);
    EXPECT_EQ(warmReport.updated, coldReport.updated);
    EXPECT_EQ(warmReport.unbound, coldReport.unbound);
    EXPECT_EQ(warmReport.removed, coldReport.removed);
    EXPECT_EQ(warmReport.messages, coldReport.messages);
    EXPECT_TRUE(project == cold);
}

struct Edit {
    const char* what;
    std::function<void(FloorPlan&)> apply;
};

// Each edit follows the ones before it.
const std::vector<Edit>& edits()
{
    static const std::vector<Edit> list = {
        {"a wall without a door moved", [](FloorPlan& p) { p.moveSegment("h1", 0, {0, 30}); }},
        {"a wall with a door moved", [](FloorPlan& p) { p.moveSegment("v1_0", 0, {40, 0}); }},
        {"a door moved along its wall", [](FloorPlan& p) { door(p, "dv1_1").along = 900; }},
        {"a door moved past the end of its wall", [](FloorPlan& p) { door(p, "dv2_0").along = 2900; }},
        {"a door moved onto another wall", [](FloorPlan& p) { door(p, "dv0_1").wall = "v1_1"; }},
        {"a door's wall renamed, the door names no wall",
         [](FloorPlan& p) { p.findWall("v2_1")->id = "r2_1"; }},
        {"an earlier wall given the id a door names",
         [](FloorPlan& p) { p.findWall("h2")->id = "v1_1"; }},
        {"the earlier wall's id given back", [](FloorPlan& p) { p.walls[2].id = "h2"; }},
        {"the renamed wall's id given back", [](FloorPlan& p) { p.findWall("r2_1")->id = "v2_1"; }},
        {"a wall split", [](FloorPlan& p) { p.splitAt("h1", 0, {6000, 3030}, "h1b"); }},
        {"the split wall joined again", [](FloorPlan& p) { p.joinWallAtFreeEnds("h1", 5.0); }},
        {"an arc bulged further", [](FloorPlan& p) { p.walls[0].bulges[1] = 0.3; }},
        {"a wall added, a room splits",
         [](FloorPlan& p) { p.walls.push_back(qor::model::testing::planWall("n0", {{10000, 0}, {10000, 3000}})); }},
        {"a wall with a door deleted, two rooms merge",
         [](FloorPlan& p) { erase_if(p.walls, [](const Wall& w) { return w.id == "v1_0"; }); }},
        {"a wall thickened", [](FloorPlan& p) { p.findWall("v2_0")->thickness = 250; }},
        {"a wall given no thickness, left out with a message", [](FloorPlan& p) { p.findWall("v2_1")->thickness = 0; }},
        {"another wall changed beside it", [](FloorPlan& p) { p.findWall("v3_1")->thickness = 120; }},
        {"the wall given its thickness back", [](FloorPlan& p) { p.findWall("v2_1")->thickness = 100; }},
        {"a wall lowered, it bounds no room", [](FloorPlan& p) { p.findWall("h2")->height = 1200; }},
        {"and raised again", [](FloorPlan& p) { p.findWall("h2")->height = 0; }},
        {"a column moved", [](FloorPlan& p) { for (Vec2& q : p.columns[1].polygon) q = q + Vec2{35, 0}; }},
        {"a column left with two points", [](FloorPlan& p) { p.columns[2].polygon.resize(2); }},
        {"the column given its outline back",
         [](FloorPlan& p) { p.columns[2].polygon = qor::geom::rect(9200, 1000, 300, 300); }},
        {"a column removed", [](FloorPlan& p) { p.columns.erase(p.columns.begin()); }},
        {"a door removed", [](FloorPlan& p) { p.openings.erase(p.openings.begin() + 1); }},
        {"a door added", [](FloorPlan& p) {
             PlanOpening o;
             o.id = "dn";
             o.wall = "v2_1";
             o.along = 700;
             p.openings.push_back(o);
         }},
        {"the storey height changed", [](FloorPlan& p) { p.height = 2900; }},
    };
    return list;
}

}  // namespace

TEST(BoxScan, ListsWhatTheCellsList)
{
    // Small boxes in rows, an empty box, a box too wide for the cells and one reaching to infinity.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<qor::geom::Box> boxes;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) boxes.push_back({x * 1000.0, y * 1000.0, x * 1000.0 + 50, y * 1000.0 + 50});
    boxes.push_back(qor::geom::Box{});
    boxes.push_back({0, 500, 11050, 2500});
    boxes.push_back({-inf, 7000, 300, 7010});
    const BoxGrid cells = makeBoxGrid(boxes);
    const BoxGrid scan = boxScan(boxes);
    // A scan narrowed to an area around some of the queries gives the same inside it and out.
    BoxGrid narrowed = boxScan(boxes);
    narrowScan(narrowed, {4000, 6000, 6000, 8000});
    const std::vector<qor::geom::Box> queries = {
        {5010, 7010, 5020, 7020},   {5100, 7100, 5900, 7900}, {5050, 7050, 5060, 7060}, {500, 1500, 510, 1510},
        {-900, 7005, -800, 7006},   {-500, -500, -400, -400}, qor::geom::Box{},         {nan, 0, 10, 10},
        {-1, -1, 100000, 100000},   {-inf, -inf, inf, inf},   {4000, 6000, 6000, 8000}, {3990, 7000, 4010, 7010},
    };
    for (std::size_t q = 0; q < queries.size(); ++q) {
        EXPECT_EQ(boxesNear(scan, queries[q]), boxesNear(cells, queries[q])) << "query " << q;
        EXPECT_EQ(anyBoxNear(scan, queries[q]), anyBoxNear(cells, queries[q])) << "query " << q;
        EXPECT_EQ(boxesNear(narrowed, queries[q]), boxesNear(cells, queries[q])) << "narrowed, query " << q;
        EXPECT_EQ(anyBoxNear(narrowed, queries[q]), anyBoxNear(cells, queries[q])) << "narrowed, query " << q;
    }
    EXPECT_TRUE(boxesNear(boxScan({}), {0, 0, 10, 10}).empty());
}

TEST(PlanOpeningsTaken, EveryOpeningARoomTakesIsTakenAndOnlyTheOthersAreReported)
{
    // One long room with a window every 500 mm of its bottom wall: each window taken by the one room,
    // so that ids share the table's slots; and two that no room takes.
    FloorPlan plan;
    plan.walls.push_back(qor::model::testing::planWall("ring", {{0, 0}, {40000, 0}, {40000, 3000}, {0, 3000}, {0, 0}}));
    for (int i = 0; i < 78; ++i) {
        PlanOpening o;
        o.id = "w" + std::to_string(i);
        o.kind = OpeningKind::Window;
        o.wall = "ring";
        o.w = 300;
        o.along = 500.0 + 500.0 * i;
        plan.openings.push_back(o);
    }
    PlanOpening lost = plan.openings.front();
    lost.id = "lost";
    lost.name = "lost";
    lost.wall = "nowhere";
    plan.openings.push_back(lost);
    lost.id = "w3";  // the id of a taken window, on no wall
    plan.openings.push_back(lost);
    const PlanRooms rooms = roomsFromPlan(plan);
    ASSERT_EQ(rooms.rooms.size(), 1u);
    EXPECT_EQ(rooms.rooms[0].openings.size(), 78u);
    ASSERT_EQ(rooms.messages.size(), 1u);
    EXPECT_NE(rooms.messages[0].find("lost"), std::string::npos) << rooms.messages[0];
}

TEST(PlanOpeningsTaken, OpeningsLeftAndTakenAgainAsRoomsComeAndGoAreReportedAsAfresh)
{
    // Two cells: the door on the left outer wall is taken by the left room alone, the door between
    // them by both. Opening the left room's top frees the first door; a room rebuilt elsewhere takes
    // nothing new; closing the top takes the door again.
    FloorPlan plan = qor::model::testing::cellPlan(2, 1);
    PlanRegionMemo memo;
    struct Step {
        const char* what;
        std::function<void(FloorPlan&)> edit;
        std::size_t messages;
    };
    const std::vector<Step> steps = {
        {"both rooms closed", [](FloorPlan&) {}, 0},
        {"the left room's top opened", [](FloorPlan& p) { p.walls.edit(1).points[0].x = 1000; }, 1},
        {"the right room rebuilt", [](FloorPlan& p) { p.walls.edit(4).points[0].x = 8010; }, 1},
        {"the left room's top closed", [](FloorPlan& p) { p.walls.edit(1).points[0].x = 0; }, 0},
        {"the right room rebuilt again", [](FloorPlan& p) { p.walls.edit(4).points[0].x = 8000; }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(plan);
        EXPECT_EQ(roomsFromPlan(plan).messages.size(), step.messages);
        qor::model::testing::expectRoomsAsFresh(plan, memo);
    }
}

TEST(PlanKeptPasses, EveryEditGivesTheRoomsOfAFreshDerivation)
{
    FloorPlan plan = cells();
    PlanRegionMemo memo;
    expectRoomsAsFresh(plan, memo);
    for (const Edit& edit : edits()) {
        SCOPED_TRACE(edit.what);
        edit.apply(plan);
        expectRoomsAsFresh(plan, memo);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(PlanKeptPasses, EveryEditUndoneAndRedoneSynchronisesAsAColdThread)
{
    // Undo and redo put the plan of one side back whole; the thread saw the other side last.
    Project project;
    project.floorPlan = cells();
    syncRoomsWithPlan(project, {});
    std::uint64_t seed = 1;
    for (const Edit& edit : edits()) {
        SCOPED_TRACE(edit.what);
        const Project before = project;
        edit.apply(project.floorPlan);
        expectSyncAsCold(project, seed++);
        const Project after = project;
        project = before;
        expectSyncAsCold(project, seed++);
        project = after;
        expectSyncAsCold(project, seed++);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(PlanKeptPasses, TwoProjectsTakingTurnsOnOneThreadSynchroniseAsColdThreads)
{
    Project first;
    first.floorPlan = cells();
    Project second;
    second.floorPlan = cells();
    second.floorPlan.moveSegment("v1_1", 0, {500, 0});
    door(second.floorPlan, "dv0_0").along = 2000;
    syncRoomsWithPlan(first, {});
    syncRoomsWithPlan(second, {});
    std::uint64_t seed = 100;
    for (const Edit& edit : edits()) {
        SCOPED_TRACE(edit.what);
        edit.apply(first.floorPlan);
        edit.apply(second.floorPlan);
        expectSyncAsCold(first, seed++);
        expectSyncAsCold(second, seed++);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(PlanKeptPasses, MessagesOfWallsLeftOutFollowTheLanguage)
{
    // The same plan after a change of language: the kept segments' messages come in the new one.
    FloorPlan plan = cells();
    plan.findWall("v1_1")->thickness = 0;
    PlanRegionMemo memo;
    expectRoomsAsFresh(plan, memo);
    const std::vector<std::string> russian = roomsFromPlanAgain(plan, memo).messages;
    const ScopedLanguage english("en", R"({"%1 — стена пропущена": "%1 — wall left out",
        "%1: нужны хотя бы две точки оси и толщина больше нуля": "%1: needs two axis points and a thickness"})");
    expectRoomsAsFresh(plan, memo);
    EXPECT_NE(roomsFromPlanAgain(plan, memo).messages, russian);
}
