#pragma once
// A project of one 4000 × 3000 room, 2700 high, drawn by its own contour, with the room, face
// finish and opening tools registered besides those of the tool fixture.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cmd/tools/room_surface_tools.h"
#include "cmd/tools/tool_fixture.h"
#include "geom/polygon.h"
#include "surface/face_list.h"

namespace qor::cmd::testing {

struct RoomSurfaceFixture : ToolFixture {
    RoomSurfaceFixture()
    {
        api::detail::registerRoomTools(registry);
        api::detail::registerSurfaceTools(registry);
        api::detail::addOpeningTools(registry);
        project.rooms.push_back(contourRoom("r1", "Ванная", geom::rect(0, 0, 4000, 3000)));
        project.rooms[0].height = 2700.0;
    }

    model::Room& room() { return project.rooms.front(); }

    /// The room's face with the key; a default face when there is none.
    model::Surface face(const std::string& key)
    {
        for (model::Surface& face : model::surfacesOf(room()))
            if (face.key == key) return face;
        return {};
    }
    /// The display name of the room's face with the key.
    std::string faceName(const std::string& key) { return face(key).name; }

    /// Runs the call, expects success and returns its result.
    nlohmann::json runOk(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << ": " << result.error.message;
        return result.ok ? result.calls[0].result : nlohmann::json();
    }

    /// The warnings of the call, which must succeed.
    std::vector<std::string> warningsOf(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << ": " << result.error.message;
        return result.ok ? result.calls[0].warnings : std::vector<std::string>();
    }
};

}  // namespace qor::cmd::testing
