/*
 * Checks room commands in two settings: rooms drawn by hand, held in a fixture, and rooms built
 * from plan walls, where removal also touches walls, openings and voids. Commands go through a
 * history, and copies of the whole project taken before and after are compared on undo and redo.
 * Ids drawn by a command must stay the same on redo, since later steps may refer to them. A
 * missing room leaves no step, while an edit that finds its room but not its object, or cannot
 * place its block, still counts as a step.
 */
#include "cmd/room_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ids.h"
#include "cmd/history.h"
#include "geom/polygon.h"
#include "model/block.h"
#include "model/project.h"
#include "room/plan_sync.h"

namespace qor::cmd {
namespace {

using geom::Vec2;

model::Room handRoom(const std::string& id, const std::string& name)
{
    model::Room room;
    room.id = id;
    room.name = name;
    room.contour = geom::rect(0, 0, 3000, 2000);
    return room;
}

// The height of 150 is fixed so that the move test can see it kept. A `wall` of -1 is also what a
// moved object is left with.
model::Object object(const std::string& id, Vec2 at, double rot = 0.0, const std::string& group = {}, int wall = -1)
{
    model::Object o;
    o.id = id;
    o.asset = "asset";
    o.pos = {at.x, at.y, 150.0};
    o.rot = rot;
    o.group = group;
    o.wall = wall;
    return o;
}

model::Wall planWall(const std::string& id, std::vector<Vec2> points)
{
    model::Wall wall;
    wall.id = id;
    wall.points = std::move(points);
    return wall;
}

// Two plan-built rooms side by side; the right one has its own walls "u" with the door "du".
model::Project twoPlanRooms()
{
    model::Project p;
    // "lb" and "u" are open lines of three sides each, and "m" closes both regions. The right room
    // thus has "u" to itself and shares "m" with the left one, which decides what its removal may
    // take away. The removal tests expect the right room at index 1.
    p.floorPlan.walls = {planWall("lb", {{4000, 0}, {0, 0}, {0, 3000}, {4000, 3000}}),
                         planWall("m", {{4000, 0}, {4000, 3000}}),
                         planWall("u", {{4000, 0}, {8000, 0}, {8000, 3000}, {4000, 3000}})};
    model::PlanOpening door;
    door.id = "du";
    door.wall = "u";
    door.along = 1000;
    p.floorPlan.openings.push_back(door);
    model::syncRoomsWithPlan(p, {});
    return p;
}

// Three plan-built rooms in a row: removing the middle one leaves a region the plan still encloses.
model::Project threePlanRooms()
{
    model::Project p;
    // Each room is 3000 wide. "bottom" and "top" run along all three, and "m1" and "m2" each
    // border two rooms, so the middle room has no wall of its own to take along when it goes.
    p.floorPlan.walls = {planWall("bottom", {{0, 0}, {9000, 0}}), planWall("top", {{9000, 3000}, {0, 3000}}),
                         planWall("left", {{0, 3000}, {0, 0}}), planWall("right", {{9000, 0}, {9000, 3000}}),
                         planWall("m1", {{3000, 0}, {3000, 3000}}), planWall("m2", {{6000, 0}, {6000, 3000}})};
    model::syncRoomsWithPlan(p, {});
    return p;
}

/// A project of two drawn rooms "a" and "b" with its history; `pushed` tells whether the last push
/// became a step.
struct RoomCommands : ::testing::Test {
    model::Project project;
    History history{200};

    void SetUp() override { project.rooms = {handRoom("a", "Ванная"), handRoom("b", "Кухня")}; }
    // Tells an applied command from one the history dropped by the growth of the undo count. It
    // takes the command over, so a test that needs its label must read it before the call.
    bool push(std::unique_ptr<Command> command)
    {
        const std::size_t before = history.undoCount();
        history.push(project, std::move(command));
        return history.undoCount() == before + 1;
    }
    // The id must exist, as a missing room is found as a null pointer and is dereferenced here.
    // The reference points into `project.rooms`, so take it again after a push, undo or redo.
    model::Room& room(const std::string& id) { return *project.findRoom(id); }
    // Undo then redo: the project must come back to the state the first apply left.
    void expectUndoRedoRoundTrip(const model::Project& start)
    {
        const model::Project done = project;
        ASSERT_TRUE(history.undo(project));
        EXPECT_EQ(project, start);
        ASSERT_TRUE(history.redo(project));
        EXPECT_EQ(project, done);
    }
};

TEST_F(RoomCommands, AddRoomDrawsIdOnceAndAppendsAtTheEnd)
{
    const model::Project start = project;
    // The empty id asks the command to draw one. It is 36 characters long, the length of a UUID in
    // text form, and redo must bring back the same one.
    model::Room added = handRoom("", "Коридор");
    auto command = addRoom(added);
    EXPECT_EQ(command->label(), "Добавить помещение «Коридор»");
    ASSERT_TRUE(push(std::move(command)));
    ASSERT_EQ(project.rooms.size(), 3u);
    const std::string id = project.rooms.back().id;
    EXPECT_EQ(id.size(), 36u);
    expectUndoRedoRoundTrip(start);
    EXPECT_EQ(project.rooms.back().id, id);
}

TEST_F(RoomCommands, UndoOfAddRoomKeepsAnEarlierRoomWithTheSameId)
{
    room("a").height = 2500;
    const model::Project start = project;
    // Two rooms now share the id "a". An undo that removed the first match by id would take the
    // older room at the front; the added one stands at the back and is the one that has to go.
    model::Room twin = handRoom("a", "Двойник");
    ASSERT_TRUE(push(addRoom(twin)));
    ASSERT_EQ(project.rooms.size(), 3u);
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project, start);
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(project.rooms.back().name, "Двойник");
    EXPECT_EQ(project.rooms.front().name, "Ванная");
}

TEST_F(RoomCommands, EditRoomRunsItsEditOnce)
{
    const model::Project start = project;
    int runs = 0;
    // An edit that draws a new id: a second run would give another room.
    ASSERT_TRUE(push(editRoom("b", "Правка", [&runs](model::Room& r) {
        ++runs;
        r.objects.push_back(object(model::newId(), {100, 100}));
    })));
    EXPECT_EQ(history.undoLabel(), "Правка");
    expectUndoRedoRoundTrip(start);
    // A second undo and redo after the round trip: the count of 1 then covers two redos, not just
    // the first.
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(project.rooms[0], start.rooms[0]);
}

TEST_F(RoomCommands, CommandsOnAMissingRoomChangeNothingAndLeaveNoStep)
{
    const model::Project start = project;
    int runs = 0;
    // Filled by `push_back`, because an initializer list copies its elements and a unique_ptr
    // cannot be copied.
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(editRoom("nope", "x", [&runs](model::Room&) { ++runs; }));
    commands.push_back(addObject("nope", object("o", {0, 0})));
    commands.push_back(setRoomHeight("nope", 2000));
    commands.push_back(removeRoom("nope", "Гость"));
    for (auto& command : commands) {
        EXPECT_FALSE(push(std::move(command)));
        EXPECT_EQ(project, start);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(history.canUndo());
}

TEST_F(RoomCommands, RemoveRoomCaptionNamesTheRoomItFound)
{
    // With no room found, the caption falls back on the name given by the caller.
    auto unknown = removeRoom("nope", "Гость");
    unknown->apply(project);
    EXPECT_FALSE(unknown->applied());
    EXPECT_EQ(unknown->label(), "Удалить помещение «Гость»");

    // The name passed in is out of date on purpose: once applied, the caption shows the name the
    // room has in the project.
    auto known = removeRoom("b", "старое имя");
    known->apply(project);
    EXPECT_TRUE(known->applied());
    EXPECT_EQ(known->label(), "Удалить помещение «Кухня»");
    ASSERT_EQ(project.rooms.size(), 1u);
}

TEST(RoomRemoval, PlanRoomComesBackWholeOnUndo)
{
    struct Case {
        const char* name;
        model::Project project;
        int room;
        std::size_t voids;  // plan voids after the removal
    };
    // Both cases remove the room at index 1. Without its own walls the right room's region is
    // open, so no void is needed. The middle region stays enclosed, so one void marks it as empty
    // and keeps the next synchronisation from making a room there again. The case is taken by
    // value because its project gets changed.
    for (Case c : {Case{"own walls", twoPlanRooms(), 1, 0}, Case{"enclosed region", threePlanRooms(), 1, 1}}) {
        SCOPED_TRACE(c.name);
        model::Project& p = c.project;
        const std::string id = p.rooms[static_cast<std::size_t>(c.room)].id;
        // A note on the room's plan view and a variant finish stored under its id both refer to
        // the room from outside it. Removal must clear them, and undo must bring them back along
        // with the room.
        model::Annotation note;
        note.view = "plan:" + id;
        p.annotations.push_back(note);
        model::Variant variant;
        // An entry with an empty finish is enough, as the test looks at whether the room's key is
        // present.
        variant.finishes[id]["floor"] = {};
        p.variants.push_back(variant);
        const model::Project start = p;

        History history(200);
        history.push(p, removeRoom(id, ""));
        ASSERT_TRUE(history.canUndo());
        EXPECT_EQ(p.findRoom(id), nullptr);
        EXPECT_TRUE(p.annotations.empty());
        EXPECT_FALSE(p.variants[0].finishes.contains(id));
        EXPECT_EQ(p.floorPlan.voids.size(), c.voids);
        const model::Project removed = p;
        ASSERT_TRUE(history.undo(p));
        EXPECT_EQ(p, start);
        ASSERT_TRUE(history.redo(p));
        EXPECT_EQ(p, removed);
    }
}

TEST(RoomRemoval, OwnWallsAndTheirOpeningsGoWithThePlanRoom)
{
    model::Project p = twoPlanRooms();
    History history(200);
    // The door "du" stands in "u", so it has to leave with that wall: an opening left behind would
    // name a wall that no longer exists.
    history.push(p, removeRoom(p.rooms[1].id, ""));
    EXPECT_FALSE(p.floorPlan.hasWall("u"));
    EXPECT_TRUE(p.floorPlan.openings.empty());
    ASSERT_TRUE(history.undo(p));
    EXPECT_TRUE(p.floorPlan.hasWall("u"));
    EXPECT_EQ(p.floorPlan.openings.size(), 1u);
}

TEST_F(RoomCommands, AddObjectAndOpeningKeepTheirNewIdsThroughUndoAndRedo)
{
    const model::Project start = project;
    ASSERT_TRUE(push(addObject("a", object("", {500, 500}))));
    ASSERT_TRUE(push(addOpening("a", model::Opening{})));
    EXPECT_EQ(history.undoLabel(), "Добавить проём");
    // The ids are copied as strings, since the object and opening they come from disappear with
    // the two undos below.
    const std::string objectId = room("a").objects.at(0).id;
    const std::string openingId = room("a").openings.at(0).id;
    EXPECT_EQ(objectId.size(), 36u);
    EXPECT_EQ(openingId.size(), 36u);
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project, start);
    ASSERT_TRUE(history.redo(project));
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(room("a").objects.at(0).id, objectId);
    EXPECT_EQ(room("a").openings.at(0).id, openingId);
}

TEST_F(RoomCommands, BlockThatCannotBePlacedLeavesTheRoomAlone)
{
    model::Block block;
    block.name = "Тумба";
    block.width = 600;
    block.objects.push_back(object("in-block", {300, 100}));
    const model::Project start = project;
    // The rectangle has four sides, so 9 names none of them. The push still succeeds: the room was
    // found, and the step simply changes nothing.
    auto outside = insertBlock("a", block, 9, 0);
    EXPECT_EQ(outside->label(), "Вставить блок «Тумба»");
    EXPECT_TRUE(push(std::move(outside)));
    EXPECT_EQ(project, start);
    // Wider than either side of the 3000 by 2000 room, so it cannot fit. Back at 600, the block at
    // 100 ends at 700 and goes in.
    block.width = 5000;
    EXPECT_TRUE(push(insertBlock("a", block, 0, 0)));
    EXPECT_EQ(project, start);
    block.width = 600;
    EXPECT_TRUE(push(insertBlock("a", block, 0, 100)));
    EXPECT_EQ(room("a").objects.size(), 1u);
}

TEST_F(RoomCommands, MoveObjectCarriesItsGroupAndAttachedSolids)
{
    model::Room& r = room("a");
    // "bath" and "mixer" share the group "g", "other" has none. The three start on different
    // walls, so the checks can tell a cleared wall from one left alone.
    r.objects = {object("bath", {1000, 1000}, 0, "g", 0), object("mixer", {1500, 1000}, 0, "g", 2),
                 object("other", {200, 200}, 0, "", 1)};
    model::Solid screen;
    screen.id = "screen";
    // Hosted by the mixer and not by the object being moved, so the screen follows only if the
    // solids of the whole group are carried.
    screen.hostObject = "mixer";
    screen.footprint = {{1500, 1000}, {1600, 1000}, {1600, 1100}};
    model::Solid loose = screen;
    loose.id = "loose";
    loose.hostObject = "other";
    r.solids = {screen, loose};
    const model::Project start = project;

    // The group turns about the bath's old place and then shifts with it. The mixer lies (500, 0)
    // from the bath; turned by 90° that is (0, 500), which from the new place (2000, 1000) gives
    // (2000, 1500). The screen's corner at (1600, 1100) has the offset (600, 100), turned to
    // (-100, 600), and lands on (1900, 1600).
    ASSERT_TRUE(push(moveObject("a", "bath", 2000, 1000, 90)));
    EXPECT_EQ(history.undoLabel(), "Переместить изделие");
    const model::Room& moved = room("a");
    // Positions are compared with a tolerance because the sine and cosine of 90° are not exact in
    // floating point. The height has to stay unchanged.
    const auto expectAt = [](const model::Object& o, double x, double y, double rot, int wall) {
        EXPECT_NEAR(o.pos[0], x, 1e-9) << o.id;
        EXPECT_NEAR(o.pos[1], y, 1e-9) << o.id;
        EXPECT_DOUBLE_EQ(o.pos[2], 150.0) << o.id;
        EXPECT_NEAR(o.rot, rot, 1e-9) << o.id;
        EXPECT_EQ(o.wall, wall) << o.id;
    };
    expectAt(moved.objects[0], 2000, 1000, 90, -1);
    expectAt(moved.objects[1], 2000, 1500, 90, -1);
    expectAt(moved.objects[2], 200, 200, 0, 1);
    const std::vector<Vec2> expected{{2000, 1500}, {2000, 1600}, {1900, 1600}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(moved.solids[0].footprint[i].x, expected[i].x, 1e-9);
        EXPECT_NEAR(moved.solids[0].footprint[i].y, expected[i].y, 1e-9);
    }
    EXPECT_EQ(moved.solids[1], start.rooms[0].solids[1]);
    expectUndoRedoRoundTrip(start);

    // An unknown object: a step that changes nothing.
    const model::Project before = project;
    EXPECT_TRUE(push(moveObject("a", "gone", 0, 0, 0)));
    EXPECT_EQ(project, before);
}

TEST_F(RoomCommands, ItemEditsAndTheirCaptions)
{
    model::Room& r = room("a");
    // Ids repeat here, for objects and openings alike: the commands act on all matches, so
    // removing "x" leaves just "y", and moving "d" puts both openings at (700, 50).
    r.objects = {object("x", {0, 0}), object("y", {0, 0}), object("x", {5, 5})};
    model::Opening door;
    door.id = "d";
    r.openings = {door, door};
    const model::Project start = project;

    struct Case {
        std::unique_ptr<Command> command;
        const char* label;
    };
    std::vector<Case> cases;
    cases.push_back({moveOpening("a", "d", 700, 50), "Сдвинуть проём"});
    cases.push_back({removeObject("a", "x"), "Удалить изделие"});
    cases.push_back({setFinish("a", "floor", model::SurfaceFinish{}), "Раскладка: floor"});
    cases.push_back({setRoomHeight("a", 2450), "Высота помещения"});
    for (Case& c : cases) {
        EXPECT_EQ(c.command->label(), c.label);
        ASSERT_TRUE(push(std::move(c.command)));
    }
    const model::Room& edited = room("a");
    for (const model::Opening& o : edited.openings) EXPECT_EQ(std::make_pair(o.x, o.y), std::make_pair(700.0, 50.0));
    ASSERT_EQ(edited.objects.size(), 1u);
    EXPECT_EQ(edited.objects[0].id, "y");
    EXPECT_TRUE(edited.finishes.contains("floor"));
    EXPECT_EQ(edited.height, 2450);

    const model::Project done = project;
    // Undo returns false once no step is left, so the loop takes back all four edits whatever
    // their number.
    while (history.undo(project)) {}
    EXPECT_EQ(project, start);
    // The room had no floor finish before, so undo has to erase the key and not leave an empty
    // finish under it.
    EXPECT_FALSE(project.rooms[0].finishes.contains("floor"));
    while (history.redo(project)) {}
    EXPECT_EQ(project, done);
}

}  // namespace
}  // namespace qor::cmd
