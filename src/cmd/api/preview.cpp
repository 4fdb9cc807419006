#include "cmd/api/preview.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "base/ids.h"
#include "cmd/api/argument_depth.h"
#include "cmd/api/diff_report.h"
#include "cmd/history.h"
#include "model/project.h"

namespace qor::cmd::api {
namespace {

/// The preview's history: as many steps as a session keeps, so long scripts run as they would for real.
constexpr std::size_t kPreviewHistorySteps = 200;

/// Runs the calls on the copy, each applied command a step of a history that ends with the run.
bool runOnCopy(model::Project& copy, const Script& script, const Context& context, const Registry& registry,
               ScriptResult& result)
{
    const model::ScopedIdSeed ids(result.seed);
    History history(kPreviewHistorySteps);
    // The history records a step, and announces it, only for a command that took effect.
    bool recorded = false;
    history.onChange = [&recorded](const model::Project&, const std::string&) { recorded = true; };
    const CommitStep commit = [&](std::unique_ptr<Command> command) {
        recorded = false;
        history.push(copy, std::move(command));
        return recorded;
    };
    return executeCalls(copy, script, context, registry, result, commit);
}

/// The copy the previews of a thread run on, kept from one to the next: assigning the next project
/// over it reuses the storage of its rooms, finishes and lists, which a fresh copy would allocate
/// and free again for every pointer move of a drag. A preview started while one runs on the thread
/// copies afresh.
struct PreviewCopy {
    model::Project project;
    bool busy = false;
};

PreviewCopy& threadPreviewCopy()
{
    thread_local PreviewCopy copy;
    return copy;
}

ScriptResult previewOnCopy(const model::Project& project, model::Project& copy, const Script& script,
                           const Context& context, const Registry& registry, ScriptResult result)
{
    copy = project;
    result.ok = runOnCopy(copy, script, context, registry, result);
    if (result.ok) result.diff = diffProjects(project, copy, context);
    return result;
}

}  // namespace

ScriptResult previewScript(const model::Project& project, const Script& script, const Context& context,
                           const Registry& registry)
{
    ScriptResult result;
    if (!argumentsNestWithinLimit(script, result.error)) return result;
    result.seed = script.seed != 0 ? script.seed : deriveSeed(project, script);
    PreviewCopy& kept = threadPreviewCopy();
    if (kept.busy) {
        model::Project copy;
        return previewOnCopy(project, copy, script, context, registry, std::move(result));
    }
    kept.busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{kept.busy};
    return previewOnCopy(project, kept.project, script, context, registry, std::move(result));
}

nlohmann::json scriptResultToJson(const ScriptResult& result)
{
    nlohmann::json calls = nlohmann::json::array();
    for (const CallResult& call : result.calls)
        calls.push_back({{"tool", call.tool}, {"name", call.label}, {"created", call.result}, {"warnings", call.warnings}});
    nlohmann::json out = {{"ok", result.ok}, {"seed", std::to_string(result.seed)}, {"calls", std::move(calls)}};
    if (result.ok) {
        out["diff"] = diffToJson(result.diff);
    } else {
        out["error"] = {{"path", result.error.where}, {"message", result.error.message}};
    }
    if (!result.journal.is_null()) out["journal"] = result.journal;
    return out;
}

}  // namespace qor::cmd::api
