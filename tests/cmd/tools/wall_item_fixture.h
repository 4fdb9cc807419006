#pragma once
// A kitchen of 3000 × 2000 mm, 2700 mm high, with a registry of its own holding the wall item, water
// outlet and clipboard paste tools.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/history.h"
#include "cmd/tools/clipboard_paste_tool.h"
#include "cmd/tools/recorded_calls.h"
#include "cmd/tools/wall_item_tools.h"
#include "cmd/tools/water_tools.h"
#include "model/project.h"

namespace qor::cmd::testing {

struct WallItemFixture : ::testing::Test {
    model::Project project;
    History history{200};
    api::Registry registry;
    api::Context context;

    WallItemFixture()
    {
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

    /// Runs one call; its ids come from the project and the call (seed 0), so a repeated call on a
    /// changed project makes new ones.
    api::ScriptResult run(const std::string& tool, nlohmann::json params)
    {
        return runRecorded(project, history, api::Script{"", 0, {api::Call{tool, std::move(params)}}}, context,
                           registry);
    }

    /// Runs the call, expects it to succeed and returns its result.
    nlohmann::json ok(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok && !result.calls.empty() ? result.calls.front().result : nlohmann::json();
    }

    /// Runs the call and expects it to fail at the argument with the message, changing nothing.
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

    /// Undoes the last step and expects `before`, then redoes it and expects the state it undid.
    void expectUndoRedo(const model::Project& before)
    {
        const model::Project after = project;
        ASSERT_TRUE(history.undo(project));
        EXPECT_TRUE(project == before);
        ASSERT_TRUE(history.redo(project));
        EXPECT_TRUE(project == after);
    }
};

}  // namespace qor::cmd::testing
