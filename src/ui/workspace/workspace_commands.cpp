// Running edits: every call is noted in the crash report's ring, the script runs through the
// session as one undo step, and an applied change repairs the pick before it is announced.

#include <string>

#include <nlohmann/json.hpp>

#include "desktop/session/session.h"
#include "platform/crash_report.h"
#include "ui/kit/value_field.h"
#include "ui/workspace/workspace.h"

namespace qor::ui {

namespace {

constexpr std::size_t kNotedArgumentBytes = 120;

}  // namespace

std::string actionNote(const cmd::api::Call& call)
{
    // Deal calls carry the client's details, which stay out of the report.
    if (call.tool.starts_with("deal.")) return call.tool;
    // Invalid UTF-8 inside an argument is replaced rather than thrown at.
    const std::string args = call.params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return call.tool + ' ' + args.substr(0, platform::wholeUtf8Prefix(args, kNotedArgumentBytes));
}

cmd::api::ScriptResult Workspace::run(const cmd::api::Call& call, const QString& label, bool report)
{
    cmd::api::Script script;
    script.title = label.toStdString();
    script.calls.push_back(call);
    return execute(script, report);
}

cmd::api::ScriptResult Workspace::execute(const cmd::api::Script& script, bool report)
{
    if (scriptObserver) scriptObserver(script);
    for (const cmd::api::Call& call : script.calls) platform::noteAction(actionNote(call));
    const std::optional<model::Room> before = snapshotRoom();
    cmd::api::ScriptResult result = session.execute(script);
    if (!result.ok) {
        if (report) refuse(result.error.message);
        return result;
    }
    std::string warnings;
    for (const cmd::api::CallResult& call : result.calls)
        for (const std::string& warning : call.warnings) {
            if (!warnings.empty()) warnings += "; ";
            warnings += warning;
        }
    afterChange(before);
    if (!warnings.empty()) Q_EMIT message(QString::fromStdString(warnings), 1);
    return result;
}

void Workspace::refuse(const std::string& refusal, int level)
{
    const QString text = quotedAsTyped(QString::fromStdString(refusal), TypedValueScope::current());
    if (!TypedValueScope::takeRefusal(text)) Q_EMIT message(text, level);
}

void Workspace::tellRefusalLeft(const QString& told)
{
    if (showWhole)
        showWhole(told, 2);
    else
        Q_EMIT message(told, 2);
}

void Workspace::tellWriteFailed(const QString& told)
{
    if (showWriteFailure)
        showWriteFailure(told);
    else
        Q_EMIT message(told, 2);
}

void Workspace::undo() { historyMove(true); }

void Workspace::redo() { historyMove(false); }

void Workspace::historyMove(bool back)
{
    // The label is read before the step moves to the other stack.
    const QString label = QString::fromStdString(back ? session.history->undoLabel() : session.history->redoLabel());
    const std::optional<model::Room> before = snapshotRoom();
    if (!(back ? session.undo() : session.redo())) return;
    afterChange(before);
    Q_EMIT historyStep(label, back);
}

void Workspace::afterChange(const std::optional<model::Room>& before)
{
    keepSelection(before);
    validateSelection();
    Q_EMIT documentChanged();
}

}  // namespace qor::ui
