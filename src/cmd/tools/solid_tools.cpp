/*
 * Handlers turn a call into a model::Solid, check it against the room found in the const project,
 * and put into `built` a room edit that owns copies of what it needs. Adding fills a new solid,
 * editing changes a copy of the stored one, and both write to `built` only after the finish,
 * footprint and ceiling checks, so a refused call leaves no command. buildAddSolid also serves
 * "solid.addOnWall", which does its own checks first. A tool's parameter list and handler must
 * change together, since handlers read required and defaulted arguments without has().
 */
#include "cmd/tools/solid_tools.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/keyword_tables.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/size_limits.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "cmd/tools/finish_args.h"
#include "cmd/tools/solid_niche_edit.h"
#include "cmd/tools/tool_detail.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/surface_kinds.h"

namespace qor::cmd::api::detail {
namespace {

// The least footprint area of a new solid, mm².
constexpr double kLeastArea = 100.0;

/// The parameters of "solid.add" (with `isAdd`) or "solid.edit".
std::vector<Param> solidParams(bool isAdd)
{
    std::vector<Param> params{roomParam(kRoomParamShortText)};
    const std::vector<std::string> kinds(model::solidKindChoices.begin(), model::solidKindChoices.end());
    // Adding declares defaults for kind, height and elevation because its handler reads them
    // unconditionally. Editing declares none, so an argument the caller leaves out stays absent
    // and the stored value survives.
    if (isAdd) {
        Param kind = enumParam("kind", kinds,
                               tr("Вид: box — короб, installation — инсталляция, podium — подиум, bathScreen — "
                                  "экран ванны, step — ступень, countertop — столешница, shelf — полка."),
                               false);
        kind.defaultValue = "box";
        params.push_back(std::move(kind));
    } else {
        params.push_back(Param("solid", ParamType::String, tr("Объём: id или название."), true));
        params.push_back(enumParam("kind", kinds, tr("Вид объёма."), false));
    }
    Param polygon("polygon", ParamType::Polygon, tr("След на полу (координаты пола помещения)."), isAdd);
    // Fewer than three points enclose no area.
    polygon.minPoints = 3;
    params.push_back(std::move(polygon));
    Param height("height", ParamType::Length, tr("Высота."), false);
    Param elevation("elevation", ParamType::Length, tr("Низ над полом (полка, столешница)."), false);
    if (isAdd) {
        height.defaultValue = 1200.0;
        elevation.defaultValue = 0.0;
    }
    pushRanged(params, std::move(height), 0.0, 10000.0, true);
    pushRanged(params, std::move(elevation), 0.0, 10000.0, false);
    params.push_back(enumParam("material", substrateNames(), tr("Обшивка (основание под плитку)."), false));
    params.push_back(Param("name", ParamType::String, tr("Название."), false));
    solidFinishParams(params, isAdd);
    return params;
}

// Fills the solid first and checks it afterwards; the first failed check decides the error. The id
// is made here, outside the edit, so the id returned to the caller is the one the edit later adds.
bool solidAddHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                     Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    model::Solid solid;
    solid.id = model::newId();
    solid.kind = model::solidKindFromName(args.getString("kind"));
    solid.footprint = geom::ccw(args.getPoints("polygon"));
    solid.height = args.getNumber("height");
    solid.elevation = args.getNumber("elevation");
    if (args.has("material")) solid.material = model::substrateFromName(args.getString("material"));
    // Needs the kind set above, because an unnamed solid takes the title of its kind.
    solid.name = args.has("name") ? args.getString("name") : model::solidKindTitle(solid.kind);
    if (!readSolidFinish(args, context, solid, error)) return false;

    // Measures the outline as drawn, before any trimming. A 9 × 10 mm outline (90 mm²) is refused,
    // while 10 × 10 mm (exactly 100 mm²) passes.
    if (geom::absArea(solid.footprint) < kLeastArea)
        return fail(error, keyPath(args, "polygon"), tr("след объёма слишком мал"));
    // May shrink the footprint. A 600 × 400 block running 200 mm through a straight wall keeps 400
    // × 400, two thirds of its area, and is added at that size; with 400 mm outside only a third
    // is left and the call fails.
    if (!clipFootprintToRoom(*room, solid.footprint))
        return fail(error, keyPath(args, "polygon"),
                    trArgs("блок почти весь за стенами помещения «%1» — начните его внутри помещения", room->name));
    if (!fitsUnderCeiling(args, "solid.add", {"height", solid.height}, {"elevation", solid.elevation}, room->height, error))
        return false;

    buildAddSolid(*room, solid, args, context, built);
    return true;
}

/// Writes the given shape and base arguments of "solid.edit" over the solid.
void writeSolidValues(const Args& args, model::Solid& solid)
{
    if (args.has("kind")) solid.kind = model::solidKindFromName(args.getString("kind"));
    if (args.has("polygon")) solid.footprint = geom::ccw(args.getPoints("polygon"));
    if (args.has("height")) solid.height = args.getNumber("height");
    if (args.has("elevation")) solid.elevation = args.getNumber("elevation");
    if (args.has("material")) solid.material = model::substrateFromName(args.getString("material"));
    if (args.has("name")) solid.name = args.getString("name");
}

// Merges the call into a copy of the stored solid and checks the merged result, so a new value is
// always judged together with the ones that were kept. The copy keeps its id, which is how the
// edit finds the solid to replace.
bool solidEditHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                      Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string ref = args.getString("solid");
    const model::Solid* found = findSolid(*room, ref);
    if (!found) return fail(error, keyPath(args, "solid"), trArgs("объём «%1» не найден в «%2»", ref, room->name));

    model::Solid edited = *found;
    writeSolidValues(args, edited);
    if (!readSolidFinish(args, context, edited, error)) return false;
    // Only an outline given in this call may be trimmed. Without one the stored footprint is
    // merely tested, and a misfit refuses the whole edit, even one that changes just the name.
    if (args.has("polygon")) {
        if (!clipFootprintToRoom(*room, edited.footprint))
            return fail(error, keyPath(args, "polygon"), tr("блок почти весь за стенами помещения — уменьшите размер"));
    } else if (!footprintInsideContour(geom::ccw(room->contour), edited.footprint)) {
        // The room's contour may have moved off a footprint that was inside when it was drawn.
        return fail(error, keyPath(args, "polygon"), tr("объём выходит за контур помещения"));
    }
    // Both numbers come from the merged solid, so a call that gives only a height is checked with
    // the stored elevation.
    if (!fitsUnderCeiling(args, "solid.edit", {"height", edited.height}, {"elevation", edited.elevation}, room->height, error))
        return false;
    // Put elsewhere, the block stands on what it is put on now.
    if (args.has("polygon") || args.has("elevation")) model::decideMount(*room, &edited);

    // Captures the solid by value and looks it up by id in the room being applied, since `found`
    // points into the project's own room. If no solid there has the id, nothing changes.
    built.command = editRoom(room->id, trArgs("Объём «%1»", edited.name), [edited](model::Room& target) {
        for (model::Solid& solid : target.solids)
            if (solid.id == edited.id) solid = edited;
    });
    return true;
}

bool solidRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string ref = args.getString("solid");
    const model::Solid* found = findSolid(*room, ref);
    if (!found) return fail(error, keyPath(args, "solid"), trArgs("объём «%1» не найден", ref));
    // Copies the id out of the found solid, so removeSolidFromRoom gets a string that its own
    // erasing cannot destroy.
    built.command = editRoom(room->id, trArgs("Удалить: %1", found->name),
                             [id = found->id](model::Room& target) { removeSolidFromRoom(id, target); });
    return true;
}

}  // namespace

void removeSolidFromRoom(const std::string& id, model::Room& room)
{
    // `id` must not refer to a string stored in this room: this line erases the solid, and the
    // lines below still read `id`.
    std::erase_if(room.solids, [&id](const model::Solid& solid) { return solid.id == id; });
    // The closing colon keeps ids apart: "solid:a1:" does not match a key that starts with
    // "solid:a12:".
    std::vector<std::string> prefixes{"solid:" + id + ":"};
    // Collect the niche prefixes before the niches are erased; afterwards their ids are gone and
    // their finishes would stay behind without an owner.
    for (const model::Niche& niche : room.niches)
        if (niche.solid == id) prefixes.push_back("niche:" + niche.id + ":");
    std::erase_if(room.niches, [&id](const model::Niche& niche) { return niche.solid == id; });
    std::erase_if(room.finishes, [&prefixes](const auto& entry) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&entry](const std::string& prefix) { return entry.first.starts_with(prefix); });
    });
}

void buildAddSolid(const model::Room& room, const model::Solid& solid, const Args& args, const Context& context,
                   Built& built)
{
    built.result["solidId"] = solid.id;
    const std::string sku = args.has("sku") ? args.getString("sku") : std::string();
    // The mount is decided on a copy, against the room as it stands before the solid joins it.
    model::Solid placed = solid;
    model::decideMount(room, &placed);
    // The catalogue is read only by the first apply, which follows within the same run.
    built.command = editRoom(room.id, trArgs("Добавить: %1", solid.name),
                             [solid = std::move(placed), sku, catalog = context.catalog](model::Room& target) {
                                 // Copied rather than moved out of the capture, so applying the
                                 // edit again adds the same solid with the same id.
                                 target.solids.push_back(solid);
                                 // Without an article or a catalogue the solid is still added,
                                 // just not tiled.
                                 if (!sku.empty() && catalog) tileSolidFaces(target, solid, sku, catalog);
                             });
}

}  // namespace qor::cmd::api::detail

namespace qor::cmd::api {

void addSolidAdd(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"solid.add",
                      tr("Добавить объём в помещение: короб, инсталляцию, подиум, экран, ступень, столешницу, полку. "
                         "Открытые грани облицовываются отдельно. Возвращает solidId."),
                      solidParams(true), solidAddHandler});
}

void addSolidEdit(Registry& registry)
{
    using namespace detail;
    registry.add(Tool{"solid.edit", tr("Изменить объём помещения: вид, след, высота, подъём, обшивка, название."),
                      solidParams(false), solidEditHandler});
}

void addSolidRemove(Registry& registry)
{
    using namespace detail;
    // Niches in the solid go with it, but the room's objects are not touched. A name shared by
    // several solids removes only the first match.
    registry.add(Tool{"solid.remove", tr("Удалить объём помещения (изделия на нём остаются на месте)."),
                      {roomParam(kRoomParamShortText),
                       Param("solid", ParamType::String, tr("Объём: id или название."), true)},
                      solidRemoveHandler});
}

}  // namespace qor::cmd::api
