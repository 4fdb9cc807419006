/*
 * Presses keys on a workspace where one cabinet is selected and compares the tool calls that come
 * out: R turns or mirrors, Alt with an arrow moves. An observer copies the calls of each script
 * into the fixture's list. sent() empties that list, presses the key and returns the one call as
 * JSON, and expected() adds the room and object that such a call carries. The wall argument
 * chooses the view: -1 is the plan, a wall's index is its elevation.
 */
#include <string>
#include <vector>

#include "workspace_fixture.h"

namespace qor::ui::testing {
namespace {

using Json = nlohmann::json;

/// Room A (2000 × 1500 mm, walls 0 and 2 along x, 1 and 3 along y) with a cabinet at wall 1, picked.
class ObjectKeysTest : public WorkspaceTest {
protected:
    std::vector<cmd::api::Call> calls;

    ObjectKeysTest()
    {
        // The asset and the object are in place before select() names "o1", and the observer is
        // set last, so nothing from this setup is recorded.
        session.catalog.assets["cab"] = cabinetAsset();
        model::Object cab;
        cab.id = "o1";
        cab.asset = "cab";
        cab.pos = {2000, 700, 0};
        cab.wall = 1;
        session.project.rooms.at(0).objects.push_back(cab);
        ws.setRoom(roomIdOf(0));
        ws.select({5, roomIdOf(0), {}, "o1", -1});
        ws.scriptObserver = [this](const cmd::api::Script& s) {
            calls.insert(calls.end(), s.calls.begin(), s.calls.end());
        };
    }
    /// The one call the key sent, with its tool's name put under "tool"; null when none was sent.
    Json sent(int key, Qt::KeyboardModifiers mods, int wall, bool used = true)
    {
        // Without this, a key that sends nothing would seem to have sent the call of the key
        // before it.
        calls.clear();
        EXPECT_EQ(ws.objectKey(key, mods, wall), used);
        if (calls.empty()) return nullptr;
        EXPECT_EQ(calls.size(), 1u);
        Json args = calls.front().params;
        args["tool"] = calls.front().tool;
        return args;
    }
    Json expected(Json args) const
    {
        args["room"] = roomIdOf(0);
        args["object"] = "o1";
        return args;
    }
    model::Object& cab() { return session.project.rooms.at(0).objects.front(); }
};

TEST_F(ObjectKeysTest, RTurnsMirrorsAndCtrlWins)
{
    EXPECT_EQ(sent(Qt::Key_R, Qt::NoModifier, -1), expected({{"tool", "object.transform"}, {"rotateBy", -90}}));
    EXPECT_EQ(sent(Qt::Key_R, Qt::ShiftModifier, -1), expected({{"tool", "object.transform"}, {"rotateBy", 90}}));
    EXPECT_EQ(sent(Qt::Key_R, Qt::ControlModifier, 2), expected({{"tool", "object.mirror"}}));
    EXPECT_EQ(sent(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, -1), expected({{"tool", "object.mirror"}}));
    // JSON numbers compare by value, so -90 equals -90.0 in the checks above; the integer type
    // needs a check of its own.
    EXPECT_TRUE(sent(Qt::Key_R, Qt::NoModifier, -1)["rotateBy"].is_number_integer());
}

TEST_F(ObjectKeysTest, WantsOnlyPlainOrSingleModifierR)
{
    // This filter is narrower than objectKey itself: Ctrl+Shift+R and Alt+Left are refused here,
    // though objectKey acts on both when it is called.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        bool wants;
    };
    for (const Case& c : std::vector<Case>{{Qt::Key_R, Qt::NoModifier, true},
                                           {Qt::Key_R, Qt::ShiftModifier, true},
                                           {Qt::Key_R, Qt::ControlModifier, true},
                                           {Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier, false},
                                           {Qt::Key_R, Qt::AltModifier, false},
                                           {Qt::Key_Left, Qt::AltModifier, false},
                                           {Qt::Key_T, Qt::NoModifier, false}})
        EXPECT_EQ(ws.wantsObjectKey(c.key, c.mods), c.wants) << c.key << " " << c.mods.toInt();
}

TEST_F(ObjectKeysTest, AltArrowsNudgeOnThePlanAndKeepTheWallOnlyAlongIt)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;  ///< besides Alt
        Json args;
    };
    // The step is 1 mm, 10 with Shift and 100 with Ctrl, and Ctrl wins over Shift. Wall 1 runs
    // along y, so a move in y keeps "wall" in the call and a move in x leaves it out.
    for (const Case& c : std::vector<Case>{
             {Qt::Key_Up, Qt::NoModifier, {{"dx", 0.0}, {"dy", 1.0}, {"wall", 1}}},
             {Qt::Key_Down, Qt::ShiftModifier, {{"dx", 0.0}, {"dy", -10.0}, {"wall", 1}}},
             {Qt::Key_Left, Qt::ControlModifier, {{"dx", -100.0}, {"dy", 0.0}}},
             {Qt::Key_Left, Qt::ShiftModifier, {{"dx", -10.0}, {"dy", 0.0}}},
             {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, {{"dx", 100.0}, {"dy", 0.0}}}}) {
        Json want = expected(c.args);
        want["tool"] = "object.transform";
        EXPECT_EQ(sent(c.key, c.mods | Qt::AltModifier, -1), want) << c.key;
    }
    EXPECT_EQ(sent(Qt::Key_Left, Qt::NoModifier, -1, false), nullptr);
    // The room's walls are 0 to 3. An index that names none of them must not be passed on, even
    // for a move in y.
    cab().wall = 7;
    EXPECT_FALSE(sent(Qt::Key_Up, Qt::AltModifier, -1).contains("wall"));
}

TEST_F(ObjectKeysTest, AltArrowsOnAnElevationMoveAlongTheShownWallAndNeverBelowTheFloor)
{
    // Wall 1 runs from (2000, 0) to (2000, 1500); its elevation looks at it with x running back down.
    Json down = expected({{"tool", "object.transform"}, {"x", 2000.0}, {"y", 700.0}, {"z", 0.0}, {"wall", 1}});
    EXPECT_EQ(sent(Qt::Key_Down, Qt::AltModifier, 1), down);
    Json up = sent(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier, 1);
    EXPECT_EQ(up["z"], 10.0);
    // Right on the elevation goes against the wall's own direction, so y falls: 700 - 100 = 600.
    EXPECT_EQ(sent(Qt::Key_Right, Qt::AltModifier | Qt::ControlModifier, 1)["y"], 600.0);
    cab().wall = -1;
    // An object that stands at no wall stays that way: moving it along the shown wall does not
    // attach it.
    EXPECT_FALSE(sent(Qt::Key_Right, Qt::AltModifier, 1).contains("wall"));
    // Index 4 is one past the last wall, so the key is left unused and nothing is sent.
    EXPECT_EQ(sent(Qt::Key_Right, Qt::AltModifier, 4, false), nullptr);
}

TEST_F(ObjectKeysTest, NothingWithoutAnObjectOrUnderADrawingTool)
{
    ws.tool = Tool::Wall;
    EXPECT_EQ(sent(Qt::Key_R, Qt::NoModifier, -1, false), nullptr);
    EXPECT_FALSE(ws.wantsObjectKey(Qt::Key_R, Qt::NoModifier));
    ws.tool = Tool::Select;
    const model::Room* room = nullptr;
    // Compares addresses: the result is the object inside the project, not a copy, and the room is
    // given back through the pointer.
    EXPECT_EQ(ws.selectedObject(&room), &cab());
    EXPECT_EQ(room, &session.project.rooms.at(0));
    // The selection still names "o1" once the object is gone. It has to be looked up again on each
    // use, so the result is null and not a dangling pointer.
    session.project.rooms.at(0).objects.clear();
    EXPECT_EQ(ws.selectedObject(), nullptr);
    EXPECT_EQ(sent(Qt::Key_R, Qt::NoModifier, -1, false), nullptr);
    EXPECT_FALSE(ws.wantsObjectKey(Qt::Key_R, Qt::NoModifier));
}

}  // namespace
}  // namespace qor::ui::testing
