#include "cmd/tools/recorded_calls.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/floor_plan.h"
#include "model/project.h"
#include "model/project_text.h"

namespace qor::cmd::testing {
namespace {

std::vector<nlohmann::json>& recordedCalls()
{
    static std::vector<nlohmann::json> calls;
    return calls;
}

/// Writes the kept calls as [{"tool": …, "params": {…}}, …] when the run asks for them.
class RecordedCallsWriter : public ::testing::Environment {
public:
    void TearDown() override
    {
        const char* path = std::getenv("QOR_TOOL_CALLS_OUT");
        if (!path || !*path) return;
        std::ofstream(path) << nlohmann::json(recordedCalls()).dump();
    }
};

const auto* const kWriter = ::testing::AddGlobalTestEnvironment(new RecordedCallsWriter);

// Whether a text of the call's arguments, at any depth, is the id.
bool names(const nlohmann::json& params, const std::string& id)
{
    if (params.is_string()) return params.get_ref<const std::string&>() == id;
    if (!params.is_structured()) return false;
    return std::any_of(params.begin(), params.end(), [&id](const nlohmann::json& v) { return names(v, id); });
}

// Every item at an index of both lists with the same bits is the record it was, when the call left
// the number of items alone; an item the call names may have been edited back to its values.
template <typename T>
void expectRecordsKept(const model::SharedList<T>& before, const model::SharedList<T>& after, const char* kind,
                       const api::Script& script)
{
    if (before.size() != after.size()) return;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool named = std::any_of(script.calls.begin(), script.calls.end(),
                                       [&](const api::Call& c) { return names(c.params, before[i].id); });
        if (named || !model::sameBits(before[i], after[i])) continue;
        EXPECT_TRUE(before.sameRecord(i, after, i)) << kind << " " << before[i].id << " copied by " << script.calls.front().tool;
    }
}

}  // namespace

void recordCall(const api::Call& call)
{
    recordedCalls().push_back({{"tool", call.tool}, {"params", call.params}});
}

api::ScriptResult runRecorded(model::Project& project, History& history, const api::Script& script,
                              const api::Context& context, const api::Registry& registry)
{
    const model::FloorPlan before = project.floorPlan;
    api::ScriptResult result = api::runScript(project, history, script, context, registry);
    const std::string tool = script.calls.empty() ? std::string() : script.calls.front().tool;
    // The project's text built from kept record texts must equal a fresh serialisation after every
    // edit a tool makes, so that no kept text goes stale unseen.
    EXPECT_EQ(model::projectTextPieces(project).text(), model::compactJsonText(model::writeProjectJson(project)))
        << "kept project text after " << tool;
    // Copies of a plan share what an edit leaves alone: a call keeps the record of every plan item it
    // does not change, as the benchmarks of wall edits on large plans rely on.
    expectRecordsKept(before.walls, project.floorPlan.walls, "wall", script);
    expectRecordsKept(before.columns, project.floorPlan.columns, "column", script);
    expectRecordsKept(before.openings, project.floorPlan.openings, "plan opening", script);
    if (result.ok)
        for (const api::Call& call : script.calls) recordCall(call);
    return result;
}

}  // namespace qor::cmd::testing
