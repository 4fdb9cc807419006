/*
 * Runs planOpening.edit, planOpening.remove and opening.edit against small projects and checks
 * what they store, refuse and record. Each call goes by tool name and JSON parameters through the
 * fixture's registry; an accepted call changes the shared project and adds a history step, while a
 * refused one must name the parameter at fault. Several tests undo between calls because later
 * numbers rely on the values laid out in SetUp. Two tests go below that path, to a built command
 * and to a helper that picks the parameter to blame.
 */
#include "cmd/tools/opening_edit_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_detail.h"
#include "cmd/tools/tool_fixture.h"
#include "surface/room_validation.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// Here `along` is the centre of the opening: with w 900 it reaches 450 mm to either side. The
// segment keeps its default, so a caller that wants another one sets it afterwards.
model::PlanOpening planOpening(std::string id, std::string name, std::string wall, double along)
{
    model::PlanOpening o;
    o.id = std::move(id);
    o.name = std::move(name);
    o.wall = std::move(wall);
    o.along = along;
    o.kind = model::OpeningKind::Window;
    o.w = 900;
    o.h = 1400;
    o.y = 900;
    return o;
}

/// The three-wall plan with windows "p1" on wall "c" (one 3000 mm segment) and "p2" on wall "b"
/// (4000 mm), both named "Окно", and a door "p3" on the second segment of wall "a".
struct PlanOpeningTools : ToolFixture {
    PlanOpeningTools()
    {
        api::addPlanOpeningEdit(registry);
        api::addPlanOpeningRemove(registry);
    }
    void SetUp() override
    {
        model::FloorPlan plan = threeWallPlan();
        plan.openings = {planOpening("p1", "Окно", "c", 1500), planOpening("p2", "Окно", "b", 2000),
                         planOpening("p3", "", "a", 1500)};
        plan.openings[2].segment = 1;
        plan.openings[2].kind = model::OpeningKind::Door;
        plan.openings[2].y = 0;
        plan.openings[2].h = 2100;
        // The plan is moved from here, so its openings have to be complete before this call.
        usePlan(std::move(plan));
    }
    // Looks up the live vector on each call, so after a removal the same index means the next
    // opening.
    model::PlanOpening& opening(std::size_t i) { return project.floorPlan.openings[i]; }
};

TEST_F(PlanOpeningTools, FitAlongTheSegment)
{
    struct Case {
        json params;
        const char* refusedAt;  // null: accepted
    };
    // A 900 mm window fits while its centre lies between 450 and 2550. The refusal points at "w"
    // when the call gives a width, otherwise at "along". A width of 3001 fails even when centred,
    // as 1500.5 mm is needed on each side of 1500.
    const std::vector<Case> cases{
        {{{"along", 400}, {"w", 900}}, "w"},  // 400 - 450 < 0
        {{{"along", 400}}, "along"},          // the stored width is 900
        {{{"along", 450}, {"w", 900}}, nullptr},
        {{{"along", 2550}, {"w", 900}}, nullptr},  // 2550 + 450 = 3000
        {{{"along", 2551}, {"w", 900}}, "w"},
        {{{"along", 1500}, {"w", 3001}}, "w"},
    };
    for (const Case& c : cases) {
        json params = c.params;
        params["opening"] = "p1";
        if (c.refusedAt) {
            expectRefused("planOpening.edit", params, c.refusedAt, "проём выходит за стену (длина сегмента 3000 мм)");
            continue;
        }
        ASSERT_TRUE(run("planOpening.edit", params).ok) << params.dump();
        EXPECT_EQ(opening(0).along, params["along"].get<double>());
        // Puts back along 1500 and w 900, so that one accepted case does not feed the next.
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(PlanOpeningTools, HeightAgainstTheWallOrTheStorey)
{
    // Wall "c" reaches the storey height of 2700: 900 + 1600 fits.
    ASSERT_TRUE(run("planOpening.edit", {{"opening", "p1"}, {"y", 900}, {"h", 1600}}).ok);
    ASSERT_TRUE(history.undo(project));
    expectRefused("planOpening.edit", {{"opening", "p1"}, {"y", 900}, {"h", 1900}}, "h",
                  "проём выше стены: 2800 мм при высоте 2700 мм");
    // The wall's own height now replaces the storey's 2700 as the limit, so the 900 + 1600 = 2500
    // accepted above is refused.
    project.floorPlan.findWall("c")->height = 2400;
    const std::string message = "проём выше стены: 2500 мм при высоте 2400 мм";
    expectRefused("planOpening.edit", {{"opening", "p1"}, {"y", 900}, {"h", 1600}}, "h", message);
    // Stored directly, past the tool's check, so the opening is too tall before the next calls.
    // The check covers stored and given values together: even an edit of the name alone is
    // refused, at "y" because no "h" was given.
    opening(0).h = 1600;
    expectRefused("planOpening.edit", {{"opening", "p1"}, {"y", 900}}, "y", message);
    expectRefused("planOpening.edit", {{"opening", "p1"}, {"name", "Окно"}}, "y", message);
    // 800 + 1600 = 2400 equals the limit, which is still allowed.
    EXPECT_TRUE(run("planOpening.edit", {{"opening", "p1"}, {"y", 800}}).ok);
}

TEST_F(PlanOpeningTools, EditWritesTheGivenValuesAndTheRoomFollows)
{
    const model::Project before = project;
    ASSERT_TRUE(run("planOpening.edit", {{"opening", "p1"}, {"along", 1000}, {"w", 1200}, {"h", 1500}, {"y", 800},
                                         {"revealDepth", 100}, {"name", "Большое"}})
                    .ok);
    const model::PlanOpening& edited = opening(0);
    EXPECT_EQ(edited.along, 1000.0);
    EXPECT_EQ(edited.w, 1200.0);
    EXPECT_EQ(edited.h, 1500.0);
    EXPECT_EQ(edited.y, 800.0);
    EXPECT_EQ(edited.revealDepth, 100.0);
    EXPECT_EQ(edited.name, "Большое");
    EXPECT_EQ(edited.wall, "c");
    // Starts false, so the test also fails if the room has no opening that refers to "p1".
    bool followed = false;
    for (const model::Opening& o : project.rooms[0].openings)
        if (o.planOpening == "p1") followed = o.w == 1200.0 && o.h == 1500.0 && o.y == 800.0;
    EXPECT_TRUE(followed);
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
}

TEST_F(PlanOpeningTools, Labels)
{
    struct Case {
        const char* tool;
        json params;
        const char* label;
    };
    // The label follows the kind after the edit: turning window "p1" into a door gives "Дверь".
    // Vents and hatches share the window's word, and an edit with no values still makes a history
    // step.
    const std::vector<Case> cases{
        {"planOpening.edit", {{"opening", "p1"}, {"kind", "vent"}}, "Окно"},
        {"planOpening.edit", {{"opening", "p1"}, {"kind", "hatch"}}, "Окно"},
        {"planOpening.edit", {{"opening", "p1"}, {"kind", "door"}}, "Дверь"},
        {"planOpening.edit", {{"opening", "p3"}}, "Дверь"},
        {"planOpening.edit", {{"opening", "p1"}}, "Окно"},
        {"planOpening.remove", {{"opening", "p1"}}, "Удалить проём"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(run(c.tool, c.params).ok) << c.label;
        EXPECT_EQ(history.undoLabel(), c.label);
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(PlanOpeningTools, LookupTakesTheFirstMatchInPlanOrder)
{
    ASSERT_TRUE(run("planOpening.edit", {{"opening", "Окно"}, {"name", "Первое"}}).ok);
    EXPECT_EQ(opening(0).name, "Первое");
    EXPECT_EQ(opening(1).name, "Окно");
    ASSERT_TRUE(history.undo(project));
    ASSERT_TRUE(run("planOpening.remove", {{"opening", "Окно"}}).ok);
    ASSERT_EQ(project.floorPlan.openings.size(), 2u);
    EXPECT_EQ(opening(0).id, "p2");
    // Each opening is tested by id and by name before the next: a name ahead of an id wins.
    opening(0).name = "p3";
    // Index 0 holds id "p2", now named "p3", and is reached before the door whose id is "p3"; so
    // "p2" goes and the door stays.
    ASSERT_TRUE(run("planOpening.remove", {{"opening", "p3"}}).ok);
    ASSERT_EQ(project.floorPlan.openings.size(), 1u);
    EXPECT_EQ(opening(0).id, "p3");
}

TEST_F(PlanOpeningTools, Refusals)
{
    expectRefused("planOpening.edit", {{"opening", "Люк"}, {"w", 500}}, "opening", "проём стены плана «Люк» не найден");
    expectRefused("planOpening.remove", {{"opening", "Люк"}}, "opening", "проём стены плана «Люк» не найден");
    opening(0).segment = 1;  // wall "c" has one segment
    expectRefused("planOpening.edit", {{"opening", "p1"}}, "opening", "стена проёма не найдена");
    opening(0).segment = -1;
    expectRefused("planOpening.edit", {{"opening", "p1"}}, "opening", "стена проёма не найдена");
    // Back to a valid segment, so the next refusal can come from the unknown wall alone.
    opening(0).segment = 0;
    opening(0).wall = "x";
    expectRefused("planOpening.edit", {{"opening", "p1"}}, "opening", "стена проёма не найдена");
    // Uses "p2" because "p1" no longer has a wall and would be refused whatever its values were.
    EXPECT_FALSE(run("planOpening.edit", {{"opening", "p2"}, {"w", 0}}).ok);
    EXPECT_FALSE(run("planOpening.edit", {{"opening", "p2"}, {"kind", "arch"}}).ok);
}

TEST_F(PlanOpeningTools, OpeningGoneWhenTheCommandIsApplied)
{
    for (const char* tool : {"planOpening.edit", "planOpening.remove"}) {
        api::Built built;
        api::Error error;
        // Only builds the command; nothing is applied to `project`, so "p2" is still there for the
        // second tool. The command then meets a copy without it and must report that through
        // applied() and one message.
        ASSERT_TRUE(registry.run(tool, {{"opening", "p2"}}, project, context, built, error, "calls[0].params"));
        model::Project gone = project;
        erase_if(gone.floorPlan.openings, [](const model::PlanOpening& o) { return o.id == "p2"; });
        built.command->apply(gone);
        EXPECT_FALSE(built.command->applied()) << tool;
        ASSERT_EQ(built.sync->messages.size(), 1u);
        EXPECT_EQ(built.sync->messages[0], "Проём не найден");
    }
}

// Unlike `along` on the plan, `x` is the edge nearer the wall's start: a window at 200 covers 200
// to 1000.
model::Opening roomOpening(std::string id, std::string name, double x, std::string planOpening = "")
{
    model::Opening o;
    o.id = std::move(id);
    o.name = std::move(name);
    o.kind = model::OpeningKind::Window;
    o.x = x;
    o.y = 900;
    o.w = 800;
    o.h = 1200;
    o.planOpening = std::move(planOpening);
    return o;
}

/// A 3000 × 2000 room of its own with windows "o1" and "o2" on wall 0 and "o3", taken from the plan.
struct OpeningEdit : ToolFixture {
    OpeningEdit() { api::addOpeningEdit(registry); }
    void SetUp() override
    {
        model::Room room = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        room.openings = {roomOpening("o1", "Окно", 200), roomOpening("o2", "Окно", 1500),
                         roomOpening("o3", "План", 200, "p1")};
        // On wall 0 this opening would cover the same 200 to 1000 as "o1".
        room.openings[2].wall = 1;
        project.rooms.push_back(room);
    }
    model::Opening& opening(std::size_t i) { return project.rooms[0].openings[i]; }
};

TEST_F(OpeningEdit, WritesTheGivenValuesWithUndo)
{
    const model::Project before = project;
    ASSERT_TRUE(run("opening.edit", {{"opening", "o1"}, {"x", 100}, {"y", 800}, {"w", 700}, {"h", 1000},
                                     {"revealDepth", 120}, {"tiledReveals", true}, {"edgeJoint", "profile"},
                                     {"name", "Узкое"}})
                    .ok);
    const model::Opening& o = opening(0);
    EXPECT_EQ(o.x, 100.0);
    EXPECT_EQ(o.y, 800.0);
    EXPECT_EQ(o.w, 700.0);
    EXPECT_EQ(o.h, 1000.0);
    EXPECT_EQ(o.revealDepth, 120.0);
    EXPECT_TRUE(o.tiledReveals);
    EXPECT_EQ(o.edgeJoint, model::EdgeJoint::Profile);
    EXPECT_EQ(o.name, "Узкое");
    EXPECT_EQ(history.undoLabel(), "Проём «Узкое»");
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);

    // Only the reference: the values go back unchanged, the edge joint among them.
    ASSERT_TRUE(run("opening.edit", {{"opening", "o1"}}).ok);
    EXPECT_TRUE(project == before);
    // An empty name is a given value and clears the old one, after which the label has no name to
    // quote.
    ASSERT_TRUE(run("opening.edit", {{"opening", "o1"}, {"name", ""}}).ok);
    EXPECT_EQ(history.undoLabel(), "Проём");
}

TEST_F(OpeningEdit, SharedNameTakesTheFirst)
{
    ASSERT_TRUE(run("opening.edit", {{"opening", "Окно"}, {"y", 1000}}).ok);
    EXPECT_EQ(opening(0).y, 1000.0);
    EXPECT_EQ(opening(1).y, 900.0);
    expectRefused("opening.edit", {{"opening", "Люк"}}, "opening", "проём «Люк» не найден в «Ванная»");
}

TEST_F(OpeningEdit, PlanOpeningsAreRefusedBeforeTheirValues)
{
    const std::string message = "это проём стены плана — измените его инструментом planOpening.edit";
    expectRefused("opening.edit", {{"opening", "o3"}, {"w", 600}}, "opening", message);
    // Neither value would fit the 2000 mm wall, yet the refusal is at "opening": where the opening
    // comes from is checked first.
    expectRefused("opening.edit", {{"opening", "План"}, {"x", 9000}, {"w", 5000}}, "opening", message);
}

TEST_F(OpeningEdit, ASizeLeavesRoomForTheFrame)
{
    // A size must be greater than two frame widths, here 2 × 60 = 120. The string "0,5" is read as
    // the number 0.5, with a decimal comma.
    const std::string window = "значение 0,5 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны";
    expectRefused("opening.edit", {{"opening", "o1"}, {"w", "0,5"}}, "w", window);
    // The opening's own frame width moves the limit to 2 × 50 = 100, so 90 is refused and 101
    // passes.
    opening(1).style.frameW = 50;
    expectRefused("opening.edit", {{"opening", "o2"}, {"h", 90}}, "h",
                  "значение 90 мм должно быть больше 100 мм: коробке нужно 50 мм с каждой стороны");
    EXPECT_EQ(opening(0).w, 800.0);
    EXPECT_EQ(opening(1).h, 1200.0);
    EXPECT_TRUE(run("opening.edit", {{"opening", "o2"}, {"h", 101}}).ok);
}

TEST_F(PlanOpeningTools, ASizeLeavesRoomForTheFrame)
{
    // No frame width is set on these openings, so the kind decides: 35 mm a side for the door, 60
    // mm for the window.
    expectRefused("planOpening.edit", {{"opening", "p3"}, {"w", "0,5"}}, "w",
                  "значение 0,5 мм должно быть больше 70 мм: коробке нужно 35 мм с каждой стороны");
    expectRefused("planOpening.edit", {{"opening", "p1"}, {"h", 100}}, "h",
                  "значение 100 мм должно быть больше 120 мм: коробке нужно 60 мм с каждой стороны");
    EXPECT_EQ(opening(2).w, 900.0);
}

TEST_F(OpeningEdit, RefusesOnlyNewRoomProblems)
{
    // An x that pushes the window past the end of its 3000 mm wall.
    const std::string pastTheEnd =
        "Окно выходит за конец стены 1 на 300 мм — сдвиньте влево или уменьшите ширину";
    // 2500 + 800 = 3300, which is 300 past the end of the wall.
    expectRefused("opening.edit", {{"opening", "o1"}, {"x", 2500}}, "x", pastTheEnd);
    // The width given equals the stored one, but "w" ranks ahead of "x" when the parameter to
    // blame is chosen.
    expectRefused("opening.edit", {{"opening", "o1"}, {"x", 2500}, {"w", 800}}, "w", pastTheEnd);
    // A raised sill is answered at the sill in the room check's words: the height was not touched.
    expectRefused("opening.edit", {{"opening", "o1"}, {"y", 2000}}, "y", "Окно выше потолка на 500 мм — уменьшите высоту");

    // A room that already has a problem: edits that add none go through, one that adds one is refused
    // with the new message even though the old one comes first.
    opening(0).x = 2600;
    // "o1" now ends at 2600 + 800 = 3400. The count makes sure this is the room's single problem
    // before "o2" is edited.
    ASSERT_EQ(model::checkRoom(project.rooms[0]).size(), 1u);
    EXPECT_TRUE(run("opening.edit", {{"opening", "o2"}, {"tiledReveals", true}}).ok);
    EXPECT_TRUE(run("opening.edit", {{"opening", "o2"}, {"x", 1400}}).ok);
    // 900 + 1900 = 2800 against a ceiling of 2700.
    expectRefused("opening.edit", {{"opening", "o2"}, {"h", 1900}}, "h", "Окно выше потолка на 100 мм — уменьшите высоту");
}

TEST(FirstGivenKeyPath, FirstPresentNonNullKeyElseTheFirstKey)
{
    struct Case {
        json params;
        const char* path;
    };
    // Rank comes from the key list passed in, not from the JSON object: "w" beats "revealDepth"
    // although it sorts later. A null counts as not given, and with nothing given the first key in
    // the list is used.
    const std::vector<Case> cases{
        {json::object(), "p.w"},
        {{{"x", 1}, {"y", 2}}, "p.x"},
        {{{"h", nullptr}, {"y", 2}}, "p.y"},
        {{{"revealDepth", 1}, {"w", 2}}, "p.w"},
    };
    for (const Case& c : cases) {
        const api::Args args{&c.params, "p"};
        EXPECT_EQ(api::detail::firstGivenKeyPath(args, {"w", "h", "x", "y", "revealDepth"}), c.path) << c.params.dump();
    }
}

}  // namespace
}  // namespace qor::cmd::testing
