#pragma once
// Scripts of tool calls as data and their JSON forms: the script file ("qor-script"), which also reads
// a bare list of calls and the call keys "name" and "input", and the journal of a successful run
// ("qor-script-journal"). Pure functions: no project, no files.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// An ordered list of tool calls with an optional title and seed for the ids the run creates.
struct Script {
    std::string title;        ///< names the undo step when not empty
    std::uint64_t seed = 0;   ///< 0: derived from the project and the script
    std::vector<Call> calls;  ///< each call's params an object, or null for none
};

/// What the runner keeps of one call that ran.
struct CallResult {
    std::string tool;   ///< the registered name of the tool
    std::string label;  ///< the label of the command the call built
    nlohmann::json result;
    std::vector<std::string> warnings;  ///< the tool's warnings, then its room synchronisation messages
};

/// Reads a script object or a bare list of calls; on failure fills the error and returns false.
bool parseScript(const nlohmann::json& value, Script& script, Error& error);
/// Reads a seed: a non-negative JSON integer or a text of ASCII digits within 64 bits.
bool parseSeed(const nlohmann::json& value, std::uint64_t& seed);
/// The "qor-script" form of a script; "seed" only when it is not 0.
nlohmann::json scriptToJson(const Script& script);
/// The journal of a successful run: the script with the run's seed, the step name, the hash of the
/// project before the run and each call's result.
nlohmann::json scriptJournal(const Script& script, std::uint64_t seed,
                             const std::vector<CallResult>& calls, const std::string& historyName,
                             std::uint64_t baseHash);

}  // namespace qor::cmd::api
