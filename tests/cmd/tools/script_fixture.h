#pragma once
// A project, its history, a registry and a context, with the checks the tool tests share: one call
// run as a recorded script, success with a label, refusal at an argument, and undo/redo as one step.

#include <cstdint>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "cmd/tools/recorded_calls.h"
#include "model/project.h"

namespace qor::cmd::testing {

/// Runs one-call scripts against a project; derived fixtures register their tools in `registry`.
struct ScriptFixture : ::testing::Test {
    model::Project project;
    History history{200};
    api::Registry registry;
    api::Context context;
    /// The seed of the scripts `run` makes; 0 derives it from the project and the call, so a repeated
    /// call on a changed project makes new ids.
    std::uint64_t seed = 7;

    /// Runs the call as a script of its own with the given seed.
    api::ScriptResult runSeeded(std::uint64_t scriptSeed, const std::string& tool, nlohmann::json params)
    {
        return runRecorded(project, history, api::Script{"", scriptSeed, {api::Call{tool, std::move(params)}}},
                           context, registry);
    }

    api::ScriptResult run(const std::string& tool, nlohmann::json params)
    {
        return runSeeded(seed, tool, std::move(params));
    }

    /// Runs the call and expects it to succeed with the history label; returns its result.
    api::ScriptResult expectDone(const std::string& tool, nlohmann::json params, const std::string& label)
    {
        api::ScriptResult result = run(tool, std::move(params));
        EXPECT_TRUE(result.ok) << result.error.where << ": " << result.error.message;
        if (result.ok) {
            EXPECT_EQ(result.calls.at(0).label, label);
        }
        return result;
    }

    /// Runs the call and expects it to fail at `where` (the whole path) with the message, changing nothing.
    void expectRefusedAt(const std::string& tool, nlohmann::json params, const std::string& where,
                         const std::string& message)
    {
        const model::Project before = project;
        const api::ScriptResult result = run(tool, std::move(params));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.where, where);
        EXPECT_EQ(result.error.message, message);
        EXPECT_TRUE(project == before);
    }

    /// Runs the call and expects it to fail at the argument with the message, changing nothing.
    void expectRefused(const std::string& tool, nlohmann::json params, const std::string& key,
                       const std::string& message)
    {
        expectRefusedAt(tool, std::move(params), "calls[0].params." + key, message);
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
