// A plan edit keeps, for undo and redo, only the runs of plan items it changed, and knows the plan
// before it from the thread's last edited plan. The runs of two lists replay both ways; every kind of
// plan edit comes back to the project's exact text on undo and redo, one by one and many in a row,
// after the history dropped its oldest steps, and when the plan changed or another project was edited
// between two edits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "base/json_io.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/plan_commands.h"
#include "cmd/plan_state.h"
#include "cmd/room_commands.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/plan_sync.h"
#include "room/cell_plan.h"

namespace qor::cmd {
namespace {

using geom::Vec2;

// --- The runs of a list -------------------------------------------------------------------------

const auto kEqual = [](int a, int b) { return a == b; };

std::size_t keptItems(const ListChange<int>& change)
{
    std::size_t n = 0;
    for (const auto& run : change.runs) n += run.was.size() + run.now.size();
    return n;
}

TEST(PlanListRuns, EachSideIsMadeFromTheOtherKeepingAboutWhatChanged)
{
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<int> after;
        std::size_t kept;  ///< items held on both sides together
    };
    const std::vector<Case> cases = {
        {"equal", {1, 2, 3}, {1, 2, 3}, 0},
        {"both empty", {}, {}, 0},
        {"one replaced in the middle", {1, 2, 3, 4, 5}, {1, 2, 9, 4, 5}, 2},
        {"one inserted first", {1, 2, 3}, {0, 1, 2, 3}, 1},
        {"one inserted in the middle", {1, 2, 3, 4}, {1, 2, 9, 3, 4}, 1},
        {"one appended", {1, 2, 3}, {1, 2, 3, 4}, 1},
        {"one removed in the middle", {1, 2, 3, 4}, {1, 3, 4}, 1},
        {"the last removed", {1, 2, 3}, {1, 2}, 1},
        {"a wall cut in two, the second part inserted after it", {1, 2, 3, 4}, {1, 7, 8, 3, 4}, 3},
        {"one changed, a far one removed", {1, 2, 3, 4, 5, 6, 7}, {1, 9, 3, 4, 5, 7}, 3},
        {"one changed, a far one appended", {1, 2, 3, 4, 5, 6}, {1, 9, 3, 4, 5, 6, 8}, 3},
        {"one inserted, a far one changed", {1, 2, 3, 4, 5, 6}, {1, 8, 2, 3, 4, 9, 6}, 3},
        {"one removed, a far one changed", {1, 2, 3, 4, 5, 6}, {1, 3, 4, 9, 6}, 3},
        {"two swapped", {1, 2}, {2, 1}, 2},
        {"all new", {1, 2, 3}, {4, 5}, 5},
        {"from nothing", {}, {1, 2}, 2},
        {"to nothing", {1, 2}, {}, 2},
        {"repeated items", {1, 1, 1, 2}, {1, 1, 2, 1, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> list = c.before;
        const ListChange<int> change = ListChange<int>::take(list, c.after, kEqual);
        EXPECT_EQ(list, c.after);
        EXPECT_EQ(keptItems(change), c.kept);
        std::vector<int> replayed = c.before;
        change.forward(replayed);
        EXPECT_EQ(replayed, c.after);
        change.backward(replayed);
        EXPECT_EQ(replayed, c.before);

        std::vector<int> matched = c.before;
        matchList(matched, c.after, kEqual);
        EXPECT_EQ(matched, c.after);
    }
}

// Random edits of every shape, several at once: the runs replay exactly both ways.
TEST(PlanListRuns, RandomEditsReplayBothWays)
{
    std::mt19937 random(7);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 500; ++round) {
        std::vector<int> before(static_cast<std::size_t>(pick(12)));
        for (int& v : before) v = pick(6);
        std::vector<int> after = before;
        for (int k = pick(4); k >= 0; --k) {
            const std::size_t at = after.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(after.size())));
            switch (pick(3)) {
            case 0: after.insert(after.begin() + static_cast<std::ptrdiff_t>(at), pick(6)); break;
            case 1: if (!after.empty()) after.erase(after.begin() + static_cast<std::ptrdiff_t>(at)); break;
            default: if (!after.empty()) after[at] = pick(6); break;
            }
        }
        SCOPED_TRACE(::testing::PrintToString(before) + " -> " + ::testing::PrintToString(after));
        std::vector<int> list = before;
        const ListChange<int> change = ListChange<int>::take(list, after, kEqual);
        ASSERT_EQ(list, after);
        std::vector<int> replayed = before;
        change.forward(replayed);
        ASSERT_EQ(replayed, after);
        change.backward(replayed);
        ASSERT_EQ(replayed, before);
    }
}

// --- Plan edits through the history -------------------------------------------------------------

using model::testing::planWall;

// Two rooms of 4000 × 3000 mm side by side, a door in the wall between them, a free wall end at the
// right for a wall to be joined to, and a column in the left room.
model::Project twoRooms()
{
    model::Project project;
    model::FloorPlan& plan = project.floorPlan;
    plan.walls = {planWall("bottom", {{0, 0}, {8000, 0}}), planWall("top", {{0, 3000}, {8000, 3000}}),
                  planWall("left", {{0, 0}, {0, 3000}}), planWall("middle", {{4000, 0}, {4000, 3000}}),
                  planWall("right", {{8000, 0}, {8000, 3000}}), planWall("tail", {{8000, 3000}, {9500, 3000}})};
    model::PlanOpening door;
    door.id = "door";
    door.wall = "middle";
    door.along = 1500;
    plan.openings.push_back(door);
    plan.columns.push_back({"pillar", "", geom::rect(1000, 1000, 300, 300)});
    model::syncRoomsWithPlan(project, {});
    return project;
}

// The project's text written afresh, not through any kept text, each number to its bits: an edit
// that only turns a zero's sign is a step too, and its undo gives the sign back.
std::string textOf(const model::Project& project) { return model::writeProjectJson(project).dump(); }

using MakeEdit = std::function<std::unique_ptr<Command>(const SharedSyncReport&)>;

std::unique_ptr<Command> editPlan(std::function<std::string(model::FloorPlan&)> edit, const SharedSyncReport& r)
{
    return planEdit("Правка", std::move(edit), r, {});
}

struct EditCase {
    const char* what;
    MakeEdit edit;
    bool takes = true;  ///< false: the edit fails and leaves the project as it was
};

std::vector<EditCase> everyPlanEdit()
{
    return {
        {"a segment moved", [](const SharedSyncReport& r) { return moveWallSegment("middle", 0, {250, 0}, r); }},
        {"a wall split", [](const SharedSyncReport& r) { return splitWall("bottom", 0, {2000, 0}, r); }},
        {"a wall added and joined to a free end",
         [](const SharedSyncReport& r) { return addWall(planWall("more", {{9500, 3000}, {11000, 3000}}), r, true); }},
        {"a wall added", [](const SharedSyncReport& r) {
             return addWall(planWall("inner", {{0, 1800}, {4000, 1800}}), r, false);
         }},
        {"a wall deleted, its door with it", [](const SharedSyncReport& r) { return removeWall("middle", r); }},
        {"a segment bent into an arc", [](const SharedSyncReport& r) { return setWallArc("top", 0, 400, r); }},
        {"a door moved along its wall", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) {
                 if (p.openings.empty()) return std::string("no door");
                 p.openings.front().along = 900;
                 return std::string();
             }, r);
         }},
        {"a door added", [](const SharedSyncReport& r) {
             model::PlanOpening door;
             door.id = "second";
             door.wall = "left";
             door.along = 1500;
             return addPlanOpening(door, r);
         }},
        {"a door removed", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) { p.openings.clear(); return std::string(); }, r);
         }},
        {"a column added", [](const SharedSyncReport& r) {
             return addColumn({"post", "", geom::rect(5000, 1000, 200, 200)}, r);
         }},
        {"a column moved", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) {
                 for (Vec2& v : p.columns.front().polygon) v.x += 100;
                 return std::string();
             }, r);
         }},
        {"the storey raised by a taller wall", [](const SharedSyncReport& r) { return setWallHeight("right", 3200, r); }},
        {"the storey height set", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) { p.height = 2500; return std::string(); }, r);
         }},
        {"a zero turned into a negative zero", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) { p.walls[2].points[0].x = -0.0; return std::string(); }, r);
         }},
        {"a refused edit after changing the plan", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) {
                 p.walls.erase(p.walls.begin());
                 p.walls.front().thickness = 90;
                 return std::string("refused");
             }, r);
         }, false},
        {"an edit leaving an unusable number", [](const SharedSyncReport& r) {
             return editPlan([](model::FloorPlan& p) { p.walls[3].points[1].y = 1e12; return std::string(); }, r);
         }, false},
    };
}

TEST(PlanEditHistory, EveryKindOfPlanEditComesBackToTheExactTextOnUndoAndRedo)
{
    for (const EditCase& c : everyPlanEdit()) {
        SCOPED_TRACE(c.what);
        const model::ScopedIdSeed ids(3);
        model::Project project = twoRooms();
        History history(200);
        const std::string before = textOf(project);
        const std::uint64_t beforeHash = api::projectHash(project);
        history.push(project, c.edit(std::make_shared<model::SyncReport>()));
        ASSERT_EQ(history.canUndo(), c.takes);
        const std::string after = textOf(project);
        if (!c.takes) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_NE(after, before);
        const std::uint64_t afterHash = api::projectHash(project);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(history.undo(project));
            EXPECT_EQ(textOf(project), before);
            EXPECT_EQ(api::projectHash(project), beforeHash);
            ASSERT_TRUE(history.redo(project));
            EXPECT_EQ(textOf(project), after);
            EXPECT_EQ(api::projectHash(project), afterHash);
        }
    }
}

// Every edit pushed in a row, each standing on the ones before it, then all undone and all redone.
// With a limit of four steps the oldest are dropped, and the four left still undo and redo exactly.
TEST(PlanEditHistory, ManyStepsUndoneAndRedoneInARowAlsoAfterTheOldestWereDropped)
{
    for (const std::size_t limit : {std::size_t{200}, std::size_t{4}}) {
        SCOPED_TRACE("history of " + std::to_string(limit) + " steps");
        const model::ScopedIdSeed ids(9);
        model::Project project = twoRooms();
        History history(limit);
        std::vector<std::string> texts = {textOf(project)};
        for (const EditCase& c : everyPlanEdit()) {
            history.push(project, c.edit(std::make_shared<model::SyncReport>()));
            if (textOf(project) != texts.back()) texts.push_back(textOf(project));
        }
        const std::size_t steps = std::min(limit, texts.size() - 1);
        ASSERT_GT(texts.size(), 8u);
        ASSERT_EQ(history.undoCount(), steps);
        for (std::size_t k = 1; k <= steps; ++k) {
            ASSERT_TRUE(history.undo(project));
            EXPECT_EQ(textOf(project), texts[texts.size() - 1 - k]) << "after undoing " << k << " steps";
        }
        EXPECT_FALSE(history.undo(project));
        for (std::size_t k = steps; k-- > 0;) {
            ASSERT_TRUE(history.redo(project));
            EXPECT_EQ(textOf(project), texts[texts.size() - 1 - k]) << "with " << k << " steps left to redo";
        }
    }
}

// The plan the previous edit left is not the plan the next edit starts from: a room removal dropped
// walls, the plan was replaced outright, an undo went back, or another project was
// edited on the same thread in between. Each edit still undoes to the text it started from.
TEST(PlanEditHistory, AnEditStartingFromAPlanChangedSinceTheLastEditUndoesExactly)
{
    const model::ScopedIdSeed ids(4);
    const SharedSyncReport report = std::make_shared<model::SyncReport>();
    model::Project project = twoRooms();
    model::Project other = twoRooms();
    other.floorPlan.walls.erase(other.floorPlan.walls.begin() + 5);
    other.floorPlan.walls[1].points[1].x = 8100;
    History history(50);
    History otherHistory(50);

    const auto checkedEdit = [&](model::Project& p, History& h, const MakeEdit& edit) {
        const std::string before = textOf(p);
        h.push(p, edit(report));
        const std::string after = textOf(p);
        ASSERT_NE(after, before);
        ASSERT_TRUE(h.undo(p));
        EXPECT_EQ(textOf(p), before);
        ASSERT_TRUE(h.redo(p));
        EXPECT_EQ(textOf(p), after);
    };
    const MakeEdit moveMiddle = [](const SharedSyncReport& r) { return moveWallSegment("middle", 0, {-100, 0}, r); };
    const MakeEdit moveTop = [](const SharedSyncReport& r) { return moveWallSegment("top", 0, {0, 50}, r); };

    {
        SCOPED_TRACE("after another project's edit");
        checkedEdit(project, history, moveMiddle);
        checkedEdit(other, otherHistory, moveMiddle);
        checkedEdit(project, history, moveTop);
    }
    {
        SCOPED_TRACE("after a room removal");
        const model::FloorPlan plan = project.floorPlan;
        history.push(project, removeRoom(project.rooms.back().id, "x"));
        ASSERT_FALSE(project.floorPlan == plan);
        checkedEdit(project, history, moveTop);
    }
    {
        SCOPED_TRACE("after an undo");
        ASSERT_TRUE(history.undo(project));
        ASSERT_TRUE(history.undo(project));
        checkedEdit(project, history, moveMiddle);
    }
    {
        SCOPED_TRACE("after the plan was replaced outside the history");
        project.floorPlan = other.floorPlan;
        project.floorPlan.walls[0].name = "Фасад";
        checkedEdit(project, history, moveTop);
    }
}

// An edit that throws after changing the plan leaves the project as it was, so that the caller, which
// reverts what came before it, finds the project it started from; the next edit undoes exactly.
TEST(PlanEditHistory, AnEditThatThrowsLeavesThePlanAsItWas)
{
    const model::ScopedIdSeed ids(6);
    model::Project project = twoRooms();
    History history(10);
    const SharedSyncReport report = std::make_shared<model::SyncReport>();
    const std::string before = textOf(project);
    const auto throwing = [](model::FloorPlan& p) -> std::string {
        p.walls.erase(p.walls.begin() + 1);
        p.openings.front().along = 700;
        throw std::runtime_error("edit failed");
    };
    EXPECT_THROW(history.push(project, editPlan(throwing, report)), std::runtime_error);
    EXPECT_EQ(textOf(project), before);
    EXPECT_FALSE(history.canUndo());

    history.push(project, moveWallSegment("middle", 0, {300, 0}, report));
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(textOf(project), before);
}

}  // namespace
}  // namespace qor::cmd
