/*
 * Checks the door.set tool on two kinds of door: one that belongs to a room alone and one that
 * comes from the floor plan. For a room door the tests read the opening itself. For a plan door
 * the change has to land in the plan and then show in the room, so both are compared. Successful
 * calls are also checked for their label, and refused ones for the parameter at fault and the
 * message.
 */
#include "cmd/tools/door_tools.h"

#include <gtest/gtest.h>

#include "cmd/tools/tool_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

// The swing and hinge flags are left at their defaults; tests that depend on them set them first.
model::Opening door(std::string id, std::string name)
{
    model::Opening o;
    o.id = std::move(id);
    o.name = std::move(name);
    o.kind = model::OpeningKind::Door;
    o.wall = 0;
    o.x = 500;
    o.w = 800;
    o.h = 2000;
    return o;
}

struct DoorTools : ToolFixture {
    DoorTools() { api::detail::registerDoorTools(registry); }
};

/// A room of its own, "Ванная", with the door "d" («Дверь») and the window "w" on wall 0.
struct RoomDoorTools : DoorTools {
    void SetUp() override
    {
        model::Room room = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        // Both start as the same door on wall 0. The second is then turned into a window and moved
        // to 1800, clear of the first, which ends at 500 + 800 = 1300.
        room.openings = {door("d", "Дверь"), door("w", "Окно")};
        room.openings[1].kind = model::OpeningKind::Window;
        room.openings[1].x = 1800;
        project.rooms.push_back(std::move(room));
    }
    model::Opening& opening(std::size_t i = 0) { return project.rooms.front().openings.at(i); }
};

TEST_F(RoomDoorTools, SideHandFlipAndMirror)
{
    // A door is right-hand when swingOut and hingeAtEnd differ and left-hand when they are equal.
    // Opening outward therefore turns both flags to keep the hand: false and true become true and
    // false. A flip or mirror turns one flag and so changes the hand; both together keep it. With
    // opens and flip in one call, opens is applied first.
    struct Case {
        json params;
        bool swingOut;
        bool hingeAtEnd;
        const char* label;
    };
    // The door starts right-hand, opening inward.
    const std::vector<Case> cases{
        {{{"opens", "out"}}, true, false, "Дверь: Правая, наружу"},
        {{{"opens", "out"}, {"flip", true}}, false, false, "Дверь: Левая, внутрь"},
        {{{"flip", true}, {"mirror", true}}, true, false, "Дверь: Правая, наружу"},
        {{{"flip", false}, {"mirror", false}}, false, true, "Дверь: Правая, внутрь"},
        {json::object(), false, true, "Дверь: Правая, внутрь"},
        {{{"hand", "left"}}, false, false, "Дверь: Левая, внутрь"},
        {{{"hand", "left"}, {"opens", "out"}}, true, true, "Дверь: Левая, наружу"},
        {{{"mirror", true}}, false, false, "Дверь: Левая, внутрь"},
        {{{"type", "folding"}}, false, true, "Дверь: Складная, правая, внутрь"},
        {{{"type", "sliding"}}, false, true, "Дверь: Раздвижная"},
        {{{"type", "arch"}}, false, true, "Дверь: Арка (без полотна)"},
    };
    for (const Case& c : cases) {
        // Set directly before each case, ahead of the copy in before, so that every case starts
        // from the same right-hand door opening inward.
        opening().swingOut = false;
        opening().hingeAtEnd = true;
        const model::Project before = project;
        json params = c.params;
        params["opening"] = "Дверь";
        const api::ScriptResult result = run("door.set", params);
        ASSERT_TRUE(result.ok) << params.dump() << result.error.message;
        EXPECT_EQ(opening().swingOut, c.swingOut) << params.dump();
        EXPECT_EQ(opening().hingeAtEnd, c.hingeAtEnd) << params.dump();
        EXPECT_EQ(result.calls[0].label, c.label);
        // The call reports its outcome through the label alone and returns no data.
        EXPECT_TRUE(result.calls[0].result.empty());
        expectUndoRedo(before);
        // expectUndoRedo leaves the change applied. This takes it back, so the door type set by
        // one case does not carry over into the next.
        ASSERT_TRUE(history.undo(project));
    }
}

TEST_F(RoomDoorTools, ANewTypeStartsClosed)
{
    opening().style.openAngle = 45;
    // The door already is a swing door, so naming that type is no change and the angle of 45
    // survives. The threshold is still set.
    ASSERT_TRUE(run("door.set", {{"opening", "d"}, {"type", "swing"}, {"threshold", "wall"}}).ok);
    EXPECT_EQ(opening().style.openAngle, 45);
    EXPECT_EQ(opening().threshold, model::Threshold::Wall);
    ASSERT_TRUE(run("door.set", {{"opening", "d"}, {"type", "sliding"}}).ok);
    EXPECT_EQ(opening().doorType, model::DoorType::Sliding);
    // A real change of type resets the angle, since the old 45 belonged to the former type.
    EXPECT_EQ(opening().style.openAngle, 0);
}

TEST_F(RoomDoorTools, LookupTakesTheLastMatchAndOnlyDoors)
{
    // Now two doors share the name. The last one, at index 2, must be changed and the first left
    // alone.
    project.rooms.front().openings.push_back(door("d2", "Дверь"));
    ASSERT_TRUE(run("door.set", {{"opening", "Дверь"}, {"opens", "out"}}).ok);
    EXPECT_FALSE(opening(0).swingOut);
    EXPECT_TRUE(opening(2).swingOut);

    // The first door now has an empty name, and an empty reference must still not match it.
    opening(0).name.clear();
    expectRefused("door.set", {{"opening", ""}}, "opening", "проём «» не найден в «Ванная»");
    expectRefused("door.set", {{"opening", "нет"}, {"room", "Ванная"}}, "opening", "проём «нет» не найден в «Ванная»");
    // The window is found by its name but refused for its kind, so the message differs from that
    // of an opening not found.
    expectRefused("door.set", {{"opening", "Окно"}, {"threshold", "none"}}, "opening",
                  "это не дверь — открывание задаётся только у двери");
}

/// The three-wall plan with the door "p3" on the right side of wall "a"; its room's door comes from it.
struct PlanDoorTools : DoorTools {
    // Only the plan is given an opening. The room and its door come from usePlan, and the link
    // between the two is the id p3.
    void SetUp() override
    {
        model::FloorPlan plan = threeWallPlan();
        model::PlanOpening p;
        p.id = "p3";
        p.wall = "a";
        p.segment = 1;
        p.along = 1500;
        p.kind = model::OpeningKind::Door;
        plan.openings = {p};
        usePlan(std::move(plan));
    }
    model::PlanOpening& planDoor() { return project.floorPlan.openings.front(); }
    const model::Opening& roomDoor() { return project.rooms.front().openings.at(0); }
    /// The plan threshold on the room's side and on the other side.
    std::pair<model::Threshold, model::Threshold> sides()
    {
        // The plan stores one threshold for each side of the wall. When opening out of the room
        // and opening to the right agree, the room's side is in threshold, otherwise in
        // thresholdRight. With both flags true, the first of the pair is threshold.
        const bool same = roomDoor().swingOut == planDoor().swingRight;
        return same ? std::pair{planDoor().threshold, planDoor().thresholdRight}
                    : std::pair{planDoor().thresholdRight, planDoor().threshold};
    }
};

TEST_F(PlanDoorTools, ThePlanTakesTheChangesAndTheRoomFollows)
{
    ASSERT_EQ(roomDoor().planOpening, "p3");
    // Both flags are saved as values because the call rewrites the plan and the room. The test
    // then asks for their opposites without assuming how the plan is oriented.
    const bool swingRight = planDoor().swingRight;
    const bool swingOut = roomDoor().swingOut;
    const model::Project before = project;
    const api::ScriptResult result = run("door.set", {{"opening", "p3"}, {"flip", true}, {"type", "folding"}});
    ASSERT_TRUE(result.ok) << result.error.message;
    EXPECT_EQ(planDoor().swingRight, !swingRight);
    EXPECT_EQ(planDoor().doorType, model::DoorType::Folding);
    EXPECT_EQ(roomDoor().swingOut, !swingOut);
    EXPECT_EQ(roomDoor().doorType, model::DoorType::Folding);
    // A search for the last match at position 0 works as a prefix test. The hand that follows is
    // left open, as it depends on the swing of the plan door.
    EXPECT_EQ(result.calls[0].label.rfind("Дверь: Складная, ", 0), 0u);
    expectUndoRedo(before);
}

TEST_F(PlanDoorTools, ThresholdsOfBothSides)
{
    using model::Threshold;
    ASSERT_TRUE(run("door.set", {{"opening", "p3"}, {"threshold", "wall"}}).ok);
    // The threshold is set on the side of the room the call is made for; the other side keeps its
    // None.
    EXPECT_EQ(sides(), (std::pair{Threshold::Wall, Threshold::None}));
    EXPECT_EQ(roomDoor().threshold, Threshold::Wall);

    // The other side running to the wall falls back to the leaf when this side stops at it.
    const bool same = roomDoor().swingOut == planDoor().swingRight;
    (same ? planDoor().thresholdRight : planDoor().threshold) = Threshold::Wall;
    (same ? planDoor().threshold : planDoor().thresholdRight) = Threshold::None;
    // The thresholds were edited directly in the plan, so the room has to be brought in line
    // before the call reads its door.
    model::syncRoomsWithPlan(project, model::SyncOptions{});
    ASSERT_TRUE(run("door.set", {{"opening", "p3"}, {"threshold", "leaf"}}).ok);
    EXPECT_EQ(sides(), (std::pair{Threshold::Leaf, Threshold::Leaf}));
}

TEST_F(PlanDoorTools, APlanOpeningGoneMeanwhileFailsTheCall)
{
    // Only the plan's id is changed and no sync follows, so the room's door still refers to p3.
    // The lookup in the room succeeds and the failure comes later, when the plan is searched.
    planDoor().id = "moved";
    const model::Project before = project;
    const api::ScriptResult result = run("door.set", {{"opening", "p3"}, {"flip", true}});
    EXPECT_FALSE(result.ok);
    // The error points at the call as a whole and not at a parameter, as the opening argument
    // itself was found.
    EXPECT_EQ(result.error.where, "calls[0]");
    EXPECT_NE(result.error.message.find("Проём плана не найден"), std::string::npos) << result.error.message;
    EXPECT_TRUE(project == before);
}

}  // namespace
}  // namespace qor::cmd::testing
