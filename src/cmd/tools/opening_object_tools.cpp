/*
 * Removes an opening from a room, or seats a catalogue product on the face of one of the room's
 * solids. Both handlers resolve the room first and then look up their target by id or name,
 * returning false with the error set as soon as something is missing. Nothing in the project
 * changes while they run: the removal is left as a command in `built`, and the new product is
 * handed to buildAddObject together with `built`.
 */
#include "cmd/tools/opening_object_tools.h"

#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/tool_detail.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/object_geometry.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail {
namespace {

// The most solid names that the "not found" error of findSolid lists.
constexpr std::size_t kNameLimit = 12;
// How far the product's back stands in front of the solid's face, mm.
constexpr double kSolidGap = 12.0;

/// The opening named by "opening": its id at once, else the one opening of that name.
const model::Opening* findOpening(const Args& args, const model::Room& room, Error& error)
{
    const std::string key = args.getString("opening");
    const model::Opening* found = nullptr;
    int count = 0;
    // A name match doesn't end the loop, since a later opening may still match by id, and an id
    // wins at once. With two openings named "Door", the reference "Door" counts 2 and is refused
    // with a request for the id, while the id of either one returns it.
    for (const model::Opening& opening : room.openings) {
        if (opening.id == key) return &opening;
        if (opening.name == key) {
            found = &opening;
            ++count;
        }
    }
    if (count == 1) return found;
    const std::string path = keyPath(args, "opening");
    if (count == 0) fail(error, path, trArgs("проём «%1» не найден в «%2»", key, room.name));
    else fail(error, path, trArgs("проёмов «%1» несколько — укажите id", key));
    return nullptr;
}

bool openingRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                          Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Opening* opening = findOpening(args, *room, error);
    if (!opening) return false;
    // `planOpening` holds the id of the plan opening this one is derived from; it is empty for an
    // opening that belongs to the room itself, the only sort removed here.
    if (!opening->planOpening.empty())
        return fail(error, keyPath(args, "opening"),
                    tr("проём задан на плане этажа — удалите его на плане (стены плана)"));
    const std::string label = model::titledText(opening->name, tr("проём"), "Удалить проём", "Удалить проём «%1»");
    // The id is copied into the command because `opening` points into the very list the command
    // erases from.
    built.command = editRoom(room->id, label, [id = opening->id](model::Room& target) {
        std::erase_if(target.openings, [&id](const model::Opening& o) { return o.id == id; });
    });
    return true;
}

/// The solid named by "solid" (the last of that id or name), or the error listing the room's solids.
const model::Solid* findSolid(const Args& args, const model::Room& room, Error& error)
{
    const std::string key = args.getString("solid");
    const model::Solid* found = nullptr;
    std::vector<std::string> names;
    for (const model::Solid& solid : room.solids) {
        // Names are gathered in the same pass in case the search fails. An unnamed solid is listed
        // by its id, so each entry shown can be given back as "solid".
        names.push_back(solid.name.empty() ? solid.id : solid.name);
        if (solid.id == key || solid.name == key) found = &solid;
    }
    // The loop runs to its end before this test, so a later match replaces an earlier one.
    if (found) return found;
    const std::string list = names.empty() ? tr("ни одного") : joinLimited(names, kNameLimit);
    fail(error, keyPath(args, "solid"), trArgs("короб «%1» не найден в «%2»; есть: %3", key, room.name, list));
    return nullptr;
}

bool placeOnSolidHandler(const Args& args, const model::Project& project, const Context& context,
                         Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string assetId = args.getString("asset");
    // The product's sizes come from the catalogue, and the context may have none, so the pointer
    // is tested before it is used.
    if (!context.catalog) return fail(error, keyPath(args, "asset"), tr("нужен каталог с габаритами изделия"));
    const model::Asset* asset = context.catalog->findAsset(assetId);
    if (!asset)
        return fail(error, keyPath(args, "asset"), trArgs("изделие «%1» не найдено в каталоге", assetId));
    const model::Solid* solid = findSolid(args, *room, error);
    if (!solid) return false;

    // The object is built up locally with a fresh id; a refusal below simply drops it.
    model::Object object;
    object.id = model::newId();
    object.asset = assetId;
    // The id and asset are set beforehand; this call works out where the object stands, with its
    // back 12 mm in front of the face. When it returns false there is no free face, and the error
    // goes to "solid", as another solid may do.
    if (!model::placeOnSolidFace(object, *room, *solid, *asset, kSolidGap))
        return fail(error, keyPath(args, "solid"), trArgs("у короба «%1» нет свободной лицевой грани для изделия",
                                                          solid->name.empty() ? solid->id : solid->name));
    // Without "group" the object keeps its default group.
    if (args.has("group")) object.group = args.getString("group");

    // It hangs on the box picked and goes wherever the box goes.
    buildAddObject(*room, object, context, built, {solid->id});
    return true;
}

}  // namespace
}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addOpeningRemove(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"opening.remove", tr("Удалить проём (дверь, окно, вентиляцию, люк) из стены помещения."),
                      {roomParam(kRoomParamShortText),
                       Param("opening", ParamType::String, tr("Проём: id или название."), true)},
                      openingRemoveHandler});
}

void addObjectPlaceOnSolid(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"object.placeOnSolid",
                      tr("Посадить изделие каталога на лицевую грань короба или инсталляции (подвесной унитаз, "
                         "раковина на столешницу): ось изделия — по центру грани, спиной к ней. Возвращает "
                         "objectId."),
                      {roomParam(kRoomParamShortText),
                       Param("asset", ParamType::String, tr("Изделие каталога (Asset.id)."), true),
                       Param("solid", ParamType::String, tr("Короб/инсталляция: id или название."), true),
                       Param("group", ParamType::String, tr("Группа изделий, которые двигаются вместе."), false)},
                      placeOnSolidHandler});
}

}  // namespace qor::cmd::api
