#pragma once
// The script runner: runs the calls of a script one after another through the registry, applies the
// command each call builds at once so later calls see its effect, lets a call use values from earlier
// results ("$0.roomId"), and records all commands as one undo step. The first failing call stops the
// script and everything it applied is reverted. Ids created during the run come from a generator
// seeded by the script's seed, or by a seed derived from the project and the script.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/project_diff.h"
#include "cmd/api/script.h"
#include "cmd/api/tool.h"

namespace qor::cmd {
class History;
}

namespace qor::cmd::api {

struct Registry;

/// The outcome of a run.
struct ScriptResult {
    bool ok = false;
    Error error;                    ///< where and message of the failure; empty on success
    std::uint64_t seed = 0;         ///< the seed the run used; 0 only before a run started
    std::vector<CallResult> calls;  ///< one per call that ran, also those before a failure
    nlohmann::json journal;         ///< the journal of a successful run, else null
    ProjectDiff diff;               ///< before against after; empty unless a difference was asked for
};

/// Takes one built command, applies it and tells whether it took effect.
using CommitStep = std::function<bool(std::unique_ptr<Command>)>;

/// Runs the script on the project and records it as one step of the history; on failure the project
/// is as before and the history unchanged. Refused while the history has a transaction open. With
/// `withDiff` a successful run also reports its difference, at the cost of a copy of the project.
ScriptResult runScript(model::Project& project, History& history, const Script& script,
                       const Context& context, const Registry& registry, bool withDiff = false);

/// Runs the calls in order, handing each built command to `commit`; fills the result's calls and, on
/// failure, its error. The project changes only through `commit`.
bool executeCalls(const model::Project& project, const Script& script, const Context& context,
                  const Registry& registry, ScriptResult& result, const CommitStep& commit);

/// Replaces every text of the value that is a whole reference "$N.field" by field of call N's result;
/// `done` holds the calls that ran so far. On a bad reference fills the error at the text's path.
bool resolveCallRefs(nlohmann::json& value, const std::vector<CallResult>& done, Error& error,
                     const std::string& path);

/// The name of the undo step: the title, the one call's label, or "Сценарий:" with the first labels.
std::string historyName(const Script& script, const std::vector<CallResult>& calls);

/// The seed of a script without its own: a hash of the project and the script, never 0.
std::uint64_t deriveSeed(const model::Project& project, const Script& script);

/// FNV-1a 64-bit over the project's compact JSON text from the runner's start value: the base hash of
/// the journal, from which the derived seed continues.
std::uint64_t projectHash(const model::Project& project);
/// The seed derived from a project's hash and the script (see deriveSeed).
std::uint64_t seedFromProjectHash(std::uint64_t projectHash, const Script& script);

}  // namespace qor::cmd::api
