/*
 * Pushes edits of rooms, variants, deal data and patterns through a history and compares the whole
 * project by equality, so a field that undo forgets shows up even where no line names it. Tests
 * copy the project before a push and give that copy to the round-trip helper, which leaves the
 * project redone for further steps. One variant test applies and reverts its command by hand, to
 * change the project between the two calls.
 */
#include "cmd/project_commands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "cmd/history.h"
#include "model/project.h"

namespace qor::cmd {
namespace {

model::Room room(const std::string& id)
{
    model::Room r;
    r.id = id;
    r.name = id;
    return r;
}

model::SurfaceFinish finish(const std::string& sku)
{
    model::SurfaceFinish f;
    f.skuSlots = {sku};
    return f;
}

/// A project of two rooms with floor finishes and one stored variant, with its history.
struct ProjectCommands : ::testing::Test {
    model::Project project;
    History history{200};

    void SetUp() override
    {
        project.rooms = {room("a"), room("b")};
        project.rooms[0].finishes["floor"] = finish("tile-a");
        project.rooms[1].finishes["floor"] = finish("tile-b");
        // The stored variant becomes the active one, number 1; a second call makes number 2
        // active, which the variant test relies on.
        project.addVariant("Базовый");
        project.client.name = "Иванов";
        project.deal.number = "1";
        project.patterns = {R"({"id":"p1"})", R"({"id":"p2"})"};
    }
    // Undo then redo: the project must come back to the state the first apply left.
    void expectUndoRedoRoundTrip(const model::Project& start)
    {
        // One undo is taken, so `start` must be the state right before the last push, not before
        // an earlier one.
        const model::Project done = project;
        ASSERT_TRUE(history.undo(project));
        EXPECT_EQ(project, start);
        ASSERT_TRUE(history.redo(project));
        EXPECT_EQ(project, done);
    }
};

TEST_F(ProjectCommands, EditRoomsRunsOnceAndRedoGivesTheSameRooms)
{
    const model::Project start = project;
    int runs = 0;
    // The edit draws a random id, so running it again on redo would give a third room with another
    // id and the comparison with the first result would fail.
    history.push(project, editRooms("Комната", [&runs](model::RoomList& rooms) {
        ++runs;
        rooms.push_back(room(model::newId()));
    }));
    EXPECT_EQ(history.undoLabel(), "Комната");
    ASSERT_EQ(project.rooms.size(), 3u);
    expectUndoRedoRoundTrip(start);
    EXPECT_EQ(runs, 1);
}

TEST_F(ProjectCommands, EditVariantsRestoresFinishesOfEveryRoomAndTheActiveVariant)
{
    ASSERT_EQ(project.activeVariant, 1);
    const model::Project start = project;
    // One finish is overwritten and the other erased: undo has to put back a value in one room and
    // a missing key in the other, besides the variant list and the active number.
    history.push(project, editVariants("Вариант", [](model::Project& p) {
        p.addVariant("Второй");
        // Finishes changed straight in the rooms, not through a variant.
        p.rooms[0].finishes["floor"] = finish("other");
        p.rooms[1].finishes.erase("floor");
        return true;
    }));
    ASSERT_TRUE(history.canUndo());
    EXPECT_EQ(project.activeVariant, 2);
    expectUndoRedoRoundTrip(start);
}

TEST_F(ProjectCommands, EditVariantsThatFailsHalfWayLeavesNothing)
{
    const model::Project start = project;
    // Returning false after the damage is done means failure: the command must take back its
    // partial changes itself, since no step remains to undo.
    history.push(project, editVariants("Вариант", [](model::Project& p) {
        p.variants.clear();
        p.rooms[0].finishes.clear();
        p.activeVariant = 5;
        return false;
    }));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(project, start);
}

TEST_F(ProjectCommands, EditVariantsLeavesRoomsAddedLaterAlone)
{
    auto command = editVariants("Вариант", [](model::Project& p) {
        p.rooms[0].finishes.clear();
        return true;
    });
    // Applied without the history, because the new room has to appear between apply and revert.
    // Revert then meets three rooms where apply saw two, and must leave the third room's finish as
    // it is.
    command->apply(project);
    project.rooms.push_back(room("c"));
    project.rooms.back().finishes["floor"] = finish("tile-c");
    command->revert(project);
    EXPECT_TRUE(project.rooms[0].finishes.contains("floor"));
    EXPECT_EQ(project.rooms[2].finishes.at("floor"), finish("tile-c"));
}

TEST_F(ProjectCommands, SetDealWithAndWithoutClient)
{
    model::Deal deal;
    deal.number = "42";
    model::ClientInfo client;
    client.name = "Петров";

    const model::Project start = project;
    history.push(project, setDeal(deal, "Сделка"));
    EXPECT_EQ(project.deal.number, "42");
    EXPECT_EQ(project.client.name, "Иванов");
    expectUndoRedoRoundTrip(start);

    // The second round trip starts from the state with deal 42 already set, so its undo takes back
    // the client change alone.
    const model::Project dealOnly = project;
    history.push(project, setDeal(deal, client, "Клиент"));
    EXPECT_EQ(history.undoLabel(), "Клиент");
    EXPECT_EQ(project.client.name, "Петров");
    expectUndoRedoRoundTrip(dealOnly);
}

TEST_F(ProjectCommands, SetPatternsEmptyRemovesAllAndUndoKeepsTheirOrder)
{
    const model::Project start = project;
    history.push(project, setPatterns({}, "Узоры"));
    EXPECT_TRUE(project.patterns.empty());
    expectUndoRedoRoundTrip(start);
    // The helper ended on a redo, with the patterns removed, so one more undo is needed before
    // their order can be compared.
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project.patterns, start.patterns);
}

}  // namespace
}  // namespace qor::cmd
