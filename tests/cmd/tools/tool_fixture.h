#pragma once
// A project, its history and a registry holding the room wall, opening, placement and plan tools,
// with builders of a room given by its contour and of a plan whose rectangle becomes a room.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/tools/recorded_calls.h"
#include "cmd/tools/recorded_calls.h"
#include "cmd/history.h"
#include "cmd/tools/plan_tools.h"
#include "cmd/tools/room_wall_tools.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/plan_sync.h"

namespace qor::cmd::testing {

/// A room given by its own contour.
inline model::Room contourRoom(std::string id, std::string name, geom::Polygon contour)
{
    model::Room room;
    room.id = std::move(id);
    room.name = std::move(name);
    room.type = model::RoomKind::Room;
    room.contour = std::move(contour);
    return room;
}

inline model::Wall planWall(std::string id, std::vector<geom::Vec2> points)
{
    model::Wall wall;
    wall.id = std::move(id);
    wall.points = std::move(points);
    return wall;
}

/// A 4000 × 3000 rectangle of three plan walls: "a" runs along the bottom and up the right side,
/// "b" along the top and "c" down the left side.
inline model::FloorPlan threeWallPlan()
{
    model::FloorPlan plan;
    plan.walls.push_back(planWall("a", {{0, 0}, {4000, 0}, {4000, 3000}}));
    plan.walls.push_back(planWall("b", {{4000, 3000}, {0, 3000}}));
    plan.walls.push_back(planWall("c", {{0, 3000}, {0, 0}}));
    return plan;
}

/// Runs scripts against a project with the tools of this folder registered.
struct ToolFixture : ::testing::Test {
    model::Project project;
    History history{200};
    api::Registry registry;
    api::Context context;

    ToolFixture()
    {
        api::registerRoomWallTools(registry);
        api::addPlanSetHeight(registry);
        api::addWallEdit(registry);
        api::addColumnRemove(registry);
    }

    /// Puts the plan into the project and derives its rooms; returns the first room.
    model::Room& usePlan(model::FloorPlan plan)
    {
        project.floorPlan = std::move(plan);
        model::syncRoomsWithPlan(project, model::SyncOptions{});
        EXPECT_FALSE(project.rooms.empty());
        return project.rooms.front();
    }

    api::ScriptResult run(const std::string& tool, nlohmann::json params)
    {
        return runRecorded(project, history, api::Script{"", 7, {api::Call{tool, std::move(params)}}}, context,
                              registry);
    }

    /// Runs the call and expects it to fail at the argument with the message.
    void expectRefused(const std::string& tool, nlohmann::json params, const std::string& key,
                       const std::string& message)
    {
        const model::Project before = project;
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.where, "calls[0].params." + key);
        EXPECT_EQ(result.error.message, message);
        EXPECT_TRUE(project == before);
    }
};

}  // namespace qor::cmd::testing
