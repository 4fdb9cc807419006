// Edits through the session: every edit is a script of tool calls run on the open project (one undo
// step), tried on a copy (preview, simulate), or undone and redone. What a recorded step does to the
// session's versions, caches and recovery draft is the history's change handler's business.
#include "base/translation.h"
#include "cmd/api/argument_depth.h"
#include "cmd/api/preview.h"
#include "desktop/session/session.h"

namespace qor::desktop {
namespace {

/// The undo steps of the scratch history a simulation runs with.
constexpr std::size_t kSimulationSteps = 4;

}  // namespace

cmd::api::Context Session::toolContext(bool preview) const
{
    cmd::api::Context context;
    context.catalog = &catalog;
    context.blocks = &salonLibrary.blocks;
    context.salonRules = salonRules.rules;
    context.preview = preview;
    return context;
}

cmd::api::ScriptResult Session::execute(const cmd::api::Script& script)
{
    if (!projectOpen) {
        cmd::api::ScriptResult refused;
        refused.error.message = tr("Проект не открыт");
        return refused;
    }
    return cmd::api::runScript(project, *history, script, toolContext(false), registry, false);
}

cmd::api::ScriptResult Session::preview(const cmd::api::Script& script)
{
    return cmd::api::previewScript(project, script, toolContext(true), registry);
}

std::optional<model::Project> Session::simulate(const cmd::api::Script& script, cmd::api::Error& error)
{
    model::Project copy = project;
    cmd::History scratch(kSimulationSteps);
    const cmd::api::ScriptResult result =
        cmd::api::runScript(copy, scratch, script, toolContext(false), registry, false);
    if (!result.ok) {
        error = result.error;
        return std::nullopt;
    }
    return copy;
}

cmd::api::ScriptResult Session::runTool(const std::string& tool, const nlohmann::json& params,
                                        const std::string& title)
{
    // The arguments are copied into the script below, and the copy recurses once per level.
    cmd::api::ScriptResult refused;
    if (!cmd::api::argumentsNestWithinLimit(0, params, refused.error)) return refused;
    cmd::api::Script script;
    script.title = title;
    script.seed = 0;
    script.calls.push_back({tool, params});
    return execute(script);
}

bool Session::undo() { return projectOpen && history->undo(project); }

bool Session::redo() { return projectOpen && history->redo(project); }

}  // namespace qor::desktop
