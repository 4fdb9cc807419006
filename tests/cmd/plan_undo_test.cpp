// Plan edits keep copies only of the rooms they change and take the others from the project as it
// stands on undo and redo: over a run of plan edits of every kind, mixed with room edits and a
// transaction, undoing every step and redoing every step gives back each project exactly as a full
// copy recorded it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "cmd/history.h"
#include "cmd/plan_commands.h"
#include "cmd/room_commands.h"
#include "model/project.h"
#include "geom/polygon.h"
#include "model/surface_finish.h"
#include "room/plan_sync.h"

namespace qor::cmd {
namespace {

using geom::Vec2;

model::Wall gridWall(std::string id, std::vector<Vec2> points)
{
    model::Wall w;
    w.id = std::move(id);
    w.points = std::move(points);
    return w;
}

// 3 × 2 cells of 4000 × 3000 mm: horizontal walls across, a vertical wall "v<col>_<row>" per cell
// side, a door in every inner vertical wall.
model::FloorPlan threeByTwo()
{
    model::FloorPlan plan;
    for (int j = 0; j <= 2; ++j)
        plan.walls.push_back(gridWall("h" + std::to_string(j), {{0, j * 3000.0}, {12000, j * 3000.0}}));
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i <= 3; ++i) {
            const std::string id = "v" + std::to_string(i) + "_" + std::to_string(j);
            plan.walls.push_back(gridWall(id, {{i * 4000.0, j * 3000.0}, {i * 4000.0, (j + 1) * 3000.0}}));
            if (i == 0 || i == 3) continue;
            model::PlanOpening door;
            door.id = "d" + id;
            door.wall = id;
            door.along = 1500;
            plan.openings.push_back(door);
        }
    }
    return plan;
}

// The id of the room holding the point.
std::string roomAt(const model::Project& project, Vec2 p)
{
    for (const model::Room& room : project.rooms)
        if (geom::contains(room.contour, p)) return room.id;
    return {};
}

TEST(PlanEditUndo, EveryStepUndoneAndRedoneGivesTheProjectAFullCopyRecorded)
{
    const model::ScopedIdSeed ids(11);
    model::Project project;
    project.floorPlan = threeByTwo();
    History history(200);
    const SharedSyncReport report = std::make_shared<model::SyncReport>();
    model::SurfaceFinish finish;
    finish.skuSlots = {"tile"};

    struct Step {
        const char* what;
        std::function<void(model::Project&, History&)> run;
    };
    // A step pushing one command, made from the project as it stands or without it.
    const auto pushOn = [](std::function<std::unique_ptr<Command>(const model::Project&)> make) {
        return [make](model::Project& p, History& h) { h.push(p, make(p)); };
    };
    const auto push = [&](std::function<std::unique_ptr<Command>()> make) {
        return pushOn([make](const model::Project&) { return make(); });
    };
    const std::vector<Step> steps = {
        {"rooms made from the plan", push([&] { return syncRooms(report); })},
        {"a room renamed",
         pushOn([](const model::Project& p) {
             return editRoom(roomAt(p, {6000, 1500}), "Имя", [](model::Room& r) { r.name = "Кухня"; });
         })},
        {"a finish set",
         pushOn([&](const model::Project& p) { return setFinish(roomAt(p, {2000, 4500}), "floor", finish); })},
        {"a middle wall moved", push([&] { return moveWallSegment("v1_0", 0, {100, 0}, report); })},
        {"a corner's outer wall moved with the ends joined to it",
         push([&] { return moveWallSegment("v0_0", 0, {20, 0}, report); })},
        {"a wall added, a room splits",
         push([&] { return addWall(gridWall("n", {{10000, 3000}, {10000, 6000}}), report, false); })},
        {"a wall thickened", push([&] { return setWallThickness("h1", 180, report); })},
        {"two plan edits in one transaction",
         [&](model::Project& p, History& h) {
             h.begin("Вместе");
             h.push(p, moveWallSegment("v2_1", 0, {-150, 0}, report));
             h.push(p, setWallArc("h0", 0, 300, report));
             h.commit();
         }},
        {"a wall removed, two rooms merge and one goes", push([&] { return removeWall("v1_1", report); })},
        {"a wall above the storey raises it for every plan room",
         push([&] { return setWallHeight("v3_0", 3100, report); })},
        {"a wall split", push([&] { return splitWall("h2", 0, {6000, 6000}, report); })},
        {"a room removed with its walls",
         pushOn([](const model::Project& p) { return removeRoom(roomAt(p, {11000, 4500}), "x"); })},
        {"a refused plan edit", push([&] { return moveWallSegment("none", 0, {10, 0}, report); })},
        {"the middle wall moved back", push([&] { return moveWallSegment("v1_0", 0, {-100, 0}, report); })},
        {"the rooms synchronised again, nothing changes", push([&] { return syncRooms(report); })},
    };
    std::vector<model::Project> states = {project};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t undoable = history.undoCount();
        step.run(project, history);
        if (history.undoCount() > undoable) states.push_back(project);
        else EXPECT_EQ(project, states.back());
    }
    ASSERT_EQ(history.undoCount() + 1, states.size());
    ASSERT_EQ(project.rooms.size(), 5u);
    EXPECT_EQ(project.rooms.front().height, 3100.0);

    for (std::size_t k = states.size() - 1; k-- > 0;) {
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == states[k]) << "after undoing step " << k + 1;
    }
    for (std::size_t k = 1; k < states.size(); ++k) {
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == states[k]) << "after redoing step " << k;
    }

    // Half undone, then a new edit on top: its undo and redo stand on the state it started from.
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(history.undo(project));
    const model::Project middle = project;
    history.push(project, moveWallSegment("h1", 0, {0, 60}, report));
    const model::Project moved = project;
    ASSERT_FALSE(moved == middle);
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == middle);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == moved);
}

// A plan edit that leaves only its walls, columns or openings as they were, or changes the voids
// alone (a region grows past the void of a removed room, which is then forgotten and the region
// becomes a room), gives back each side exactly on undo and redo.
TEST(PlanEditUndo, EachPartOfThePlanAnEditChangesComesBackOnUndoAndRedo)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Command>(const SharedSyncReport&)> edit;
        bool forgetsTheVoid = false;
    };
    const std::vector<Case> cases = {
        {"a wall moved, the void forgotten",
         [](const SharedSyncReport& r) { return moveWallSegment("v1_0", 0, {1500, 0}, r); }, true},
        {"a wall added", [](const SharedSyncReport& r) {
             return addWall(gridWall("n", {{10000, 3000}, {10000, 6000}}), r, false);
         }},
        {"a column placed",
         [](const SharedSyncReport& r) {
             return planEdit("Колонна", [](model::FloorPlan& p) {
                 p.columns.push_back({"c", "", geom::rect(6000, 1000, 300, 300)});
                 return std::string();
             }, r, {});
         }},
        {"a door moved along its wall",
         [](const SharedSyncReport& r) {
             return planEdit("Дверь", [](model::FloorPlan& p) {
                 p.openings.front().along = 900;
                 return std::string();
             }, r, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const model::ScopedIdSeed ids(5);
        model::Project project;
        project.floorPlan = threeByTwo();
        model::Project drawn = project;
        model::syncRoomsWithPlan(drawn, {});
        project.floorPlan.voids.push_back(drawn.findRoom(roomAt(drawn, {2000, 1500}))->contour);
        History history(20);
        const SharedSyncReport report = std::make_shared<model::SyncReport>();
        history.push(project, syncRooms(report));
        ASSERT_EQ(project.rooms.size(), 5u) << "the removed room's region stays empty";
        const model::Project before = project;
        history.push(project, c.edit(report));
        ASSERT_FALSE(project == before);
        EXPECT_EQ(project.floorPlan.voids.empty(), c.forgetsTheVoid);
        const model::Project after = project;
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before);
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after);
    }
}

}  // namespace
}  // namespace qor::cmd
