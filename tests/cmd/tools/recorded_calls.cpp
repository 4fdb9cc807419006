#include "cmd/tools/recorded_calls.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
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

}  // namespace

void recordCall(const api::Call& call)
{
    recordedCalls().push_back({{"tool", call.tool}, {"params", call.params}});
}

api::ScriptResult runRecorded(model::Project& project, History& history, const api::Script& script,
                              const api::Context& context, const api::Registry& registry)
{
    api::ScriptResult result = api::runScript(project, history, script, context, registry);
    // The project's text built from kept record texts must equal a fresh serialisation after every
    // edit a tool makes, so that no kept text goes stale unseen.
    EXPECT_EQ(model::projectTextPieces(project).text(), model::compactJsonText(model::writeProjectJson(project)))
        << "kept project text after " << (script.calls.empty() ? std::string() : script.calls.front().tool);
    if (result.ok)
        for (const api::Call& call : script.calls) recordCall(call);
    return result;
}

}  // namespace qor::cmd::testing
