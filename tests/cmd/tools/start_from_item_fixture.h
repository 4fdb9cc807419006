#pragma once
// The bathroom of the editor tool tests with the start from item and grout tools registered, its
// floor and first wall tiled, and a WC and a bath in the catalogue.

#include <array>
#include <string>

#include "cmd/tools/editor_tool_fixture.h"
#include "cmd/tools/grout_tools.h"
#include "cmd/tools/start_from_item_tools.h"
#include "surface/face_list.h"

namespace qor::cmd::testing {

inline model::Asset testAsset(std::string id, std::string name, std::array<double, 3> size)
{
    model::Asset asset;
    asset.id = std::move(id);
    asset.name = std::move(name);
    asset.size = size;
    return asset;
}

struct StartFromItemFixture : EditorToolFixture {
    StartFromItemFixture()
    {
        api::detail::registerStartFromItemTools(registry);
        api::detail::registerGroutTools(registry);
        model::SurfaceFinish tiled;
        tiled.skuSlots = {"T"};
        room().finishes["floor"] = tiled;
        room().finishes["wall:0"] = tiled;
        for (model::Asset asset : {testAsset("wc", "Унитаз", {380, 600, 400}), testAsset("bath", "Ванна", {1700, 700, 600})})
            catalog.assets[asset.id] = asset;
    }

    /// Runs the call, expects it to succeed and returns its history label.
    std::string label(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok && !result.calls.empty() ? result.calls.front().label : std::string();
    }
    /// The display name of the room's face.
    std::string faceName(const std::string& key)
    {
        for (const model::Surface& surface : model::surfacesOf(room()))
            if (surface.key == key) return surface.name;
        ADD_FAILURE() << key;
        return {};
    }
    model::StartPoint startOf(const std::string& key)
    {
        EXPECT_FALSE(finish(key).autoStart);
        return finish(key).start.value_or(model::StartPoint{{-1e9, -1e9}});
    }
};

}  // namespace qor::cmd::testing
