// Script files of tool calls: the JSON text is read, checked as a script and run against a small
// project, as running a script file does; a failing run must leave the project as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "cmd/api/registry.h"
#include "cmd/api/runner.h"
#include "cmd/history.h"
#include "fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qor;
    nlohmann::json value;
    std::string parseError;
    if (!model::parseJsonText({reinterpret_cast<const char*>(data), size}, value, parseError)) return 0;
    cmd::api::Script script;
    cmd::api::Error error;
    if (!cmd::api::parseScript(value, script, error)) return 0;

    model::Project project = fuzz::fixedProject();
    cmd::History history(4);
    const cmd::api::ScriptResult result =
        cmd::api::runScript(project, history, script, cmd::api::Context{}, cmd::api::defaultRegistry());
    // A failed run promises the project unchanged: a difference is a fault of the runner or a tool.
    if (!result.ok && !(project == fuzz::fixedProject())) std::abort();
    return 0;
}
