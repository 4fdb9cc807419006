#include "cmd/tools/tool_detail.h"

#include <algorithm>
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
#include "surface/room_validation.h"

namespace qor::cmd::api::detail {

std::vector<std::string> substrateNames()
{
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
    built.command = planEdit(std::move(label), std::move(edit), built.sync, options);
    return true;
}

void refineTypeInCommand(const model::Room& room, const Context& context, Built& built,
                         std::function<void(model::Room&)> edit)
{
    if (!context.catalog || !built.command) return;
    model::Room refined = room;
    if (!refined.adoptGuessedKind(*context.catalog)) return;
    const model::RoomKind kind = refined.type;
    const std::string title = model::roomKindTitle(kind);
    built.result["roomType"] = title;
    std::string label = trArgs("%1 · тип «%2»", built.command->label(), title);
    built.command = editRoom(room.id, std::move(label), [edit = std::move(edit), kind](model::Room& target) {
        edit(target);
        target.type = kind;
    });
}

void buildAddObject(const model::Room& room, const model::Object& object, const Context& context, Built& built)
{
    model::Room after = room;
    after.objects.push_back(object);
    warnNewConflicts(room, after, context, built);
    built.result["objectId"] = object.id;
    built.command = addObject(room.id, object);
    refineTypeInCommand(after, context, built, [object](model::Room& target) { target.objects.push_back(object); });
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The message with every figure (digits with the separators inside them: a blank, a comma or a
// point between digits) turned into one '#'.
std::string withoutFigures(const std::string& message)
{
    std::string out;
    for (std::size_t k = 0; k < message.size(); ++k) {
        if (!isDigit(message[k])) {
            out += message[k];
            continue;
        }
        while (k + 1 < message.size() &&
               (isDigit(message[k + 1]) ||
                (k + 2 < message.size() && std::string(" ,.").find(message[k + 1]) != std::string::npos &&
                 isDigit(message[k + 2]))))
            ++k;
        out += '#';
    }
    return out;
}

}  // namespace

std::string firstNewProblem(const model::Room& before, const model::Room& after, ProblemMatch match)
{
    const auto key = [match](const std::string& m) { return match == ProblemMatch::Exact ? m : withoutFigures(m); };
    // Counted, not only looked up: a third twin of two niches that already overlap repeats their
    // message word for word, and is still a new problem.
    std::vector<std::string> old;
    for (const std::string& message : model::checkRoom(before)) old.push_back(key(message));
    for (const std::string& message : model::checkRoom(after)) {
        const auto seen = std::find(old.begin(), old.end(), key(message));
        if (seen == old.end()) return message;
        old.erase(seen);
    }
    return {};
}

std::string firstGivenKeyPath(const Args& args, const std::vector<std::string>& keys)
{
    for (const std::string& key : keys)
        if (args.has(key)) return keyPath(args, key);
    return keyPath(args, keys.front());
}

}  // namespace qor::cmd::api::detail
