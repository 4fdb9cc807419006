#pragma once
// A kitchen of 3000 × 2000 mm, 2700 mm high, with a registry of its own holding the wall item, water
// outlet and clipboard paste tools.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/tools/clipboard_paste_tool.h"
#include "cmd/tools/script_fixture.h"
#include "cmd/tools/wall_item_tools.h"
#include "cmd/tools/water_tools.h"

namespace qor::cmd::testing {

/// Its ids come from the project and the call (seed 0), so a repeated call on a changed project
/// makes new ones.
struct WallItemFixture : ScriptFixture {
    WallItemFixture()
    {
        seed = 0;
        api::detail::addWallItemAdd(registry);
        api::detail::addWallItemEdit(registry);
        api::detail::addWallItemRemove(registry);
        api::detail::addClipboardPaste(registry);
        api::detail::registerWaterTools(registry);
        model::Room kitchen;
        kitchen.id = "k";
        kitchen.name = "Кухня";
        kitchen.contour = {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}};
        kitchen.height = 2700;
        project.rooms.push_back(std::move(kitchen));
    }

    model::Room& room() { return project.rooms.front(); }
    std::vector<model::WallItem>& items() { return room().wallItems; }

    /// Runs the call, expects it to succeed and returns its result.
    nlohmann::json ok(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok && !result.calls.empty() ? result.calls.front().result : nlohmann::json();
    }
};

}  // namespace qor::cmd::testing
