#pragma once
// Trying a script before making it: the script runs on a copy of the project with a history of its
// own, and the result reports the difference it would make while the project and its history stay
// untouched. Also the JSON form of a script result.

#include <nlohmann/json_fwd.hpp>

#include "cmd/api/runner.h"

namespace qor::cmd::api {

/// Runs the script on a copy of the project and returns its calls and, on success, the difference
/// between the project and the copy; failures are reported as by runScript. Makes no journal.
ScriptResult previewScript(const model::Project& project, const Script& script, const Context& context,
                           const Registry& registry);

/// The result as JSON: "ok", "seed" (decimal text), "calls", then "error" on failure or "diff" on
/// success, and "journal" when the run made one.
nlohmann::json scriptResultToJson(const ScriptResult& result);

}  // namespace qor::cmd::api
