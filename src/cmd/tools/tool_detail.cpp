/*
 * Shared steps for tools that build commands: plan edits, adding an object, re-typing a room, and
 * finding the problem or argument to report. The central path is buildAddObject, which works out
 * the room as it would be afterwards, warns from it, sets the command and lets refineTypeInCommand
 * replace that command if the room's kind changes.
 */
#include "cmd/tools/tool_detail.h"

#include <memory>
#include <utility>

#include "base/translation.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "model/catalog.h"
#include "model/enums.h"
#include "model/room.h"
#include "room/plan_sync.h"
#include "room/surface_kinds.h"
#include "surface/room_problems.h"

namespace qor::cmd::api::detail {

std::vector<std::string> substrateNames()
{
    // Must match the number of BaseMaterial values, which the loop's cast expects to run from 0
    // without gaps.
    constexpr int kSubstrateCount = 8;
    std::vector<std::string> names;
    for (int kind = 0; kind < kSubstrateCount; ++kind)
        names.emplace_back(model::substrateName(static_cast<model::BaseMaterial>(kind)));
    return names;
}

bool buildPlanEdit(std::string label, PlanEditFunction edit, Built& built, const model::Catalog* catalog)
{
    built.sync = std::make_shared<model::SyncReport>();
    model::SyncOptions options;
    options.catalog = catalog;
    // The command and the result hold the same report object, so what the command records is
    // visible through built.sync.
    built.command = planEdit(std::move(label), std::move(edit), built.sync, options);
    return true;
}

void refineTypeInCommand(const model::Room& room, const Context& context, Built& built,
                         std::function<void(model::Room&)> edit)
{
    if (!context.catalog || !built.command) return;
    // The guess is made on a copy, so the caller's room keeps its kind.
    model::Room refined = room;
    if (!refined.adoptGuessedKind(*context.catalog)) return;
    const model::RoomKind kind = refined.type;
    const std::string title = model::roomKindTitle(kind);
    built.result["roomType"] = title;
    std::string label = trArgs("%1 · тип «%2»", built.command->label(), title);
    // The earlier command is dropped, not wrapped, so `edit` must repeat everything it did. The
    // kind is fixed now and not guessed again when the command runs.
    built.command = editRoom(
        room.id, std::move(label),
        [edit = std::move(edit), kind](model::Room& target) {
            edit(target);
            target.type = kind;
        },
        context.catalog);
}

void buildAddObject(const model::Room& room, const model::Object& object, const Context& context, Built& built,
                    const model::Pick& pick)
{
    // decideMount may change the object, and the caller's one is const. The same placed copy then
    // serves the check, the command and the re-typing.
    model::Object placed = object;
    model::decideMount(room, &placed, pick, context.catalog);
    model::Room after = room;
    after.objects.push_back(placed);
    warnNewConflicts(room, after, context, built);
    built.result["objectId"] = object.id;
    built.command = addObject(room.id, placed);
    // Must follow the assignment of the command, because refineTypeInCommand does nothing without
    // one. It gets the room with the new object, so that object counts in the guess.
    refineTypeInCommand(after, context, built, [placed](model::Room& target) { target.objects.push_back(placed); });
}

std::string firstNewProblem(const model::Room& before, const model::Room& after, ProblemMatch match)
{
    std::vector<std::string> added = model::newRoomProblems(before, after, match);
    return added.empty() ? std::string() : std::move(added.front());
}

std::string firstGivenKeyPath(const Args& args, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        if (args.has(key)) return keyPath(args, key);
    return keyPath(args, keys.front());
}

}  // namespace qor::cmd::api::detail
