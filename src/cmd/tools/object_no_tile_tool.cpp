// "object.setNoTileUnder": whether tiles are laid under an object. With the flag set, the object's
// footprint leaves the floor's layout and estimate, and the strip of wall behind it, up to its top,
// leaves the walls it stands against.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/deal_file_registrars.h"
#include "cmd/tools/deal_tools.h"
#include "model/catalog.h"
#include "model/room.h"

namespace qor::cmd::api::detail {
namespace {

// Ids are matched exactly; when several objects bear the id, the last names the step.
const model::Object* lastWithId(const model::Room& room, const std::string& id)
{
    const auto last = std::find_if(room.objects.rbegin(), room.objects.rend(),
                                   [&id](const model::Object& object) { return object.id == id; });
    return last == room.objects.rend() ? nullptr : &*last;
}

// The object the call names, as it stands before the call.
std::optional<model::Object> noTileObject(const Args& args, const model::Project& project, const Context&)
{
    Error ignored;
    const model::Room* room = resolveRoom(args, project, ignored);
    const model::Object* object = room ? lastWithId(*room, args.getString("object")) : nullptr;
    return object ? std::optional<model::Object>(*object) : std::nullopt;
}

bool noTileUnderHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string id = args.getString("object");
    const model::Object* last = lastWithId(*room, id);
    if (!last) return fail(error, keyPath(args, "object"), trArgs("изделие «%1» не найдено", id));
    const model::Asset* asset = context.catalog ? context.catalog->findAsset(last->asset) : nullptr;
    const std::string name = asset ? asset->name : tr("изделие");
    const bool value = args.getBool("value");
    built.command = editRoom(room->id,
                             value ? trArgs("Не класть плитку под «%1»", name) : trArgs("Плитка под «%1»", name),
                             [id, value](model::Room& edited) {
                                 for (model::Object& object : edited.objects)
                                     if (object.id == id) object.noTileUnder = value;
                             });
    return true;
}

}  // namespace

void addObjectSetNoTileUnder(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), Param("object", ParamType::String, tr("Изделие: id."), true)};
    pushWithDefault(params, Param("value", ParamType::Bool, tr("Включить."), false), true);
    showMember(params, "value", ThingBefore<model::Object>(noTileObject), &model::Object::noTileUnder);
    registry.add(Tool{"object.setNoTileUnder",
                      tr("«Не класть под изделие»: след изделия (ванна, поддон, тумба на полу) вычитается из "
                         "раскладки и сметы пола, полоса стены за изделием до его верха — из стен, к которым оно "
                         "прижато."),
                      std::move(params), noTileUnderHandler});
}

}  // namespace qor::cmd::api::detail
