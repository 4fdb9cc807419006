#include "cmd/tools/recorded_calls.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

}  // namespace

void recordCall(const api::Call& call)
{
    recordedCalls().push_back({{"tool", call.tool}, {"params", call.params}});
}

api::ScriptResult runRecorded(model::Project& project, History& history, const api::Script& script,
                              const api::Context& context, const api::Registry& registry)
{
    api::ScriptResult result = api::runScript(project, history, script, context, registry);
    if (result.ok)
        for (const api::Call& call : script.calls) recordCall(call);
    return result;
}

}  // namespace qor::cmd::testing
