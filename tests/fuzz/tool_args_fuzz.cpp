// The arguments of a tool call as an assistant or a pasted call writes them: the first byte picks one
// of a few tools with many kinds of parameter, the rest is the JSON text of its arguments. Arguments
// that pass the check are run as the one call of a script on a small project, as the session runs a
// tool; a call that fails or throws must leave the project as it was.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "cmd/api/args.h"
#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "fuzz_project.h"

namespace {

/// Lengths, angles, enums, booleans, wall references, points and polygons, nested objects.
constexpr std::array kTools = {"opening.add",      "region.add",     "niche.add",
                               "room.fromSurvey",  "pattern.define", "clipboard.paste",
                               "surface.setFinish"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qor;
    if (size == 0) return 0;
    const cmd::api::Registry& registry = cmd::api::defaultRegistry();
    const cmd::api::Tool* tool = registry.find(kTools[data[0] % kTools.size()]);
    if (!tool) std::abort();
    nlohmann::json args;
    std::string parseError;
    if (!model::parseJsonText({reinterpret_cast<const char*>(data) + 1, size - 1}, args, parseError)) return 0;
    nlohmann::json parsed;
    cmd::api::Error error;
    if (!cmd::api::parseArgs(*tool, args, parsed, error, "params")) return 0;

    model::Project project = fuzz::fixedProject();
    cmd::History history(4);
    const cmd::api::Script script{"", 1, {{tool->name, args}}};
    const cmd::api::ScriptResult result =
        cmd::api::runScript(project, history, script, cmd::api::Context{}, registry);
    if (!result.ok && !(project == fuzz::fixedProject())) std::abort();
    return 0;
}
