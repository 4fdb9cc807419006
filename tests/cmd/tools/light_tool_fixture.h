#pragma once
// A bathroom of 3000 × 2000 mm, 2700 mm high, with the light and scene lighting tools registered.

#include <string>

#include "cmd/tools/light_tools.h"
#include "cmd/tools/tool_fixture.h"

namespace qor::cmd::testing {

struct LightToolFixture : ToolFixture {
    LightToolFixture()
    {
        api::detail::registerLightTools(registry);
        model::Room bath = contourRoom("r", "Ванная", {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}});
        bath.height = 2700;
        project.rooms.push_back(bath);
    }

    model::Room& bath() { return project.rooms.front(); }

    /// Runs the call, expects it to succeed and returns its record. Its seed is derived from the
    /// project, so calls one after another make different ids.
    api::CallResult ok(const std::string& tool, nlohmann::json params)
    {
        const api::ScriptResult result =
            runRecorded(project, history, api::Script{"", 0, {api::Call{tool, std::move(params)}}}, context, registry);
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok && !result.calls.empty() ? result.calls.front() : api::CallResult{};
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
