#include "cmd/tools/tool_detail.h"

#include <utility>

#include "base/translation.h"
#include "cmd/room_commands.h"
#include "model/catalog.h"
#include "model/enums.h"
#include "model/room.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail {

std::vector<std::string> substrateNames()
{
    constexpr int kSubstrateCount = 8;
    std::vector<std::string> names;
    for (int kind = 0; kind < kSubstrateCount; ++kind)
        names.emplace_back(model::substrateName(static_cast<model::BaseMaterial>(kind)));
    return names;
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

}  // namespace qor::cmd::api::detail
