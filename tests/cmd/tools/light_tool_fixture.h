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
        const api::ScriptResult result = runSeeded(0, tool, std::move(params));
        EXPECT_TRUE(result.ok) << tool << ": " << result.error.where << " " << result.error.message;
        return result.ok && !result.calls.empty() ? result.calls.front() : api::CallResult{};
    }
};

}  // namespace qor::cmd::testing
