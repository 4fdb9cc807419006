/*
 * Runs one list of calls over rooms, face finishes, layout and openings and takes each through
 * undo and redo. Whole copies of the project are compared, so a field that an undo step forgets
 * shows up whichever tool changed it. The calls build on one another, starting from a door and a
 * tiled floor set up by hand.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cmd/tools/room_surface_fixture.h"

namespace qor::cmd::testing {
namespace {

using nlohmann::json;

struct RoomSurfaceUndo : RoomSurfaceFixture {};

// Each call changes the project; undo gives back the project before it and redo the one after it.
TEST_F(RoomSurfaceUndo, EveryToolIsUndoneAndRedone)
{
    // `opening.move` finds this door by its name later in the list.
    model::Opening door;
    door.id = "d1";
    door.name = "Дверь";
    door.w = 800;
    door.h = 2000;
    room().openings.push_back(door);
    // Without a tile on the floor, `surface.clearFinish` would have nothing to clear and the check
    // for a change would fail.
    room().finishes["floor"].skuSlots = {"t1"};
    // Order matters: "k1" is added before it is removed, and "r1" goes last because the calls
    // between work on it.
    const std::vector<api::Call> calls{
        {"room.add", {{"name", "Кухня"}, {"id", "k1"}}},
        {"room.edit", {{"room", "r1"}, {"name", "Санузел"}, {"height", 2500}}},
        {"surface.setTile", {{"room", "r1"}, {"surface", "wall:0"}, {"sku", "t1"}, {"slot", 1}}},
        {"surface.setFinish", {{"room", "r1"}, {"surface", "wall:1"}, {"finish", {{"autoStart", false}}}}},
        {"surface.clearFinish", {{"room", "r1"}, {"surface", "floor"}}},
        {"layout.setPattern", {{"room", "r1"}, {"surface", "wall:0"}, {"pattern", "diagonal"}}},
        {"layout.setJoint", {{"room", "r1"}, {"surface", "wall:0"}, {"joint", 4}}},
        {"layout.setAngle", {{"room", "r1"}, {"surface", "wall:1"}, {"angle", 15}}},
        {"layout.setStart", {{"room", "r1"}, {"surface", "wall:1"}, {"mode", "bottomLeft"}}},
        {"opening.add", {{"room", "r1"}, {"wall", 2}, {"x", 100}, {"w", 900}, {"h", 2000}}},
        {"opening.move", {{"room", "r1"}, {"opening", "Дверь"}, {"x", 1500}}},
        {"room.remove", {{"room", "k1"}}},
        {"room.remove", {{"room", "r1"}}},
    };
    for (const api::Call& call : calls) {
        const model::Project before = project;
        const api::ScriptResult result = run(call.tool, call.params);
        ASSERT_TRUE(result.ok) << call.tool << ": " << result.error.message;
        const model::Project after = project;
        EXPECT_FALSE(after == before) << call.tool;
        ASSERT_TRUE(history.undo(project)) << call.tool;
        EXPECT_TRUE(project == before) << call.tool;
        // Redo also leaves the project ready for the next call, which expects the changes of those
        // before it.
        ASSERT_TRUE(history.redo(project)) << call.tool;
        EXPECT_TRUE(project == after) << call.tool;
    }
    EXPECT_TRUE(project.rooms.empty());
}

}  // namespace
}  // namespace qor::cmd::testing
