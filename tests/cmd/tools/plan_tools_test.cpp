/*
 * Runs the tools that edit the floor height, walls and columns of a plan, then checks the model,
 * the undo labels and the refusal texts. SetUp loads a three-wall plan before each test; a test
 * sends JSON arguments through the fixture's run, which applies the command to project and records
 * it in history, and then reads project back. One test calls the registry directly instead, so
 * that the plan can change between the building of a command and its application.
 */
#include "cmd/tools/plan_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct PlanTools : ToolFixture {
    // Tests that need other data change project after this point, on top of the three walls.
    void SetUp() override { usePlan(threeWallPlan()); }
    // Dereferences the lookup unchecked, so the id must be one the plan holds.
    model::Wall& wall(const char* id) { return *project.floorPlan.findWall(id); }
};

TEST_F(PlanTools, Labels)
{
    struct Case {
        const char* tool;
        json params;
        const char* label;
    };
    // When several fields are given, the label names one of them: thickness 150 with height 2400
    // mentions the thickness alone. Height 0 means the full floor height and gets its own wording.
    // Justify and name add nothing to the bare label.
    const std::vector<Case> cases{
        {"plan.setHeight", {{"height", 2500}}, "Высота этажа 2500 мм"},
        {"wall.edit", {{"wall", "a"}, {"thickness", 150}, {"height", 2400}}, "Стена: толщина 150 мм"},
        {"wall.edit", {{"wall", "a"}, {"height", 0}}, "Стена: высота на всю высоту"},
        {"wall.edit", {{"wall", "a"}, {"height", 2400}}, "Стена: высота 2400 мм"},
        {"wall.edit", {{"wall", "a"}, {"material", "brick"}}, "Стена: основание"},
        {"wall.edit", {{"wall", "a"}, {"justify", "left"}}, "Стена"},
        {"wall.edit", {{"wall", "a"}, {"name", "Фасад"}}, "Стена"},
        {"column.remove", {{"column", "k"}}, "Удалить колонну"},
    };
    // The plan is not reset between rows, so edits to wall "a" pile up; the column is put back on
    // each pass because the last row removes it.
    for (const Case& c : cases) {
        model::Column column;
        column.id = "k";
        column.polygon = {{1000, 1000}, {1300, 1000}, {1300, 1300}, {1000, 1300}};
        project.floorPlan.columns = {column};
        const api::ScriptResult result = run(c.tool, c.params);
        ASSERT_TRUE(result.ok) << c.label << ": " << result.error.message;
        EXPECT_EQ(history.undoLabel(), c.label);
    }
}

TEST_F(PlanTools, WallEditWritesTheGivenFieldsWithUndo)
{
    // The copy covers the whole project, since a single undo has to take back all five fields
    // together.
    const model::Project before = project;
    ASSERT_TRUE(run("wall.edit", {{"wall", "a"}, {"thickness", 150}, {"height", 2400}, {"material", "brick"},
                                  {"justify", "center"}, {"name", "Фасад"}})
                    .ok);
    EXPECT_EQ(wall("a").thickness, 150.0);
    EXPECT_EQ(wall("a").height, 2400.0);
    EXPECT_EQ(wall("a").material, model::BaseMaterial::Brick);
    EXPECT_EQ(wall("a").justify, model::Justify::Center);
    EXPECT_EQ(wall("a").name, "Фасад");
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
}

TEST_F(PlanTools, HeightsAreNormalisedAfterTheEdit)
{
    // Wall "b" is taller than the requested 2500, so the floor settles at 2700; "b" is then
    // exactly as tall as the floor and its height is stored as 0.
    wall("b").height = 2700;
    ASSERT_TRUE(run("plan.setHeight", {{"height", 2500}}).ok);
    EXPECT_EQ(project.floorPlan.height, 2700.0);
    EXPECT_EQ(wall("b").height, 0.0);

    // A height equal to the floor's 2700 also turns into 0. Asking for 3000 lifts the floor itself
    // to 3000, and the room follows.
    ASSERT_TRUE(run("wall.edit", {{"wall", "c"}, {"height", 2700}}).ok);
    EXPECT_EQ(wall("c").height, 0.0);
    ASSERT_TRUE(run("wall.edit", {{"wall", "c"}, {"height", 3000}}).ok);
    EXPECT_EQ(project.floorPlan.height, 3000.0);
    EXPECT_EQ(wall("c").height, 0.0);
    EXPECT_EQ(project.rooms[0].height, 3000.0);
}

TEST_F(PlanTools, WallLookup)
{
    wall("a").name = "b";  // "b" is one wall's id and another's name: the id wins
    ASSERT_TRUE(run("wall.edit", {{"wall", "b"}, {"thickness", 2000}}).ok);
    EXPECT_EQ(wall("b").thickness, 2000.0);
    EXPECT_EQ(wall("a").thickness, 200.0);
    // Two walls now share a name that is nobody's id, so the lookup cannot choose and asks for an
    // id.
    wall("c").name = "Фасад";
    wall("a").name = "Фасад";
    expectRefused("wall.edit", {{"wall", "Фасад"}, {"thickness", 150}}, "wall", "стен «Фасад» несколько — укажите id");
    expectRefused("wall.edit", {{"wall", "x"}, {"thickness", 150}}, "wall", "стена плана «x» не найдена");
    // Naming a wall without a field to change is refused, and the error is pinned to thickness.
    expectRefused("wall.edit", {{"wall", "a"}}, "thickness",
                  "нечего менять: задайте thickness, height, material, justify или name");
    EXPECT_FALSE(run("wall.edit", {{"wall", "a"}, {"thickness", 0}}).ok);
    EXPECT_FALSE(run("plan.setHeight", {{"height", 999}}).ok);
    EXPECT_FALSE(run("plan.setHeight", {{"height", 10001}}).ok);
    project.floorPlan = {};
    expectRefused("wall.edit", {{"wall", "a"}, {"thickness", 150}}, "wall", "стена плана «a» не найдена");
}

TEST_F(PlanTools, ColumnRemoveTakesTheFirstMatch)
{
    // One record is pushed twice with different ids, giving two columns that share a name. Unlike
    // walls, a shared column name is accepted and the earlier column goes.
    model::Column column;
    column.polygon = {{1000, 1000}, {1300, 1000}, {1300, 1300}, {1000, 1300}};
    column.name = "Пилон";
    column.id = "k1";
    project.floorPlan.columns.push_back(column);
    column.id = "k2";
    project.floorPlan.columns.push_back(column);
    ASSERT_TRUE(run("column.remove", {{"column", "Пилон"}}).ok);
    ASSERT_EQ(project.floorPlan.columns.size(), 1u);
    EXPECT_EQ(project.floorPlan.columns[0].id, "k2");
    expectRefused("column.remove", {{"column", "k1"}}, "column", "колонна «k1» не найдена");
}

TEST_F(PlanTools, ColumnAlreadyGoneStillApplies)
{
    model::Column column;
    column.id = "k";
    column.polygon = {{1000, 1000}, {1300, 1000}, {1300, 1300}, {1000, 1300}};
    project.floorPlan.columns.push_back(column);
    api::Built built;
    api::Error error;
    // This builds the command without applying it; the column must still exist here for the
    // handler to accept the call.
    ASSERT_TRUE(registry.run("column.remove", {{"column", "k"}}, project, context, built, error, "calls[0].params"));
    // The column vanishes before apply. The command must still count as applied although it finds
    // nothing to remove.
    project.floorPlan.columns.clear();
    built.command->apply(project);
    EXPECT_TRUE(built.command->applied());
}

}  // namespace
}  // namespace qor::cmd::testing
