/*
 * Runs the room tools that set wall thickness, wall and floor material and corner joints, on rooms
 * laid out from a plan and on rooms drawn by their contour. Most tests put a room into the
 * fixture's project, run a tool by name with JSON parameters, then read back the project and the
 * undo label. The two tests on failing pairs split that path: they build the command, alter the
 * project, then push the command, so that one half of the edit fails when applied. Comparing whole
 * project copies shows that a failed push or an undo leaves nothing half done.
 */
#include "cmd/tools/room_wall_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "room/plan_walls.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct RoomWallTools : ToolFixture {};

TEST_F(RoomWallTools, ThicknessOfAPlanRoomChangesEachPlanWallAndTheRoomFollows)
{
    model::Room& room = usePlan(threeWallPlan());
    ASSERT_EQ(room.wallSources.size(), 4u);
    // Copied before the run: the plan edit lays the room out anew, so the checks below find it by
    // id instead of using the reference.
    const std::string id = room.id;
    // With no "wall" given, the thickness goes to the whole room, and the label reads "Стены"
    // instead of naming one wall.
    const api::ScriptResult result = run("room.setWall", {{"thickness", 150}});
    ASSERT_TRUE(result.ok) << result.error.message;
    for (const model::Wall& wall : project.floorPlan.walls) EXPECT_EQ(wall.thickness, 150.0) << wall.id;
    EXPECT_EQ(project.findRoom(id)->wallThickness, (std::vector<double>{150, 150, 150, 150}));
    EXPECT_EQ(result.calls[0].result["roomId"], id);
    EXPECT_EQ(history.undoLabel(), "Стены «" + project.findRoom(id)->name + "»");
}

TEST_F(RoomWallTools, PlanWallsAndFloorAreOneStepUndoneFloorFirst)
{
    usePlan(threeWallPlan());
    const model::Project before = project;
    const std::string name = project.rooms[0].name;
    // Thickness and material go to the plan wall under room wall 0, while floorMaterial goes to
    // the room itself, so one call makes two edits that have to count as a single undo step.
    const api::ScriptResult result =
        run("room.setWall", {{"wall", 0}, {"thickness", 120}, {"material", "brick"}, {"floorMaterial", "wood"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    const std::string planWall = before.rooms[0].wallSources[0].wall;
    EXPECT_EQ(project.floorPlan.findWall(planWall)->thickness, 120.0);
    EXPECT_EQ(project.floorPlan.findWall(planWall)->material, model::BaseMaterial::Brick);
    EXPECT_EQ(project.rooms[0].floorMaterial, model::BaseMaterial::Wood);
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(history.undoLabel(), "Стена 1 «" + name + "»");
    const model::Project after = project;
    // Reverting the plan before the floor would put back the room as the plan edit had left it.
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

TEST_F(RoomWallTools, PairWhoseRoomIsGoneLeavesThePlanAsItWas)
{
    usePlan(threeWallPlan());
    api::Built built;
    api::Error error;
    // This builds the command without applying it; history.push below applies it, which leaves
    // room to change the project in between.
    ASSERT_TRUE(registry.run("room.setWall", {{"thickness", 120}, {"floorMaterial", "wood"}}, project, context,
                             built, error, "calls[0].params"));
    project.rooms[0].id = "another";  // the room edit will find no room
    // Copied after the id is changed, so equality means that the plan half, applied first, was
    // taken back when the room half failed.
    const model::Project before = project;
    history.push(project, std::move(built.command));
    EXPECT_EQ(history.undoCount(), 0u);
    EXPECT_TRUE(project == before);
}

TEST_F(RoomWallTools, PairWhosePlanEditFailsDoesNotTouchTheFloor)
{
    usePlan(threeWallPlan());
    api::Built built;
    api::Error error;
    ASSERT_TRUE(registry.run("room.setWall", {{"thickness", 120}, {"floorMaterial", "wood"}}, project, context,
                             built, error, "calls[0].params"));
    project.floorPlan.walls.pop_back();  // the plan edit will miss a wall
    const model::Project before = project;
    history.push(project, std::move(built.command));
    EXPECT_EQ(history.undoCount(), 0u);
    EXPECT_TRUE(project == before);
    // Only built.command was moved into the push; built.sync stays readable and carries the reason
    // for the failure.
    EXPECT_EQ(built.sync->messages, (std::vector<std::string>{"Стена плана не найдена"}));
}

TEST_F(RoomWallTools, OnlyFloorOfAPlanRoomChangesTheRoom)
{
    usePlan(threeWallPlan());
    const model::FloorPlan plan = project.floorPlan;
    ASSERT_TRUE(run("room.setWall", {{"floorMaterial", "gypsum"}}).ok);
    EXPECT_EQ(project.rooms[0].floorMaterial, model::BaseMaterial::Gypsum);
    EXPECT_TRUE(project.floorPlan == plan);
    EXPECT_EQ(history.undoLabel(), "Основание пола «" + project.rooms[0].name + "»");
}

TEST_F(RoomWallTools, RoomWallWithoutPlanWallChangesItsOwnEntries)
{
    model::Room& room = usePlan(threeWallPlan());
    // With no plan wall named as its source, room wall 1 takes the thickness in the room's own
    // list and the plan stays untouched.
    room.wallSources[1].wall.clear();
    const double first = room.wallThickness[0];
    const model::FloorPlan plan = project.floorPlan;
    // A wall named in text counts from one, so "стена 2" is index 1; a bare number counts from
    // zero.
    ASSERT_TRUE(run("room.setWall", {{"wall", "стена 2"}, {"thickness", 90}}).ok);
    EXPECT_TRUE(project.floorPlan == plan);
    ASSERT_EQ(project.rooms[0].wallThickness.size(), 4u);
    EXPECT_EQ(project.rooms[0].wallThickness[1], 90.0);
    EXPECT_EQ(project.rooms[0].wallThickness[0], first);
}

TEST_F(RoomWallTools, ContourRoomWallListsTakeTheWallCount)
{
    model::Room room = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
    // Both lists start at the wrong size for four walls: the one thickness is kept and the gaps
    // filled with 100, giving 50, 100, 80, 100 once wall 2 is set, and the six materials are cut
    // to four.
    room.wallThickness = {50};
    room.wallMaterial.assign(6, model::BaseMaterial::Wood);
    project.rooms.push_back(room);
    ASSERT_TRUE(run("room.setWall", {{"wall", 2}, {"thickness", 80}, {"material", "brick"}}).ok);
    EXPECT_EQ(project.rooms[0].wallThickness, (std::vector<double>{50, 100, 80, 100}));
    using enum model::BaseMaterial;
    EXPECT_EQ(project.rooms[0].wallMaterial, (std::vector<model::BaseMaterial>{Wood, Wood, Brick, Wood}));
    EXPECT_EQ(history.undoLabel(), "Стена 3 «Ванная»");
}

TEST_F(RoomWallTools, SetWallRefusals)
{
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}}));
    expectRefused("room.setWall", json::object(), "thickness",
                  "нечего менять: задайте thickness, material или floorMaterial");
    // Three contour points make walls 0 to 2, so 3 is the first number out of range.
    expectRefused("room.setWall", {{"wall", 3}, {"thickness", 80}}, "wall",
                  "у помещения «Ванная» нет стены с номером 3 (с нуля); стен 3");
    expectRefused("room.setCorners", json::object(), "edgeJoint", "нечего менять: задайте edgeJoint");
}

TEST_F(RoomWallTools, SetCornersStoresTheJoint)
{
    project.rooms.push_back(contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}}));
    // Set to the other joint first, so that reading Miter afterwards proves the tool wrote it.
    project.rooms[0].wallCorners = model::EdgeJoint::Butt;
    ASSERT_TRUE(run("room.setCorners", {{"edgeJoint", "miter"}}).ok);
    EXPECT_EQ(project.rooms[0].wallCorners, model::EdgeJoint::Miter);
    EXPECT_EQ(history.undoLabel(), "Внешние углы стен «Ванная»");
    EXPECT_FALSE(run("room.setCorners", {{"edgeJoint", "round"}}).ok);
}

TEST_F(RoomWallTools, RegistersFiveToolsInOrder)
{
    // A fresh registry holds just what this one call registers, so the list of names can be
    // compared exactly.
    api::Registry own;
    api::registerRoomWallTools(own);
    std::vector<std::string> names;
    for (const api::Tool& tool : own.tools) names.push_back(tool.name);
    EXPECT_EQ(names, (std::vector<std::string>{"room.setWall", "room.setCorners", "room.setWallLength",
                                               "opening.remove", "object.placeOnSolid"}));
    // Reads by position: tools[0] is room.setWall, so reordering its parameters breaks these two
    // checks even if the tool works the same.
    EXPECT_EQ(own.tools[0].params[3].values.size(), 8u);
    EXPECT_EQ(own.tools[0].params[0].description, "Помещение: id или название (можно не указывать, если оно одно).");
}

}  // namespace
}  // namespace qor::cmd::testing
