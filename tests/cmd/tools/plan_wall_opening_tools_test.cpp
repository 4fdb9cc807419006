/*
 * Checks how script calls add openings and columns to a floor plan, and how rooms are brought in
 * line with it. The calls go through the fixture's run; the tests then compare the returned ids
 * with what project holds, and look at the rooms, which must pick up a new opening or a newly
 * enclosed area. Limits are tried from both sides: an opening has to fit its segment, measured
 * along the curve on an arc, and has to be wider and higher than its frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/plan_wall_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct PlanWallOpeningTools : ToolFixture {
    // The wall tools are registered on construction, so they are available before a test body
    // makes its first call.
    PlanWallOpeningTools() { api::detail::builtin_tools::registerWallTools(registry); }
};

TEST_F(PlanWallOpeningTools, OpeningTakesItsArgumentsAndReachesTheRoom)
{
    usePlan(threeWallPlan());
    // The position is given as text with a unit, "2 м", and must arrive as 2000 mm; the plain
    // numbers are millimetres already.
    const api::ScriptResult result =
        run("wall.addOpening", {{"wall", "b"}, {"along", "2 м"}, {"kind", "window"}, {"w", 1200}, {"h", 1400},
                                {"y", 900}, {"name", "Окно"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    ASSERT_EQ(project.floorPlan.openings.size(), 1u);
    const model::PlanOpening& opening = project.floorPlan.openings[0];
    EXPECT_EQ(result.calls[0].result, json({{"planOpeningId", opening.id}}));
    EXPECT_EQ(opening.wall, "b");
    EXPECT_EQ(opening.segment, 0);
    EXPECT_EQ(opening.along, 2000.0);
    EXPECT_EQ(opening.kind, model::OpeningKind::Window);
    EXPECT_EQ(opening.w, 1200.0);
    EXPECT_EQ(opening.h, 1400.0);
    EXPECT_EQ(opening.y, 900.0);
    EXPECT_EQ(opening.name, "Окно");
    // No reveals unless asked for, and the door details of a new record.
    EXPECT_EQ(opening.revealDepth, 0.0);
    // A default record with just the given fields filled in has to equal the stored one, which
    // catches a handler that sets anything else. The id is copied over because it is generated.
    model::PlanOpening fresh;
    fresh.id = opening.id;
    fresh.wall = "b";
    fresh.along = 2000;
    fresh.kind = model::OpeningKind::Window;
    fresh.w = 1200;
    fresh.h = 1400;
    fresh.y = 900;
    fresh.name = "Окно";
    EXPECT_TRUE(opening == fresh);
    // The room keeps an opening of its own, tied to the plan's through planOpening.
    ASSERT_EQ(project.rooms[0].openings.size(), 1u);
    EXPECT_EQ(project.rooms[0].openings[0].planOpening, opening.id);
}

TEST_F(PlanWallOpeningTools, OpeningFitsTheSegmentExactly)
{
    usePlan(threeWallPlan());
    // The wall is 800 mm long and the default width is 800, so an opening centred at 400 covers 0
    // to 800 and touches both ends.
    project.floorPlan.walls.push_back(planWall("short", {{10000, 0}, {10800, 0}}));
    const api::ScriptResult result = run("wall.addOpening", {{"wall", "short"}, {"along", 400}});
    ASSERT_TRUE(result.ok) << result.error.message;
    // The id comes back also when the rebuild reports that no room took the opening.
    const std::string id = result.calls[0].result["planOpeningId"];
    ASSERT_EQ(project.floorPlan.openings.size(), 1u);
    EXPECT_EQ(project.floorPlan.openings[0].id, id);
    EXPECT_EQ(project.floorPlan.openings[0].w, 800.0);
    EXPECT_EQ(project.floorPlan.openings[0].h, 2100.0);
    EXPECT_EQ(project.floorPlan.openings[0].kind, model::OpeningKind::Door);
}

TEST_F(PlanWallOpeningTools, OpeningOnAnArcSegmentIsMeasuredAlongTheArc)
{
    // A half circle over a 2000 mm chord is π × 1000 mm long.
    model::Wall arc = planWall("arc", {{0, 0}, {2000, 0}});
    // Bulge is the tangent of a quarter of the arc's angle, so 1.0 gives 180 degrees.
    arc.bulges = {1.0};
    project.floorPlan.walls.push_back(arc);
    // The opening reaches 2700 + 400 = 3100 mm, within the arc's 3141.59, though far past the 2000
    // mm chord. At 2800 it would end at 3200.
    EXPECT_TRUE(run("wall.addOpening", {{"wall", "arc"}, {"along", 2700}, {"w", 800}}).ok);
    expectRefused("wall.addOpening", {{"wall", "arc"}, {"along", 2800}, {"w", 800}}, "along",
                  "проём выходит за сегмент стены (длина 3141,59 мм)");
}

TEST_F(PlanWallOpeningTools, AnOpeningLeavesRoomForItsFrame)
{
    usePlan(threeWallPlan());
    // The text "0,5" is read with a decimal comma as 0.5 mm. The default door needs 35 mm of frame
    // on both sides, so its width must exceed 70.
    expectRefused("wall.addOpening", {{"wall", "b"}, {"along", 1000}, {"w", "0,5"}}, "w",
                  "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны");
    // A window frame takes 60 mm a side, hence the limit of 120. The width of 600 passes, so the
    // error falls on the height.
    expectRefused("wall.addOpening", {{"wall", "b"}, {"along", 1000}, {"kind", "window"}, {"w", 600}, {"h", 100}}, "h",
                  "значение 100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны");
    // Neither refused call may leave an opening behind.
    EXPECT_TRUE(project.floorPlan.openings.empty());
}

TEST_F(PlanWallOpeningTools, ColumnIsAddedWithTheIdItReturns)
{
    usePlan(threeWallPlan());
    const api::ScriptResult result =
        run("column.add", {{"polygon", {{1000, 1000}, {1300, 1000}, {1300, 1300}, {1000, 1300}}}, {"name", "Пилон"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    ASSERT_EQ(project.floorPlan.columns.size(), 1u);
    const model::Column& column = project.floorPlan.columns[0];
    // The id in the result must be the one the plan stored, or a later call in a script could not
    // refer to the column.
    EXPECT_EQ(result.calls[0].result, json({{"columnId", column.id}}));
    EXPECT_EQ(column.name, "Пилон");
    EXPECT_EQ(column.material, model::BaseMaterial::Concrete);
    EXPECT_EQ(column.polygon.size(), 4u);
}

TEST_F(PlanWallOpeningTools, SyncOnAProjectWithoutPlanChangesNothingAndStillApplies)
{
    // The project has neither plan nor rooms here. The call still succeeds and leaves a labelled
    // undo step.
    const api::ScriptResult empty = run("plan.syncRooms", json::object());
    ASSERT_TRUE(empty.ok) << empty.error.message;
    EXPECT_EQ(history.undoLabel(), "Помещения по плану");
    EXPECT_TRUE(empty.calls[0].warnings.empty());
    // With no new rooms the key is left out of the result, not set to an empty array.
    EXPECT_FALSE(empty.calls[0].result.contains("roomsCreated"));

    // This room has its own contour and no plan behind it, so the sync must leave it alone and not
    // drop it for want of walls.
    project.rooms.push_back(contourRoom("r", "Кухня", geom::rect(0, 0, 3000, 2000)));
    const model::Project before = project;
    const api::ScriptResult templated = run("plan.syncRooms", json::object());
    ASSERT_TRUE(templated.ok) << templated.error.message;
    EXPECT_TRUE(project == before);
    EXPECT_TRUE(templated.calls[0].warnings.empty());
}

TEST_F(PlanWallOpeningTools, SyncCreatesARoomForANewAreaButNotForAVoid)
{
    // The existing room lies far from the walls, so it cannot be taken for the area they enclose.
    // It still counts for naming: the new room becomes number 2.
    project.rooms.push_back(contourRoom("r", "Кухня", geom::rect(20000, 20000, 3000, 2000)));
    project.floorPlan = threeWallPlan();
    const api::ScriptResult result = run("plan.syncRooms", json::object());
    ASSERT_TRUE(result.ok) << result.error.message;
    const json& created = result.calls[0].result["roomsCreated"];
    ASSERT_EQ(created.size(), 1u);
    ASSERT_NE(project.findRoom(created[0].get<std::string>()), nullptr);
    EXPECT_EQ(project.findRoom(created[0].get<std::string>())->name, "Помещение 2");

    // Drops the room just created but keeps the walls, so the same area would give a room again if
    // it were not for the void.
    project.rooms.resize(1);
    // The void spans (100, 100) to (3900, 2900), inside the 4000 × 3000 outline of the walls.
    project.floorPlan.voids = {geom::rect(100, 100, 3800, 2800)};
    const api::ScriptResult none = run("plan.syncRooms", json::object());
    ASSERT_TRUE(none.ok) << none.error.message;
    EXPECT_FALSE(none.calls[0].result.contains("roomsCreated"));
    EXPECT_EQ(project.rooms.size(), 1u);
}

}  // namespace
}  // namespace qor::cmd::testing
