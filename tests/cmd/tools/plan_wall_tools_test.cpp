/*
 * Drives the wall, opening, column and sync tools through the script runner and checks both ways a
 * call can fail. A handler first reads the arguments and builds a command, and its errors name the
 * offending argument; the command then runs on project, and its errors name the call and carry the
 * command's label. Successful calls must form one undo step, report the ids the plan really holds
 * and list the rooms that closing an outline created. Many cases sit right at a tolerance or
 * limit, with their counterpart on the other side of it in another test.
 */
#include "cmd/tools/plan_wall_tools.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "room/plan_walls.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct PlanWallTools : ToolFixture {
    PlanWallTools() { api::detail::builtin_tools::registerWallTools(registry); }
    // Dereferences the lookup unchecked, so the id must exist. Fetch the wall again after a call
    // that may change the wall list.
    model::Wall& wall(const char* id) { return *project.floorPlan.findWall(id); }

    /// Runs the call, expects it to pass the handler and fail on apply with the message, and the
    /// project to stay as it was.
    void expectNotApplied(const std::string& tool, json params, const std::string& message)
    {
        const model::Project before = project;
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_FALSE(result.ok);
        // The path stops at the call and names no argument, which tells a failed apply from a
        // refusal by the handler.
        EXPECT_EQ(result.error.where, "calls[0]");
        EXPECT_EQ(result.error.message, message);
        EXPECT_TRUE(project == before);
        // The count is absolute, so this helper fits only tests that have recorded no step before
        // it.
        EXPECT_EQ(history.undoCount(), 0u);
    }
};

// Checks the 8-4-4-4-12 shape alone: 36 characters with dashes at indexes 8, 13, 18 and 23. The
// other characters are not tested for being hex digits.
bool isUuid(const std::string& id)
{
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails both for a dash in the wrong place and for a missing one.
        if (dash != (id[i] == '-')) return false;
    }
    return true;
}

TEST_F(PlanWallTools, EveryToolIsOneUndoStepWithItsLabel)
{
    struct Case {
        const char* tool;
        json params;
        const char* label;
    };
    const json square = json::array({{1000, 1000}, {1300, 1000}, {1300, 1300}, {1000, 1300}});
    // Some labels depend on the arguments: an arc with radius 0 is named as straightening, and a
    // window gets its own wording, while the default kind, vent and hatch share one. The split
    // point (2000, 10) lies 10 mm off the wall and is still accepted.
    const std::vector<Case> cases{
        {"wall.add", {{"points", {{5000, 0}, {7000, 0}}}}, "Добавить стену"},
        {"wall.remove", {{"wall", "b"}}, "Удалить стену"},
        {"wall.moveVertex", {{"wall", "a"}, {"vertex", 1}, {"to", {4100, 0}}}, "Сдвинуть точку стены"},
        {"wall.split", {{"wall", "a"}, {"at", {2000, 10}}}, "Разделить стену"},
        {"wall.setLength", {{"wall", "a"}, {"length", 4500}}, "Длина стены"},
        {"wall.moveSegment", {{"wall", "b"}, {"by", {50, 100}}}, "Сдвинуть стену"},
        {"wall.setArc", {{"wall", "b"}, {"sagitta", 300}}, "Стена дугой"},
        {"wall.setArc", {{"wall", "b"}, {"radius", 0}}, "Выпрямить стену"},
        {"wall.setThickness", {{"wall", "a"}, {"thickness", 150}}, "Толщина стены"},
        {"wall.setHeight", {{"wall", "a"}, {"height", 2400}}, "Высота стены"},
        {"wall.addOpening", {{"wall", "b"}, {"along", 2000}}, "Добавить проём"},
        {"wall.addOpening", {{"wall", "b"}, {"along", 2000}, {"kind", "window"}}, "Добавить окно"},
        {"wall.addOpening", {{"wall", "b"}, {"along", 2000}, {"kind", "vent"}}, "Добавить проём"},
        {"wall.addOpening", {{"wall", "b"}, {"along", 2000}, {"kind", "hatch"}}, "Добавить проём"},
        {"column.add", {{"polygon", square}}, "Добавить колонну"},
        {"plan.syncRooms", json::object(), "Помещения по плану"},
    };
    for (const Case& c : cases) {
        // Project and history start afresh for each row, so the undo count of 1 and the label
        // belong to this call alone.
        project = {};
        history = History(200);
        usePlan(threeWallPlan());
        const model::Project before = project;
        const api::ScriptResult result = run(c.tool, c.params);
        ASSERT_TRUE(result.ok) << c.tool << ": " << result.error.message;
        EXPECT_EQ(history.undoLabel(), c.label) << c.tool;
        EXPECT_EQ(history.undoCount(), 1u) << c.tool;
        const model::Project after = project;
        // Sync is the one tool expected to change nothing, since the rooms already match the plan;
        // the other rows must all leave a difference.
        EXPECT_EQ(project == before, std::string(c.tool) == "plan.syncRooms") << c.tool;
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before) << c.tool;
        // Redo must rebuild the same state. An opening given a fresh id on redo, for example,
        // would fail the comparison.
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after) << c.tool;
    }
}

TEST_F(PlanWallTools, HandlersOnlyAttachAnEmptyReport)
{
    usePlan(threeWallPlan());
    for (const char* tool : {"wall.remove", "wall.setThickness", "plan.syncRooms"}) {
        // The registry is called directly, so the handler runs but the command is not applied.
        api::Built built;
        api::Error error;
        // Each tool gets the least it needs: nothing for the sync, a wall to remove, or a wall
        // with its new thickness.
        const json params = std::string(tool) == "plan.syncRooms" ? json::object()
                            : std::string(tool) == "wall.remove"  ? json{{"wall", "a"}}
                                                                  : json{{"wall", "a"}, {"thickness", 100}};
        ASSERT_TRUE(registry.run(tool, params, project, context, built, error, "calls[0].params")) << tool;
        // The report object must exist already, but stay empty until the command is applied; a
        // handler that filled it would be reporting rooms from a rebuild that has not happened.
        ASSERT_NE(built.sync, nullptr) << tool;
        EXPECT_TRUE(built.sync->messages.empty() && built.sync->created.empty()) << tool;
        EXPECT_TRUE(built.warnings.empty()) << tool;
        EXPECT_FALSE(built.command->applied()) << tool;
    }
}

TEST_F(PlanWallTools, HandlerErrorsNameTheArgument)
{
    usePlan(threeWallPlan());
    // At 800 mm this wall exactly holds the default 800 mm opening centred at 400. At 399.9 the
    // opening would start at -0.1, and at 400.1 it would end at 800.1, so both are refused.
    project.floorPlan.walls.push_back(planWall("short", {{10000, 0}, {10800, 0}}));
    struct Case {
        const char* tool;
        json params;
        const char* key;
        const char* message;
    };
    // Points 0.5 mm apart count as the same, and the first such pair is reported by its later
    // index. Vertices and segments are numbered from zero, so wall "a" with 3 points has no vertex
    // 3 and "b" with one segment has no segment 1. Wall "c" is 3000 mm long, so an arc's radius
    // must reach 1500 whichever sign it has; -1499.4 falls short. Three points on one line enclose
    // no area and cannot be a column.
    const std::vector<Case> cases{
        {"wall.add", {{"points", {{0, 0}, {0, 0.5}, {3000, 0}, {3000, 0}}}}, "points[1]",
         "точка совпадает с предыдущей"},
        {"wall.add", {{"points", {{0, 0}, {0, 3000}}}, {"id", "a"}}, "id", "id «a» уже занят"},
        {"wall.add", {{"points", {{0, 0}}}}, "points", "нужно не меньше 2 точек, задано 1"},
        {"wall.remove", {{"wall", "x"}}, "wall", "стена плана «x» не найдена; есть: «a», «b», «c», «short»"},
        {"wall.moveVertex", {{"wall", "a"}, {"vertex", 3}, {"to", {0, 0}}}, "vertex",
         "у стены 3 точек (номера с нуля)"},
        {"wall.split", {{"wall", "b"}, {"segment", 1}, {"at", {0, 0}}}, "segment", "у стены 1 сегментов"},
        {"wall.setLength", {{"wall", "a"}, {"segment", 2}, {"length", 100}}, "segment", "у стены 2 сегментов"},
        {"wall.moveSegment", {{"wall", "b"}, {"segment", 1}, {"by", {0, 10}}}, "segment", "у стены 1 сегментов"},
        {"wall.setArc", {{"wall", "b"}, {"segment", 1}, {"sagitta", 10}}, "segment", "у стены 1 сегментов"},
        {"wall.setArc", {{"wall", "c"}}, "sagitta", "задайте прогиб или радиус"},
        {"wall.setArc", {{"wall", "c"}, {"sagitta", 10}, {"radius", 2000}}, "sagitta", "задайте прогиб или радиус"},
        {"wall.setArc", {{"wall", "c"}, {"radius", 1000}}, "radius", "радиус меньше половины длины стены (1500 мм)"},
        {"wall.setArc", {{"wall", "c"}, {"radius", -1499.4}}, "radius",
         "радиус меньше половины длины стены (1500 мм)"},
        {"wall.setThickness", {{"wall", "x"}, {"thickness", 100}}, "wall",
         "стена плана «x» не найдена; есть: «a», «b», «c», «short»"},
        {"wall.addOpening", {{"wall", "short"}, {"along", 399.9}}, "along",
         "проём выходит за сегмент стены (длина 800 мм)"},
        {"wall.addOpening", {{"wall", "short"}, {"along", 400.1}}, "along",
         "проём выходит за сегмент стены (длина 800 мм)"},
        {"wall.addOpening", {{"wall", "short"}, {"segment", 1}, {"along", 400}}, "segment", "у стены 1 сегментов"},
        {"column.add", {{"polygon", {{0, 0}, {1000, 0}, {2000, 0}}}}, "polygon",
         "контур колонны должен иметь площадь"},
        {"column.add", {{"polygon", {{0, 0}, {1000, 0}}}}, "polygon", "нужно не меньше 3 точек, задано 2"},
    };
    // The rows share one plan. A refused call that still added or removed a wall would upset the
    // list of ids that later messages spell out.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.params.dump());
        expectRefused(c.tool, c.params, c.key, c.message);
    }
    // A name held by two walls is ambiguous, so the call is refused and an id is asked for.
    wall("a").name = "Фасад";
    wall("b").name = "Фасад";
    expectRefused("wall.setHeight", {{"wall", "Фасад"}, {"height", 0}}, "wall", "стен плана «Фасад» несколько — укажите id");
    // The length shows how numbers are printed: 1234.5 appears with a decimal comma, whereas a
    // whole length such as 800 has no fraction. An opening of 2000 at 600 would run from -400 to
    // 1600.
    project.floorPlan.walls.push_back(planWall("long", {{10000, 1000}, {11234.5, 1000}}));
    expectRefused("wall.addOpening", {{"wall", "long"}, {"along", 600}, {"w", 2000}}, "along",
                  "проём выходит за сегмент стены (длина 1234,5 мм)");
}

TEST_F(PlanWallTools, ApplyErrorsFailTheCallWithTheCommandLabel)
{
    usePlan(threeWallPlan());
    // The point is 30 mm off wall "a" but only 0.5 mm along it from the start, so it counts as the
    // wall's end.
    expectNotApplied("wall.split", {{"wall", "a"}, {"at", {0.5, 30}}},
                     "команда «Разделить стену» не выполнена: Точка деления совпадает с концом стены — выберите "
                     "точку внутри");
    // The handler lets the bulge of 150 through; it is the command that rejects the curvature.
    expectNotApplied("wall.add", {{"points", {{5000, 0}, {7000, 0}}}, {"bulges", {150}}},
                     "команда «Добавить стену» не выполнена: Стена, сегмент 1: недопустимая кривизна дуги");
    // Bends the segment directly in the model, so that the length tool meets an arc. The helper
    // takes its copy afterwards, so the bend is part of the state that must survive.
    wall("b").bulges = {0.2};
    expectNotApplied("wall.setLength", {{"wall", "b"}, {"length", 3000}},
                     "команда «Длина стены» не выполнена: Длина дуги задаётся её концами — потяните точку мышью");

    project = {};
    // A closed triangle whose last point repeats the first. Moving its base, segment 0, up by 2000
    // brings it level with the apex at (2000, 2000), and nothing is left of the shape.
    project.floorPlan.walls = {planWall("t", {{0, 0}, {4000, 0}, {2000, 2000}, {0, 0}})};
    expectNotApplied("wall.moveSegment", {{"wall", "t"}, {"by", {0, 2000}}},
                     "команда «Сдвинуть стену» не выполнена: Стена схлопывается — сдвиньте меньше");
}

TEST_F(PlanWallTools, AddWithoutJoinKeepsItsOwnNewId)
{
    // Points 1 mm apart are accepted, while 0.5 mm is refused as a repeat. The fields left out
    // take the defaults checked below.
    const api::ScriptResult result = run("wall.add", {{"points", {{0, 0}, {0, 1}, {3000, 0}}}});
    ASSERT_TRUE(result.ok) << result.error.message;
    const std::string id = result.calls[0].result["wallId"];
    EXPECT_TRUE(isUuid(id)) << id;
    ASSERT_NE(project.floorPlan.findWall(id), nullptr);
    const model::Wall& added = *project.floorPlan.findWall(id);
    EXPECT_EQ(added.thickness, 200.0);
    EXPECT_EQ(added.height, 0.0);
    EXPECT_EQ(added.justify, model::Justify::Center);
    EXPECT_EQ(added.material, model::BaseMaterial::Concrete);
    // An open wall encloses nothing, so the result has no list of rooms.
    EXPECT_FALSE(result.calls[0].result.contains("roomsCreated"));
    // The returned id is now in use, so a second wall may not claim it.
    expectRefused("wall.add", {{"points", {{0, 0}, {0, 3000}}}, {"id", id}}, "id", "id «" + id + "» уже занят");

    // An empty id is drawn anew, so the result names the wall the plan holds. Another seed than the
    // fixture's, which would draw the first wall's id again.
    const api::Call call{"wall.add", {{"points", {{5000, 0}, {6000, 0}}}, {"id", ""}}};
    const api::ScriptResult empty = runRecorded(project, history, api::Script{"", 8, {call}}, context, registry);
    ASSERT_TRUE(empty.ok) << empty.error.message;
    const std::string drawn = empty.calls[0].result["wallId"];
    EXPECT_TRUE(isUuid(drawn)) << drawn;
    EXPECT_NE(project.floorPlan.findWall(drawn), nullptr);
}

TEST_F(PlanWallTools, AddReadsEveryField)
{
    const api::ScriptResult result =
        run("wall.add", {{"points", {{0, 0}, {3000, 0}, {3000, 2000}}}, {"thickness", "12 см"}, {"height", 2400},
                         {"justify", "left"}, {"material", "brick"}, {"name", "Фасад"}, {"id", "w"},
                         {"bulges", {0.1}}});
    ASSERT_TRUE(result.ok) << result.error.message;
    // The comparison covers the whole result, so extra keys would fail it too.
    EXPECT_EQ(result.calls[0].result, json({{"wallId", "w"}}));
    const model::Wall& added = wall("w");
    EXPECT_EQ(added.points, (std::vector<geom::Vec2>{{0, 0}, {3000, 0}, {3000, 2000}}));
    EXPECT_EQ(added.bulges, std::vector<double>{0.1});
    EXPECT_DOUBLE_EQ(added.thickness, 120.0);
    EXPECT_EQ(added.height, 2400.0);
    EXPECT_EQ(added.justify, model::Justify::Left);
    EXPECT_EQ(added.material, model::BaseMaterial::Brick);
    EXPECT_EQ(added.name, "Фасад");
}

TEST_F(PlanWallTools, JoinPredictsTheWallThatHoldsThePiece)
{
    // The new piece starts where "w1" ends and runs on in line. The two merge into one wall from 0
    // to 6000, the point at 3000 disappears, and the given name goes to the merged wall.
    project.floorPlan.walls = {planWall("w1", {{0, 0}, {3000, 0}})};
    const api::ScriptResult joined =
        run("wall.add", {{"points", {{3000, 0}, {6000, 0}}}, {"join", true}, {"name", "Кусок"}});
    ASSERT_TRUE(joined.ok) << joined.error.message;
    // The result must name the surviving wall, not an id meant for the piece, because the piece is
    // not stored on its own.
    EXPECT_EQ(joined.calls[0].result["wallId"], "w1");
    ASSERT_EQ(project.floorPlan.walls.size(), 1u);
    EXPECT_EQ(wall("w1").points, (std::vector<geom::Vec2>{{0, 0}, {6000, 0}}));
    EXPECT_EQ(wall("w1").name, "Кусок");

    // Half a millimetre of thickness apart is another build: the piece stays a wall of its own.
    const api::ScriptResult apart = run(
        "wall.add", {{"points", {{6000, 0}, {8000, 0}}}, {"join", true}, {"thickness", 200.5}, {"id", "w2"}});
    ASSERT_TRUE(apart.ok) << apart.error.message;
    EXPECT_EQ(apart.calls[0].result["wallId"], "w2");
    EXPECT_EQ(project.floorPlan.walls.size(), 2u);
}

TEST_F(PlanWallTools, ClosingARectangleCreatesARoom)
{
    // An unrelated room far away shows that the new one is added beside it and numbered 2.
    project.rooms.push_back(contourRoom("r", "Кухня", geom::rect(20000, 20000, 3000, 3000)));
    model::FloorPlan plan = threeWallPlan();
    // Without its last wall the outline is open on the left. The call below draws that side from
    // (0, 3000) to (0, 0) and closes it.
    plan.walls.pop_back();
    project.floorPlan = plan;
    const api::ScriptResult result = run("wall.add", {{"points", {{0, 3000}, {0, 0}}}});
    ASSERT_TRUE(result.ok) << result.error.message;
    const json& created = result.calls[0].result["roomsCreated"];
    ASSERT_EQ(created.size(), 1u);
    const model::Room* room = project.findRoom(created[0].get<std::string>());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name, "Помещение 2");
    // The added wall is appended, so its id is that of the last wall in the plan.
    EXPECT_EQ(result.calls[0].result["wallId"], project.floorPlan.walls.back().id);
}

TEST_F(PlanWallTools, MoveVertexJoinedOrAlone)
{
    usePlan(threeWallPlan());
    // Walls "a" and "c" meet at (0, 0). With joined off, only the vertex of "a" moves and the
    // corner opens.
    ASSERT_TRUE(run("wall.moveVertex", {{"wall", "a"}, {"vertex", 0}, {"to", {0, -100}}, {"joined", false}}).ok);
    EXPECT_EQ(wall("a").points[0], (geom::Vec2{0, -100}));
    EXPECT_EQ(wall("c").points[1], (geom::Vec2{0, 0}));
    ASSERT_TRUE(history.undo(project));
    // Joined is on by default, so the end of "c" follows to (0, -100) and the corner stays closed.
    ASSERT_TRUE(run("wall.moveVertex", {{"wall", "a"}, {"vertex", 0}, {"to", {0, -100}}}).ok);
    EXPECT_EQ(wall("c").points[1], (geom::Vec2{0, -100}));
}

TEST_F(PlanWallTools, SplitAtAnInnerVertexAddsNoPoint)
{
    usePlan(threeWallPlan());
    // The point is 0.5 mm short of the corner at (4000, 0), so the cut falls on that vertex
    // instead of leaving a sliver of 0.5 mm.
    ASSERT_TRUE(run("wall.split", {{"wall", "a"}, {"at", {3999.5, 0}}}).ok);
    ASSERT_EQ(project.floorPlan.walls.size(), 4u);
    EXPECT_EQ(wall("a").points, (std::vector<geom::Vec2>{{0, 0}, {4000, 0}}));
    // The second part becomes a new wall placed right after the first, which keeps the id "a".
    EXPECT_EQ(project.floorPlan.walls[1].points, (std::vector<geom::Vec2>{{4000, 0}, {4000, 3000}}));
}

TEST_F(PlanWallTools, SetArcFromSagittaOrRadius)
{
    struct Case {
        json params;
        double sagitta;
        const char* label;
    };
    // Wall "c" runs 3000 mm straight down; its left is the room's inside.
    const std::vector<Case> cases{
        {{{"sagitta", 400}}, 400, "Стена дугой"},
        {{{"radius", 1499.6}}, 1500, "Стена дугой"},
        {{{"radius", 1500}}, 1500, "Стена дугой"},
        {{{"radius", -2500}}, -(2500 - 2000), "Стена дугой"},
        {{{"radius", 0.4}}, 0, "Выпрямить стену"},
        {{{"sagitta", 0}}, 0, "Выпрямить стену"},
        {{{"sagitta", -0.4}}, 0, "Выпрямить стену"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.dump());
        project = {};
        history = History(200);
        usePlan(threeWallPlan());
        wall("c").bulges = {0.3};  // the chord counts, not the arc the segment has now
        json params = c.params;
        // The rows leave the wall out, so it is added to a copy of their parameters.
        params["wall"] = "c";
        const api::ScriptResult result = run("wall.setArc", params);
        ASSERT_TRUE(result.ok) << result.error.message;
        EXPECT_EQ(history.undoLabel(), c.label);
        // The sagitta is worked back from the stored bulge, so a small rounding error is allowed.
        EXPECT_NEAR(model::segmentSag(wall("c"), 0), c.sagitta, 1e-6);
    }
}

TEST_F(PlanWallTools, ThicknessAndHeight)
{
    usePlan(threeWallPlan());
    // The wall needs a height of its own first, or setting 0 would show no change.
    wall("a").height = 2400;
    ASSERT_TRUE(run("wall.setHeight", {{"wall", "a"}, {"height", 0}}).ok);
    EXPECT_EQ(wall("a").height, 0.0);
    ASSERT_TRUE(run("wall.setThickness", {{"wall", "a"}, {"thickness", "15 см"}}).ok);
    EXPECT_DOUBLE_EQ(wall("a").thickness, 150.0);
    // Zero is a valid height but not a valid thickness, and a height of 10001 is over the limit.
    EXPECT_FALSE(run("wall.setThickness", {{"wall", "a"}, {"thickness", 0}}).ok);
    EXPECT_FALSE(run("wall.setHeight", {{"wall", "a"}, {"height", 10001}}).ok);
}

}  // namespace
}  // namespace qor::cmd::testing
