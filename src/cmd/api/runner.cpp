#include "cmd/api/runner.h"

#include <exception>
#include <optional>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/argument_depth.h"
#include "cmd/api/registry.h"
#include "cmd/history.h"
#include "model/project.h"
#include "room/plan_sync.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

/// The one undo step of a script: the commands of its calls, already applied while the script ran.
class ScriptCommand : public History::Composite {
public:
    ScriptCommand() : Composite(std::string()) {}
    void apply(model::Project& project) override
    {
        // The push right after the run must not repeat what the calls already did.
        if (skipFirstApply) {
            skipFirstApply = false;
            return;
        }
        Composite::apply(project);
    }

    bool skipFirstApply = true;
};

std::string callPath(std::size_t index) { return "calls[" + std::to_string(index) + "]"; }

/// The record of a call whose command took effect: its result with the synchronisation's new rooms
/// and its warnings followed by the synchronisation's messages.
void completeRecord(CallResult& record, Built& built)
{
    record.result = std::move(built.result);
    record.warnings = std::move(built.warnings);
    if (!built.sync) return;
    const model::SyncReport& sync = *built.sync;
    record.warnings.insert(record.warnings.end(), sync.messages.begin(), sync.messages.end());
    if (sync.created.empty()) return;
    if (record.result.is_null()) record.result = json::object();
    if (record.result.is_object()) record.result["roomsCreated"] = sync.created;
}

/// Runs call i: references, registry, commit. False with the result's error set on failure.
bool executeCall(std::size_t i, const model::Project& project, const Call& call,
                 const Context& context, const Registry& registry, ScriptResult& result,
                 const CommitStep& commit)
{
    const std::string path = callPath(i) + ".params";
    json args = call.params;
    if (!resolveCallRefs(args, result.calls, result.error, path)) return false;
    Built built;
    if (!registry.run(call.tool, args, project, context, built, result.error, path)) {
        if (result.error.where == path && !registry.find(call.tool))
            result.error.where = callPath(i) + ".tool";
        return false;
    }
    CallResult record;
    const Tool* tool = registry.find(call.tool);
    record.tool = tool ? tool->name : call.tool;
    record.label = built.command->label();
    if (!commit(std::move(built.command))) {
        const bool synced = built.sync && !built.sync->messages.empty();
        result.error.where = callPath(i);
        result.error.message =
            synced ? trArgs("команда «%1» не выполнена: %2", record.label, built.sync->messages.front())
                   : trArgs("команда «%1» не выполнена: цель не найдена", record.label);
        return false;
    }
    completeRecord(record, built);
    result.calls.push_back(std::move(record));
    return true;
}

}  // namespace

bool executeCalls(const model::Project& project, const Script& script, const Context& context,
                  const Registry& registry, ScriptResult& result, const CommitStep& commit)
{
    for (std::size_t i = 0; i < script.calls.size(); ++i) {
        const Call& call = script.calls[i];
        // A handler, an accessor or the JSON library that throws fails this call like any other
        // failure, so the caller reverts what the script applied instead of the program ending.
        try {
            if (!executeCall(i, project, call, context, registry, result, commit)) return false;
        } catch (const std::exception& e) {
            result.error.where = callPath(i);
            result.error.message = trArgs("внутренняя ошибка инструмента «%1»: %2", call.tool, e.what());
            return false;
        }
    }
    return true;
}

std::string historyName(const Script& script, const std::vector<CallResult>& calls)
{
    if (!script.title.empty()) return script.title;
    if (calls.size() == 1) return calls.front().label;
    std::string name = tr("Сценарий:");
    for (std::size_t i = 0; i < calls.size() && i < 3; ++i) name += (i == 0 ? " " : "; ") + calls[i].label;
    if (calls.size() > 3) name += "; …";
    return name;
}

ScriptResult runScript(model::Project& project, History& history, const Script& script,
                       const Context& context, const Registry& registry, bool withDiff)
{
    ScriptResult result;
    if (!argumentsNestWithinLimit(script, result.error)) return result;
    // One serialisation of the project gives both the journal's base hash and the derived seed.
    const std::uint64_t baseHash = projectHash(project);
    result.seed = script.seed != 0 ? script.seed : seedFromProjectHash(baseHash, script);
    if (history.inTransaction()) {
        result.error.message =
            tr("открыта другая транзакция истории — сценарий нельзя применить внутри неё");
        return result;
    }
    std::optional<model::Project> before;
    if (withDiff) before = project;
    auto step = std::make_unique<ScriptCommand>();
    ScriptCommand& collected = *step;
    const CommitStep commit = [&](std::unique_ptr<Command> command) {
        command->apply(project);
        if (!command->applied()) return false;
        collected.commands.push_back(std::move(command));
        return true;
    };
    {
        const model::ScopedIdSeed ids(result.seed);
        result.ok = executeCalls(project, script, context, registry, result, commit);
    }
    if (!result.ok) {
        step->revert(project);
        return result;
    }
    const std::string name = historyName(script, result.calls);
    step->name = name;
    history.push(project, std::move(step));
    result.journal = scriptJournal(script, result.seed, result.calls, name, baseHash);
    if (before) result.diff = diffProjects(*before, project, context);
    return result;
}

}  // namespace qor::cmd::api
