#pragma once
// A project, its history and a registry holding the room wall, opening, placement and plan tools,
// with builders of a room given by its contour, of a catalogue product and of a plan whose rectangle
// becomes a room.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/tools/plan_tools.h"
#include "cmd/tools/room_wall_tools.h"
#include "cmd/tools/script_fixture.h"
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

/// A catalogue product of the kind with its size in mm.
inline model::Asset kindAsset(std::string id, std::string kind, std::array<double, 3> size)
{
    model::Asset asset;
    asset.id = std::move(id);
    asset.kind = std::move(kind);
    asset.size = size;
    return asset;
}

/// A catalogue product named by its id, of a kind and size, hung at `mountHeight` when given.
inline model::Asset product(std::string id, std::string kind, std::array<double, 3> size, double mountHeight = 0.0)
{
    model::Asset asset = kindAsset(id, std::move(kind), size);
    asset.name = std::move(id);
    asset.mountHeight = mountHeight;
    return asset;
}

/// An object of the asset at (x, y, z), turned by `rot` degrees.
inline model::Object placed(std::string id, std::string asset, double x, double y, double z = 0.0, double rot = 0.0)
{
    model::Object object;
    object.id = std::move(id);
    object.asset = std::move(asset);
    object.pos = {x, y, z};
    object.rot = rot;
    return object;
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
struct ToolFixture : ScriptFixture {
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
};

}  // namespace qor::cmd::testing
