#pragma once
// The tool tests run their scripts through here: a script that succeeds leaves its calls behind, and
// a run of the test program with QOR_TOOL_CALLS_OUT set writes them to that file, so the schema check
// can hold every call the tests found good against its tool's exported argument schema. The desktop
// tests keep the calls the interaction logic builds the same way.

#include "cmd/api/runner.h"

namespace qor::cmd::testing {

/// Keeps a call that a test holds to be good, for the schema check.
void recordCall(const api::Call& call);

/// `api::runScript`, keeping the calls of a script that succeeds.
api::ScriptResult runRecorded(model::Project& project, History& history, const api::Script& script,
                              const api::Context& context, const api::Registry& registry);

}  // namespace qor::cmd::testing
