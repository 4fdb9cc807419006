/*
 * Pushes plan and room commands through a History onto a small project and checks what they leave
 * in the plan, the rooms and the report. A command is built with its arguments and usually a
 * shared report; pushing it edits the plan, brings the rooms into line and fills the report. A
 * refused command puts its reason in the report, leaves the project as it was and adds no undo
 * step. The fixture starts with four walls and no rooms, so tests that need a room first
 * synchronise or push an edit. Undo and redo are judged mainly by comparing whole projects or
 * plans with copies taken earlier.
 */
#include "cmd/plan_commands.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/history.h"
#include "cmd/room_commands.h"
#include "model/project.h"

namespace qor::cmd {
namespace {

using geom::Vec2;

// Tail of the refusal text for an unusable number; the cases put the name of the offending field
// before it and compare the whole message.
const std::string kBadNumber = ": недопустимое значение координаты или размера (не число или больше 10⁹ мм по модулю)";

// Sets the id and the points and leaves everything else, thickness and height included, at the
// model's defaults.
model::Wall makeWall(const std::string& id, std::vector<Vec2> points)
{
    model::Wall w;
    w.id = id;
    w.points = std::move(points);
    return w;
}

// Four walls round the box, ids prefix + "b", "r", "t", "l".
void addBox(model::FloorPlan& plan, const std::string& prefix, double x0, double y0, double x1, double y1)
{
    // The walls run head to tail, so each corner is held twice with equal coordinates: "b" ends
    // where "r" starts, and the last point of "l" is the first point of "b". The joined vertex
    // test relies on this.
    plan.walls.push_back(makeWall(prefix + "b", {{x0, y0}, {x1, y0}}));
    plan.walls.push_back(makeWall(prefix + "r", {{x1, y0}, {x1, y1}}));
    plan.walls.push_back(makeWall(prefix + "t", {{x1, y1}, {x0, y1}}));
    plan.walls.push_back(makeWall(prefix + "l", {{x0, y1}, {x0, y0}}));
}

/// The id of the first room with a wall on the plan wall.
std::string roomOnWall(const model::Project& project, const std::string& wallId)
{
    // Rooms are searched in project order, so a wall shared by two rooms gives the earlier one.
    // Ask for a wall with a single room when the answer must be definite.
    for (const model::Room& room : project.rooms)
        for (const model::WallSource& source : room.wallSources)
            if (source.wall == wallId) return room.id;
    return {};
}

/// A project whose plan holds one 4000 x 3000 box, with a history over it and a shared report.
struct PlanFixture : ::testing::Test {
    model::Project project;
    // The limit has to stay above the number of steps a test pushes: a full history drops its
    // oldest step, the count stops growing, and push() would then report a kept command as
    // refused.
    History history{200};
    SharedSyncReport report = std::make_shared<model::SyncReport>();

    void SetUp() override { addBox(project.floorPlan, "", 0, 0, 4000, 3000); }
    /// Pushes the command; whether the history kept it.
    bool push(std::unique_ptr<Command> command)
    {
        // Counted before the push, because a refused command shows only as a count that did not
        // grow.
        const std::size_t steps = history.undoCount();
        history.push(project, std::move(command));
        return history.undoCount() == steps + 1;
    }
    /// Synchronises the rooms with the plan as one step.
    void sync() { ASSERT_TRUE(push(syncRooms(report))); }
    std::vector<std::string> messages() const { return report->messages; }
};

TEST_F(PlanFixture, FailingEditRestoresThePlanAndLeavesOnlyItsTextInTheReport)
{
    sync();
    const model::Project before = project;
    // Left over from an imagined earlier command, to show that a refusal clears the created list
    // as well as replacing the messages.
    report->created = {"stale"};
    auto edit = [](model::FloorPlan& plan) {
        // The edit moves a point and drops a wall before it refuses, so the plan must be restored
        // from a half-changed state. A non-empty returned text means refusal; an empty one means
        // success.
        plan.walls.front().points.front() = {-500, -500};
        plan.walls.pop_back();
        return std::string("нельзя");
    };
    EXPECT_FALSE(push(planEdit("Правка", edit, report, {})));
    EXPECT_EQ(project, before);
    EXPECT_EQ(messages(), std::vector<std::string>{"нельзя"});
    EXPECT_TRUE(report->created.empty());
}

TEST_F(PlanFixture, UndoAndRedoCopyStatesWithoutRunningEditOrSynchronisation)
{
    // Taken without synchronising, so it holds no rooms. The edit below creates the room, and undo
    // has to take it away again.
    const model::Project before = project;
    int runs = 0;
    auto edit = [&runs](model::FloorPlan& plan) {
        ++runs;
        plan.height = 2800;
        return std::string();
    };
    ASSERT_TRUE(push(planEdit("Правка", edit, report, {})));
    ASSERT_EQ(project.rooms.size(), 1u);
    EXPECT_EQ(report->created, std::vector<std::string>{project.rooms[0].id});
    const model::Project after = project;
    // Overwrites the report after the push; if undo or redo wrote to it, this text would be gone
    // at the end.
    report->messages = {"sentinel"};
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project, before);
    ASSERT_TRUE(history.redo(project));
    // A second synchronisation would have created the room under a new id.
    EXPECT_EQ(project, after);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(messages(), std::vector<std::string>{"sentinel"});
    EXPECT_EQ(history.undoLabel(), "Правка");
}

TEST_F(PlanFixture, AStepLeavesItsReportToTheToolAndUndoesWithoutIt)
{
    // The history holds steps for long; the report with a wall map per room is read once, by the tool.
    ASSERT_TRUE(push(moveWallSegment("r", 0, {200, 0}, report)));
    // The fixture's own pointer is the one left, so the step kept by the history has let go of the
    // report.
    EXPECT_EQ(report.use_count(), 1);
    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(history.redo(project));
    EXPECT_EQ(project, after);
}

TEST(PlanCommands, SyncOfAnEmptyProjectIsAppliedAndChangesNothing)
{
    model::Project project;
    History history(200);
    auto report = std::make_shared<model::SyncReport>();
    report->messages = {"old"};
    history.push(project, syncRooms(report));
    // The label shows that the step was kept even though the project did not change.
    EXPECT_EQ(history.undoLabel(), "Помещения по плану");
    EXPECT_EQ(project, model::Project{});
    EXPECT_TRUE(report->messages.empty());
}

TEST_F(PlanFixture, NewFloorHeightReachesOnlyPlanRoomsOfTheOldHeight)
{
    // Stands 2000 mm clear of the first box, so the two give separate rooms with no common wall.
    addBox(project.floorPlan, "s", 6000, 0, 9000, 3000);
    sync();
    ASSERT_EQ(project.rooms.size(), 2u);
    // Set by hand, so this room no longer has the floor's height and must stay at 2500 when the
    // floor goes to 3000.
    project.rooms[1].height = 2500;
    model::Room drawn;
    drawn.id = "drawn";
    // A room with its own contour and no wall sources; the plan does not bound it, so its height
    // stays as set.
    drawn.contour = {{20000, 20000}, {21000, 20000}, {21000, 21000}};
    drawn.height = 2700;
    project.rooms.push_back(drawn);
    auto edit = [](model::FloorPlan& plan) {
        plan.height = 3000;
        return std::string();
    };
    ASSERT_TRUE(push(planEdit("Высота этажа", edit, report, {})));
    EXPECT_DOUBLE_EQ(project.rooms[0].height, 3000);
    EXPECT_DOUBLE_EQ(project.rooms[1].height, 2500);
    EXPECT_DOUBLE_EQ(project.findRoom("drawn")->height, 2700);
}

TEST_F(PlanFixture, WallAboveTheFloorHeightRaisesItAndBecomesFullHeight)
{
    sync();
    ASSERT_TRUE(push(setWallHeight("b", 3200, report)));
    EXPECT_DOUBLE_EQ(project.floorPlan.height, 3200);
    // A full-height wall is stored with height 0, so the 3200 is held once, by the floor, and the
    // room takes it from there.
    EXPECT_DOUBLE_EQ(project.floorPlan.findWall("b")->height, 0);
    EXPECT_DOUBLE_EQ(project.rooms[0].height, 3200);
    EXPECT_EQ(history.undoLabel(), "Высота стены");
}

TEST_F(PlanFixture, PlanLeftWithBadNumbersIsRefusedWithTheCheckText)
{
    const model::FloorPlan before = project.floorPlan;
    struct Case {
        PlanEditFunction edit;
        std::string message;
    };
    // Each edit returns an empty text, so the refusal comes from the check made on the plan
    // afterwards. A negative tolerance, an infinite height and a thickness of 2e9 mm, over the 10⁹
    // limit, share the same ending.
    const std::vector<Case> cases = {
        {[](model::FloorPlan& p) { p.joinTolerance = -1; return std::string(); }, "Допуск узлов стен" + kBadNumber},
        {[](model::FloorPlan& p) { p.height = std::numeric_limits<double>::infinity(); return std::string(); },
         "Высота этажа" + kBadNumber},
        {[](model::FloorPlan& p) { p.walls[0].thickness = 2e9; return std::string(); }, "Стена, толщина" + kBadNumber},
    };
    // The cases run on one project, so each refusal must restore the plan before the next case
    // starts.
    for (const Case& c : cases) {
        EXPECT_FALSE(push(planEdit("Правка", c.edit, report, {})));
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(project.floorPlan, before);
    }
}

TEST(PlanOpeningCommand, FitsOnTheSegmentWithinHalfAMillimetre)
{
    struct Case {
        std::string wall;
        int segment;
        double along;
        double w;
        std::string message;
    };
    const std::string noFit = "Проём не помещается на сегменте стены: середина проёма должна быть не ближе половины "
                              "его ширины к концам сегмента";
    // The wall is 800 mm long and the opening 800 wide, so its centre must be 400 from both ends.
    // At 399.6 it is 0.4 short and passes; at 399.4 it is 0.6 short and fails, as does 400.6 at
    // the other end. Two points make one segment, so index 1 is already out of range.
    const std::vector<Case> cases = {
        {"w", 0, 400, 800, ""},
        {"w", 0, 399.6, 800, ""},
        {"w", 0, 399.4, 800, noFit},
        {"w", 0, 400.6, 800, noFit},
        {"x", 0, 400, 800, "Стена проёма не найдена"},
        {"w", 1, 400, 800, "У стены нет такого сегмента"},
        {"w", -1, 400, 800, "У стены нет такого сегмента"},
        {"w", 0, 400, 0, "Ширина и высота проёма должны быть больше нуля"},
        {"w", 0, std::nan(""), 800, "Проём" + kBadNumber},
    };
    // A fresh project and history per case, so that canUndo() speaks for this opening alone.
    for (const Case& c : cases) {
        model::Project project;
        project.floorPlan.walls.push_back(makeWall("w", {{0, 0}, {800, 0}}));
        History history(200);
        auto report = std::make_shared<model::SyncReport>();
        model::PlanOpening opening;
        opening.wall = c.wall;
        opening.segment = c.segment;
        opening.along = c.along;
        opening.w = c.w;
        history.push(project, addPlanOpening(opening, report));
        SCOPED_TRACE(c.along);
        EXPECT_EQ(history.canUndo(), c.message.empty());
        EXPECT_EQ(project.floorPlan.openings.size(), c.message.empty() ? 1u : 0u);
        if (c.message.empty()) {
            // The opening was handed over without an id, so the command gave it one.
            EXPECT_EQ(project.floorPlan.openings[0].id.size(), 36u);
        } else {
            EXPECT_EQ(report->messages, std::vector<std::string>{c.message});
        }
    }
}

TEST_F(PlanFixture, OwnChecksComeBeforeTheWallLookup)
{
    struct Case {
        std::unique_ptr<Command> command;
        std::string message;
    };
    model::Column flat;
    // Three points on one line: enough points for a polygon, but its area is zero.
    flat.polygon = {{0, 0}, {100, 0}, {200, 0}};
    // A plain array, because a vector filled from a braced list would have to copy the cases, and
    // a unique_ptr cannot be copied. The first case breaks two rules at once, a negative height
    // and an unknown wall, and the height message must win.
    Case cases[] = {
        {setWallHeight("nowhere", -1, report), "Высота стены не может быть отрицательной"},
        {setWallHeight("nowhere", 100, report), "Стена не найдена"},
        {setWallThickness("b", 0, report), "Толщина стены должна быть больше нуля"},
        {removeWall("nowhere", report), "Стена не найдена"},
        {addColumn(flat, report), "Контур колонны должен иметь площадь"},
        {addWall(makeWall("", {{0, 0}}), report, true), "У стены должно быть не меньше двух точек"},
    };
    for (Case& c : cases) {
        EXPECT_FALSE(push(std::move(c.command)));
        EXPECT_EQ(messages(), std::vector<std::string>{c.message});
    }
    // Zero is a valid height, though not a valid thickness, and the history still takes steps
    // after the refusals.
    EXPECT_TRUE(push(setWallHeight("b", 0, report)));
}

TEST_F(PlanFixture, LabelsOfTheStandardEdits)
{
    // None of these commands is pushed, so the labels depend on the arguments alone: an arc of 0.3
    // is already named as straightening, and the opening's kind picks its wording.
    model::PlanOpening window;
    window.kind = model::OpeningKind::Window;
    EXPECT_EQ(setWallArc("b", 0, 0.3, report)->label(), "Выпрямить стену");
    EXPECT_EQ(setWallArc("b", 0, 300, report)->label(), "Стена дугой");
    EXPECT_EQ(addPlanOpening(window, report)->label(), "Добавить окно");
    EXPECT_EQ(addPlanOpening(model::PlanOpening{}, report)->label(), "Добавить проём");
    EXPECT_EQ(removeWall("b", report)->label(), "Удалить стену");
    EXPECT_EQ(splitWall("b", 0, {1000, 0}, report)->label(), "Разделить стену");
}

TEST_F(PlanFixture, ArcBelowHalfAMillimetreStraightensTheSegment)
{
    // Bends the segment first, so that the zero checked below is the work of the second command.
    ASSERT_TRUE(push(setWallArc("b", 0, 300, report)));
    ASSERT_TRUE(push(setWallArc("b", 0, 0.3, report)));
    // at() throws on an empty list, so the straightened segment must still have its own entry,
    // equal to zero.
    EXPECT_DOUBLE_EQ(project.floorPlan.findWall("b")->bulges.at(0), 0.0);
}

TEST_F(PlanFixture, VertexMovesAloneUnlessJoined)
{
    // With false, only "b" leaves the corner and "l" still ends at (0, 0). With true, the other
    // end of "b" takes the start of "r" along to (4100, 0).
    ASSERT_TRUE(push(moveWallVertex("b", 0, {-100, -100}, false, report)));
    EXPECT_EQ(project.floorPlan.findWall("l")->points.back(), (Vec2{0, 0}));
    ASSERT_TRUE(push(moveWallVertex("b", 1, {4100, 0}, true, report)));
    EXPECT_EQ(project.floorPlan.findWall("r")->points.front(), (Vec2{4100, 0}));
}

TEST_F(PlanFixture, SplitKeepsTheSecondWallIdOnRedo)
{
    ASSERT_TRUE(push(splitWall("b", 0, {1000, 0}, report)));
    ASSERT_EQ(project.floorPlan.walls.size(), 5u);
    // Includes the id given to the second part; splitting again on redo would produce a different
    // one and fail the comparison.
    const model::FloorPlan after = project.floorPlan;
    history.undo(project);
    history.redo(project);
    EXPECT_EQ(project.floorPlan, after);
}

TEST_F(PlanFixture, RoomIsRemovedOnlyWithItsLastOwnWall)
{
    model::PlanOpening door;
    door.wall = "l";
    // The middle of the 3000 mm wall, so the door fits.
    door.along = 1500;
    sync();
    ASSERT_TRUE(push(addPlanOpening(door, report)));
    const std::string name = project.rooms[0].name;
    auto dropThree = [](model::FloorPlan& plan) {
        // Erases "b", "r" and "t" and leaves "l", the wall with the door. One remaining wall no
        // longer encloses the room but is enough to keep it.
        plan.walls.erase(plan.walls.begin(), plan.walls.begin() + 3);
        return std::string();
    };
    ASSERT_TRUE(push(planEdit("Правка", dropThree, report, {})));
    ASSERT_EQ(project.rooms.size(), 1u);
    // The door left without a room is reported first.
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().back(), "Помещение «" + name +
                                     "» больше не ограничено стенами плана — оставлено как было: нарисуйте стены "
                                     "заново (пол и отделка подстроятся) или удалите помещение");
    const model::Project before = project;
    ASSERT_TRUE(push(removeWall("l", report)));
    EXPECT_TRUE(project.rooms.empty());
    EXPECT_TRUE(project.floorPlan.openings.empty());
    // The whole list is compared, so the door that went with the wall gets no message of its own.
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Помещение «" + name + "» удалено вместе со стенами (Ctrl+Z — вернуть)"});
    history.undo(project);
    EXPECT_EQ(project, before);
}

TEST_F(PlanFixture, RemovedPlanRoomComesBackWholeOnUndo)
{
    // A second room beside the box, sharing its wall "r".
    project.floorPlan.walls.push_back(makeWall("sb", {{4000, 0}, {7000, 0}}));
    project.floorPlan.walls.push_back(makeWall("sr", {{7000, 0}, {7000, 3000}}));
    project.floorPlan.walls.push_back(makeWall("st", {{7000, 3000}, {4000, 3000}}));
    model::PlanOpening door;
    door.wall = "l";
    door.along = 1500;
    project.floorPlan.openings.push_back(door);
    sync();
    ASSERT_EQ(project.rooms.size(), 2u);
    // Looked up through "l", which bounds the left room alone; "r" belongs to both rooms, and the
    // order of the rooms is not assumed.
    const std::string id = roomOnWall(project, "l");
    model::Annotation note;
    note.id = "n";
    // The room's id inside the view name ties the note to the room, so the note has to go with it.
    note.view = "plan:" + id;
    project.annotations.push_back(note);
    model::Variant variant;
    variant.name = "A";
    // Indexing by the room's id creates the entry, giving the variant data that undo must also
    // bring back or leave intact.
    variant.finishes[id]["floor"] = {};
    project.variants.push_back(variant);
    const model::Project before = project;

    ASSERT_TRUE(push(removeRoom(id, "")));
    EXPECT_EQ(project.findRoom(id), nullptr);
    EXPECT_TRUE(project.annotations.empty());
    EXPECT_FALSE(project.floorPlan.hasWall("l"));
    // "r" stays because the neighbouring room still needs it, while "l" goes and takes its door
    // along.
    EXPECT_TRUE(project.floorPlan.hasWall("r"));
    EXPECT_TRUE(project.floorPlan.openings.empty());
    ASSERT_TRUE(history.undo(project));
    EXPECT_EQ(project, before);
}

}  // namespace
}  // namespace qor::cmd
