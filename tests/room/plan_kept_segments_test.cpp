// Cut wall segments that an edit leaves as they were: a junction that stays where it is cuts a wall at
// the same point however its start moves along it, the rooms along the unchanged part of a dragged
// wall are given again unbuilt, and whatever else of that wall a room reads still rebuilds them; the
// faces closed for running backwards follow the nodes joined again; the messages of columns kept from
// the last plan follow the language.
#include <bit>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "room/plan_rooms.h"
#include "room/wall_footprint.h"
#include "cell_plan.h"
#include "scoped_language.h"

using namespace qor::model;
using qor::geom::Vec2;
using qor::model::testing::expectRoomsAsFresh;
using qor::model::testing::planWall;

namespace {

bool sameBits(Vec2 a, Vec2 b)
{
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
}

// The cut segments of the plan's first wall.
std::vector<PlanSegment> firstWallSegments(const FloorPlan& plan)
{
    std::vector<PlanSegment> cut;
    for (const PlanSegment& s : planWallsToSegments(plan, true, nullptr))
        if (s.wall == 0) cut.push_back(s);
    return cut;
}

}  // namespace

TEST(FootprintCuts, AJunctionThatStaysCutsTheSameWhereverTheWallStarts)
{
    // A long wall whose start slides along its own line, as a joined end dragged with another wall
    // does, with walls standing on it at fixed points; every cut segment after the first stays bit for
    // bit, its own far end included, and each cut lies on the junction itself.
    struct Case {
        const char* what;
        Vec2 start, movedStart, end, across;  // across: the standing walls' direction
        std::vector<Vec2> junctions;
    };
    const std::vector<Case> cases = {
        {"horizontal", {0, 3000}, {10, 3000}, {40000, 3000}, {0, 1}, {{4000, 3000}, {8000, 3000}, {36000, 3000}}},
        {"vertical", {500, -7}, {500, 3.3}, {500, 29000}, {1, 0}, {{500, 3000}, {500, 27000.5}}},
        {"diagonal", {0, 0}, {10, 10}, {4000, 4000}, {-1, 1}, {{1990, 1990}, {3000, 3000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FloorPlan plan;
        plan.walls.push_back(planWall("long", {c.start, c.end}));
        for (std::size_t j = 0; j < c.junctions.size(); ++j)
            plan.walls.push_back(planWall("t" + std::to_string(j), {c.junctions[j], c.junctions[j] + c.across * 1000.0}));
        const std::vector<PlanSegment> before = firstWallSegments(plan);
        plan.walls[0].points[0] = c.movedStart;
        const std::vector<PlanSegment> after = firstWallSegments(plan);
        ASSERT_EQ(before.size(), c.junctions.size() + 1);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < c.junctions.size(); ++k) {
            EXPECT_TRUE(sameBits(after[k].geometry.end, c.junctions[k])) << "cut " << k;
            EXPECT_TRUE(sameBits(after[k + 1].geometry.start, c.junctions[k])) << "cut " << k;
        }
        EXPECT_TRUE(sameBits(after.back().geometry.end, c.end));
        for (std::size_t k = 1; k < after.size(); ++k) EXPECT_EQ(after[k], before[k]) << "segment " << k;
    }
}

TEST(FootprintCuts, AJunctionOffTheAxisCutsOnTheAxis)
{
    // An end within the tolerance beside the axis cuts the wall where it projects, so the wall stays
    // straight; an arc is cut on its circle.
    FloorPlan plan;
    plan.walls.push_back(planWall("through", {{0, 0}, {4000, 0}}));
    plan.walls.push_back(planWall("beside", {{2000, 0.4}, {2000, 1000}}));
    const std::vector<PlanSegment> straight = firstWallSegments(plan);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_EQ(straight[0].geometry.end.y, 0.0);
    EXPECT_NEAR(straight[0].geometry.end.x, 2000.0, 1e-9);
    EXPECT_TRUE(sameBits(straight[1].geometry.start, straight[0].geometry.end));

    plan.walls[0].bulges = {0.2};
    const WallSegment arc = wallSegment(plan.walls[0], 0);
    plan.walls[1].points[0] = arc.pointAt(arc.length() / 2.0) + Vec2{0, 0.3};
    const std::vector<PlanSegment> bent = firstWallSegments(plan);
    ASSERT_EQ(bent.size(), 2u);
    EXPECT_NEAR(distance(bent[0].geometry.end, arc.center), arc.radius, 1e-6);
}

TEST(PlanKeptSegments, RoomsAlongTheUnchangedPartOfADraggedWallAreGivenAgainUnbuilt)
{
    // The corner cell's left wall moved: the bottom arc and h1 are dragged at their starts, yet the
    // rooms from the third column on see none of it and are the very rooms of the last call.
    FloorPlan plan = qor::model::testing::cellPlan(6, 3);
    PlanRegionMemo memo;
    std::vector<SharedPlanRoom> rooms;
    roomsFromPlanAgain(plan, memo, rooms);
    const std::set<const PlanRoom*> before = [&] {
        std::set<const PlanRoom*> held;
        for (const SharedPlanRoom& r : rooms) held.insert(r.get());
        return held;
    }();
    ASSERT_TRUE(plan.moveSegment("v0_0", 0, {10, 0}).empty());
    ASSERT_NE(plan.findWall("h1")->points[0].x, 0.0);
    roomsFromPlanAgain(plan, memo, rooms);
    int far = 0;
    for (const SharedPlanRoom& r : rooms) {
        if (qor::geom::bounds(r->contour).minX < 8000) continue;
        ++far;
        EXPECT_TRUE(before.count(r.get())) << "room at " << r->contour[0].x << ", " << r->contour[0].y;
    }
    EXPECT_EQ(far, 12);
    expectRoomsAsFresh(plan, memo);
}

TEST(PlanKeptSegments, ADraggedWallChangedInWhatRoomsReadOfItRebuildsThem)
{
    // h1 dragged at its start together with a change that reaches the rooms along all of it through
    // its unchanged cut segments; each edit starts from the plan the memo saw.
    struct Edit {
        const char* what;
        std::function<void(Wall&)> apply;
    };
    const std::vector<Edit> edits = {
        {"only dragged", [](Wall&) {}},
        {"given another id", [](Wall& w) { w.id = "h1b"; }},
        {"given a name", [](Wall& w) { w.name = "north"; }},
        {"given another material", [](Wall& w) { w.material = BaseMaterial::Brick; }},
        {"thickened", [](Wall& w) { w.thickness = 260; }},
        {"justified to one side", [](Wall& w) { w.justify = Justify::Left; }},
        {"lowered", [](Wall& w) { w.height = 1500; }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        FloorPlan plan = qor::model::testing::cellPlan(4, 2);
        PlanRegionMemo memo;
        expectRoomsAsFresh(plan, memo);
        ASSERT_TRUE(plan.moveSegment("v0_0", 0, {10, 0}).empty());
        edit.apply(*plan.findWall("h1"));
        expectRoomsAsFresh(plan, memo);
    }
}

TEST(FootprintAgainClosing, FacesClosedForRunningBackwardsFollowTheNodesJoinedAgain)
{
    // A short wall between the ends of two others: while they leave it on the same side its inner face
    // runs backwards and is closed. The edits turn and thicken the walls at its ends and move a wall
    // apart, leaving the short wall itself as it is, and then change it.
    FloorPlan plan;
    plan.walls.push_back(planWall("below", {{0, 0}, {2000, 0}}));
    plan.walls.push_back(planWall("short", {{2000, 0}, {2000, 120}}));
    plan.walls.push_back(planWall("above", {{2000, 120}, {4000, 120}}));
    plan.walls.push_back(planWall("apart", {{8000, 0}, {8000, 3000}}));
    struct Edit {
        const char* what;
        std::function<void(FloorPlan&)> apply;
        bool closes;
    };
    const std::vector<Edit> edits = {
        {"the walls at its ends leave on both sides", [](FloorPlan&) {}, false},
        {"the wall above turned back over the wall below", [](FloorPlan& p) { p.walls[2].points[1] = {0, 120}; }, true},
        {"a wall apart moved", [](FloorPlan& p) { p.moveSegment("apart", 0, {300, 0}); }, true},
        {"the wall below thickened", [](FloorPlan& p) { p.walls[0].thickness = 260; }, true},
        {"the short wall thinned", [](FloorPlan& p) { p.walls[1].thickness = 90; }, true},
        {"the wall above turned away again", [](FloorPlan& p) { p.walls[2].points[1] = {4000, 120}; }, false},
        {"and back", [](FloorPlan& p) { p.walls[2].points[1] = {0, 120}; }, true},
    };
    PlanSegmentMemo memo;
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.apply(plan);
        std::vector<std::string> fresh, again;
        const std::vector<PlanSegment> expected = planWallsToSegments(plan, true, &fresh);
        EXPECT_EQ(planWallsToSegmentsAgain(plan, memo, &again), expected);
        EXPECT_EQ(again, fresh);
        EXPECT_EQ(fresh.size(), edit.closes ? 1u : 0u);
    }
}

TEST(PlanKeptColumns, MessagesOfColumnsLeftOutFollowTheLanguage)
{
    // The same columns after a change of language: the messages of the columns left out come in the
    // new one, and back in the first once it is back.
    FloorPlan plan = qor::model::testing::cellPlan(2, 1);
    plan.columns[0].polygon.resize(2);
    PlanRegionMemo memo;
    expectRoomsAsFresh(plan, memo);
    const std::vector<std::string> russian = roomsFromPlanAgain(plan, memo).messages;
    {
        const ScopedLanguage english("en", R"({"Колонна %1: нужен контур из трёх и более точек": "Column %1: needs three points"})");
        expectRoomsAsFresh(plan, memo);
        EXPECT_NE(roomsFromPlanAgain(plan, memo).messages, russian);
    }
    expectRoomsAsFresh(plan, memo);
    EXPECT_EQ(roomsFromPlanAgain(plan, memo).messages, russian);
}
