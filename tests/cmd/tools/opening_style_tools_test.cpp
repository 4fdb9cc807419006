/*
 * Exercises opening.style, which changes how a door or window is built and how far it stands open,
 * for openings of a room and for those of the plan. A call may carry a style, a toggle or both;
 * the style is merged and clamped first, and the toggle then works on the result. The undo label
 * tells opening and closing apart from other changes. Tests must read an opening again after each
 * call, because a call may replace the room that an earlier reference pointed into.
 */
#include "cmd/tools/opening_style_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

model::Opening opening(std::string id, model::OpeningKind kind, double x)
{
    model::Opening o;
    o.id = std::move(id);
    o.kind = kind;
    o.wall = 0;
    o.x = x;
    o.w = 800;
    o.h = 2100;
    return o;
}

struct OpeningStyleTools : ToolFixture {
    OpeningStyleTools() { api::detail::registerOpeningTools(registry); }
};

/// Two rooms of their own: "Ванная" with the door "d", the window "w" and the vent "v", and "Кухня"
/// with the door "k".
struct RoomOpeningStyle : OpeningStyleTools {
    void SetUp() override
    {
        model::Room bath = contourRoom("r", "Ванная", {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
        bath.openings = {opening("d", model::OpeningKind::Door, 100), opening("w", model::OpeningKind::Window, 1000),
                         opening("v", model::OpeningKind::Vent, 2000)};
        bath.openings[1].h = 1400;
        model::Room kitchen = contourRoom("k", "Кухня", {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}});
        // The room and its door share the id "k"; a lookup for the opening "k" must find the door.
        kitchen.openings = {opening("k", model::OpeningKind::Door, 100)};
        project.rooms = {bath, kitchen};
    }
    // Indexes the project afresh each time; do not keep the reference across a call to run().
    model::Opening& door() { return project.rooms[0].openings[0]; }
    model::Opening& window() { return project.rooms[0].openings[1]; }
};

TEST_F(RoomOpeningStyle, ToggleOpensToTheUsualAngleAndCloses)
{
    using model::DoorType;
    struct Case {
        const char* what;
        bool window;
        DoorType type;
        double angle;   // before the call
        double opened;  // after the toggle
        const char* label;
    };
    // A toggle closes whatever stands open, so 45 goes to 0, and otherwise opens to the limit for
    // the type: 90 degrees for a swing door, 1 for a sliding one. An arch has nothing to open, so
    // its value stays 0 and the label is the general one.
    const std::vector<Case> cases{
        {"closed swing door", false, DoorType::Swing, 0, 90, "Дверь: открыть"},
        {"open swing door", false, DoorType::Swing, 45, 0, "Дверь: закрыть"},
        {"closed sliding door", false, DoorType::Sliding, 0, 1, "Дверь: открыть"},
        {"arch", false, DoorType::Arch, 0, 0, "Дверь: устройство"},
        {"turning window", true, DoorType::Swing, 0, 90, "Окно: открыть"},
    };
    for (const Case& c : cases) {
        model::Opening& target = c.window ? window() : door();
        target.doorType = c.type;
        target.style.openAngle = c.angle;
        // Taken after the type and angle are set, so undo has to return to this case's start and
        // not to SetUp's values.
        const model::Project before = project;
        const api::ScriptResult result = run("opening.style", {{"opening", target.id}, {"toggle", true}});
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error.message;
        // The copy `before` shares the room, so the call changed a copy of it: the opening is read again.
        EXPECT_EQ((c.window ? window() : door()).style.openAngle, c.opened) << c.what;
        EXPECT_EQ(result.calls[0].label, c.label) << c.what;
        const model::Project after = project;
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before) << c.what;
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after) << c.what;
    }
}

TEST_F(RoomOpeningStyle, WindowSashesDecideHowFarItOpens)
{
    // With a fixed sash the window cannot open: the toggle succeeds but leaves 0, and the label
    // does not claim an opening.
    window().style.sash[0].kind = model::SashKind::Fixed;
    ASSERT_TRUE(run("opening.style", {{"opening", "w"}, {"toggle", true}}).ok);
    EXPECT_EQ(window().style.openAngle, 0);
    EXPECT_EQ(history.undoLabel(), "Окно: устройство");
    // The style in the same call makes the sash able to tilt before the toggle runs, so the window
    // opens to the tilt angle of 15 and not to 90.
    ASSERT_TRUE(run("opening.style", {{"opening", "w"}, {"style", {{"sash", {{{"kind", "tiltTurn"}}}}, {"tilt", true}}},
                                      {"toggle", true}})
                    .ok);
    EXPECT_EQ(window().style.openAngle, 15);
    EXPECT_TRUE(window().style.tilt);
}

TEST_F(RoomOpeningStyle, StyleIsMergedAndClamped)
{
    struct Case {
        json style;
        std::function<bool(const model::OpeningOptions&)> holds;
    };
    using O = model::OpeningOptions;
    // Numbers are pulled into range: the angle to 110, panels to 4, hinges up to 2. A frame width
    // of 10 rises to 15, but a negative one becomes 0. A frame kind without a colour gets that
    // kind's default, a colour without a kind means enamel, and a colour lacking "#" is ignored.
    // An unknown leaf gives Flat, while an angle sent as a string leaves the stored one.
    const std::vector<Case> cases{
        {{{"openAngle", 200}}, [](const O& o) { return o.openAngle == 110; }},
        {{{"panels", 7}, {"hinges", 1}, {"sashes", 0}},
         [](const O& o) { return o.panels == 4 && o.hinges == 2 && o.sashes == 1; }},
        {{{"frameW", 500}}, [](const O& o) { return o.frameW == 200; }},
        {{{"frameW", 10}}, [](const O& o) { return o.frameW == 15; }},
        {{{"frameW", -5}}, [](const O& o) { return o.frameW == 0; }},
        {{{"frame", {{"kind", "wood"}}}},
         [](const O& o) { return o.frame == model::Finish{model::FinishKind::Wood, 0xB88A5A}; }},
        {{{"frame", {{"color", "#112233"}}}},
         [](const O& o) { return o.frame == model::Finish{model::FinishKind::Enamel, 0x112233}; }},
        {{{"frame", {{"color", "112233"}}}}, [](const O& o) { return o.frame == O{}.frame; }},
        {{{"leaf", "карниз"}, {"openAngle", "45"}}, [](const O& o) { return o.leaf == model::LeafStyle::Flat && o.openAngle == 30; }},
    };
    for (const Case& c : cases) {
        // There is no undo in this loop, so the style is reset by hand. Paneled and 30 let the
        // last case tell a replaced value from a kept one.
        door().style = model::OpeningOptions{};
        door().style.leaf = model::LeafStyle::Paneled;
        door().style.openAngle = 30;
        const api::ScriptResult result = run("opening.style", {{"opening", "d"}, {"style", c.style}});
        ASSERT_TRUE(result.ok) << c.style.dump();
        EXPECT_TRUE(c.holds(door().style)) << c.style.dump();
        EXPECT_EQ(result.calls[0].label, "Дверь: устройство");
    }
    // A sliding door is limited to 1, so the same 200 that gave 110 above now gives 1.
    door().doorType = model::DoorType::Sliding;
    ASSERT_TRUE(run("opening.style", {{"opening", "d"}, {"style", {{"openAngle", 200}}}}).ok);
    EXPECT_EQ(door().style.openAngle, 1);
}

TEST_F(RoomOpeningStyle, TheToggleActsOnTheStyledAngle)
{
    // Toggling the stored 45 would close the door; ending at 90 shows that the given 0 was applied
    // first.
    door().style.openAngle = 45;
    ASSERT_TRUE(run("opening.style", {{"opening", "d"}, {"style", {{"openAngle", 0}}}, {"toggle", true}}).ok);
    EXPECT_EQ(door().style.openAngle, 90);
    EXPECT_EQ(history.undoLabel(), "Дверь: открыть");
    // A false toggle acts like none at all: the styled angle of 30 stays.
    ASSERT_TRUE(run("opening.style", {{"opening", "d"}, {"style", {{"openAngle", 30}}}, {"toggle", false}}).ok);
    EXPECT_EQ(door().style.openAngle, 30);
    EXPECT_EQ(history.undoLabel(), "Дверь: устройство");
}

TEST_F(RoomOpeningStyle, LookupAcrossRoomsNarrowedByRoom)
{
    ASSERT_TRUE(run("opening.style", {{"opening", "k"}, {"toggle", true}}).ok);
    EXPECT_EQ(project.rooms[1].openings[0].style.openAngle, 90);
    // The door is still open from the call before, so this toggle closes it.
    ASSERT_TRUE(run("opening.style", {{"opening", "k"}, {"room", "Кухня"}, {"toggle", true}}).ok);
    EXPECT_EQ(project.rooms[1].openings[0].style.openAngle, 0);
    expectRefused("opening.style", {{"opening", "k"}, {"room", "Ванная"}, {"toggle", true}}, "opening",
                  "проём «k» не найден");
    // An unknown room gets no message of its own; it just leaves no opening to find.
    expectRefused("opening.style", {{"opening", "k"}, {"room", "Склад"}}, "opening", "проём «k» не найден");
    expectRefused("opening.style", {{"opening", "v"}, {"toggle", true}}, "opening",
                  "устройство задаётся только у двери и окна");
}

/// A 4000 × 3000 plan cut in two by the wall "m" at x 2000, with the door "pm" in it.
struct PlanOpeningStyle : OpeningStyleTools {
    void SetUp() override
    {
        model::FloorPlan plan;
        // The last point of wall "a" repeats the first, which closes the outline.
        plan.walls = {planWall("a", {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}}),
                      planWall("m", {{2000, 0}, {2000, 3000}})};
        model::PlanOpening p;
        p.id = "pm";
        p.wall = "m";
        p.along = 1500;
        p.kind = model::OpeningKind::Door;
        plan.openings = {p};
        usePlan(std::move(plan));
    }
};

TEST_F(PlanOpeningStyle, ThePlanOpeningTakesTheStyleForBothRooms)
{
    // Guards the loop below, which would pass without checking anything if the plan gave no rooms.
    ASSERT_EQ(project.rooms.size(), 2u);
    const model::Project before = project;
    // One call on the plan's opening must reach three places: the plan itself and the opening each
    // room has for it. Undo and redo then have to move all three together.
    const api::ScriptResult result = run("opening.style", {{"opening", "pm"}, {"style", {{"panels", 3}}}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(project.floorPlan.openings[0].style.panels, 3);
    for (const model::Room& room : project.rooms) {
        ASSERT_EQ(room.openings.size(), 1u) << room.name;
        EXPECT_EQ(room.openings[0].planOpening, "pm");
        EXPECT_EQ(room.openings[0].style.panels, 3) << room.name;
    }
    const model::Project after = project;
    ASSERT_TRUE(history.undo(project));
    EXPECT_TRUE(project == before);
    ASSERT_TRUE(history.redo(project));
    EXPECT_TRUE(project == after);
}

}  // namespace
}  // namespace qor::cmd::testing
