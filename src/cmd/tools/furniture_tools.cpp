/*
 * Edits one placed furniture module, either by changing its construction options or by fitting its
 * size and place to the room. Both handlers take the same path: resolve the room, object and
 * asset, change a copy of the object, and hand that copy to commit, which warns of new conflicts
 * and builds the room edit. The project passed in stays unchanged, since the edit is stored in
 * Built as a command. Changing the support is the one option edit that also moves and resizes the
 * module.
 */
#include "cmd/tools/furniture_tools.h"

#include <algorithm>
#include <optional>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/room_commands.h"
#include "geom/polygon.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/furniture.h"
#include "room/object_geometry.h"
#include "room/object_turns.h"
#include "room/wall_fit.h"

namespace qor::cmd::api::detail {
namespace {

// A hung module keeps at least this much height when its support changes, mm.
constexpr double kLeastHungHeight = 200.0;

/// The module a furniture tool edits: its room, the placed object and the object's asset.
struct FurnitureTarget {
    // The three pointers are borrowed from the project and from the catalogue or built-in assets.
    // They may be used together once resolveFurniture has returned true; after a failure some may
    // still be null.
    const model::Room* room = nullptr;
    const model::Object* object = nullptr;
    const model::Asset* asset = nullptr;
};

/// The room, the object and its asset, which must be a furniture module (of the catalogue or built in).
bool resolveFurniture(const Args& args, const model::Project& project, const Context& context,
                      FurnitureTarget& target, Error& error)
{
    target.room = resolveRoom(args, project, error);
    if (!target.room) return false;
    target.object = resolveObject(args, *target.room, error);
    if (!target.object) return false;
    const std::string& id = target.object->asset;
    // With a catalogue the asset is looked up through it; without one the built-in modules still
    // work.
    target.asset = context.catalog ? context.catalog->findAsset(id) : model::builtinFurnitureAsset(id);
    // An unknown asset and an asset of another kind end in the same error, which quotes the asset
    // id and not the object id.
    if (target.asset && target.asset->kind == "furniture") return true;
    return fail(error, keyPath(args, "object"), trArgs("«%1» — не модуль мебели-конструктора", id));
}

/// Gives every object of the room with the edited object's id all the edited object's fields.
void replaceObjectById(model::Room& room, const model::Object& object)
{
    for (model::Object& placed : room.objects)
        if (placed.id == object.id) placed = object;
}

/// Puts the room edit that stores the edited object into `built`, warning of the conflicts it adds.
bool commit(const model::Room& room, const model::Object& edited, const std::string& label, const Context& context,
            Built& built)
{
    // This copy serves the conflict comparison alone; the command below makes the change again on
    // the room it is given.
    model::Room after = room;
    replaceObjectById(after, edited);
    warnNewConflicts(room, after, context, built);
    // The lambda holds the edited object by value because the command outlives this call and the
    // handler's local copy. It replaces the object by id, so it does not depend on the object's
    // position in the list.
    built.command = editRoom(
        room.id, label, [edited](model::Room& target) { replaceObjectById(target, edited); }, context.catalog);
    return true;
}

/// The installation nearest to the module's footprint centre, else the nearest box; null when the
/// room has neither. Distances run to the centre of each solid's bounding box; ties keep the earlier.
const model::Solid* nearestInstallation(const model::Room& room, const model::Object& object,
                                        const model::Asset& asset)
{
    const geom::Vec2 centre = model::objectFootprintCentre(object, asset);
    // Kind outranks distance: boxes are looked at after the whole pass over installations has
    // found nothing. An installation 3000 mm away is therefore chosen over a box 200 mm away.
    for (const model::SolidKind kind : {model::SolidKind::Installation, model::SolidKind::Box}) {
        const model::Solid* best = nullptr;
        double bestDistance = 0.0;
        for (const model::Solid& solid : room.solids) {
            if (solid.kind != kind) continue;
            // The middle of the bounding box stands for the solid whatever its outline: x limits
            // of 100 and 700 give 400.
            const geom::Box box = geom::bounds(solid.footprint);
            const double d = std::hypot((box.minX + box.maxX) / 2 - centre.x, (box.minY + box.maxY) / 2 - centre.y);
            // The test for a null best is needed because bestDistance starts at 0, which no
            // distance could beat. The strict comparison is what keeps the earlier solid on a tie.
            if (!best || d < bestDistance) {
                best = &solid;
                bestDistance = d;
            }
        }
        if (best) return best;
    }
    return nullptr;
}

/// The options with the arguments the call gives laid over them.
model::Furniture overlaidOptions(const Args& args, model::Furniture options)
{
    // Options the call leaves out keep the value passed in, so the result can be compared with the
    // old options to see whether anything changed.
    if (args.has("fronts")) options.fronts = args.getString("fronts");
    if (args.has("handle")) options.handle = args.getString("handle");
    if (args.has("support")) options.support = args.getString("support");
    if (args.has("plinth")) options.plinth = args.getNumber("plinth");
    if (args.has("top")) options.top = args.getBool("top");
    if (args.has("shelves")) options.shelves = args.getInt("shelves");
    return options;
}

/// Moves the module's bottom for its new support while its top stays at the same height.
void keepTopOnNewSupport(model::Object& object, const model::Asset& asset, model::Furniture& options)
{
    // The current size must be read before the position and size are overwritten, as the top is
    // derived from both. A module 500 high at 300 has its top at 800; on a plinth it becomes 800
    // high at 0.
    const std::array<double, 3> size = model::objectSize(object, asset);
    const double top = size[2] + object.pos[2];
    const bool hung = options.support == "hang";
    // The default mounting height is lowered where it would leave too little body. With the top at
    // 800 the bottom may be at most 600, so a default of 250 gives a height of 550, while a
    // default of 700 is cut to 600 and gives 200.
    const double bottom =
        hung ? std::min(top - kLeastHungHeight, model::furnitureDefaultMountHeight(options.type)) : 0.0;
    // A module that used to hang may have no plinth height yet. A positive value, from the call or
    // from before, is kept.
    if (!hung && options.plinth <= 0.0) options.plinth = options.support == "legs" ? 120.0 : 100.0;
    object.pos[2] = bottom;
    // Width and depth are written back unchanged; the height is the distance from the new bottom
    // to the old top.
    object.size = {size[0], size[1], top - bottom};
}

bool furnitureSetHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                         Error& error)
{
    FurnitureTarget target;
    if (!resolveFurniture(args, project, context, target, error)) return false;
    // The comparison starts from the options in effect, taken from the object and its asset
    // together, and not from the object's own field alone.
    const model::Furniture old = model::effectiveFurniture(*target.object, *target.asset);
    model::Furniture options = overlaidOptions(args, old);
    // A call that changes nothing is refused, so no empty edit is produced. The test comes before
    // the support step, which may alter the plinth by itself.
    if (options == old) return fail(error, keyPath(args, "object"), tr("параметры модуля уже такие"));
    model::Object edited = *target.object;
    // Must precede the assignment of edited.furniture, because it may fill in the plinth height in
    // options. A new plinth height without a change of support leaves the module's position and
    // size as they are.
    if (options.support != old.support) keepTopOnNewSupport(edited, *target.asset, options);
    edited.furniture = options;
    return commit(*target.room, edited, tr("Модуль мебели"), context, built);
}

/// Sets the module over the named solid, or the nearest installation or box.
bool fitOverSolidMode(const Args& args, const FurnitureTarget& target, const model::Catalog& catalog,
                      model::Object& edited, Error& error)
{
    const model::Room& room = *target.room;
    const model::Solid* solid = nullptr;
    // A solid named by id is accepted whatever its kind, whereas the automatic choice is limited
    // to installations and boxes. An unknown id leaves the pointer null and meets the error below,
    // with no fallback to the nearest solid.
    if (args.has("solid")) {
        const std::string id = args.getString("solid");
        const auto found = std::find_if(room.solids.begin(), room.solids.end(),
                                        [&id](const model::Solid& s) { return s.id == id; });
        if (found != room.solids.end()) solid = &*found;
    } else {
        solid = nearestInstallation(room, *target.object, *target.asset);
    }
    if (!solid) return fail(error, keyPath(args, "solid"), trArgs("в «%1» нет инсталляции или короба", room.name));
    // The fit changes the working copy, so a refusal here costs nothing: the handler returns
    // before commit.
    if (model::fitOverSolid(edited, room, *solid, catalog, args.getNumber("gap"))) return true;
    return fail(error, keyPath(args, "solid"),
                trArgs("«%1» не прижат к стене — поставить шкаф над ним нельзя", solid->name));
}

bool furnitureFitHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                         Error& error)
{
    FurnitureTarget target;
    if (!resolveFurniture(args, project, context, target, error)) return false;
    // The built-in modules are found without a catalogue, so an empty one does for them.
    static const model::Catalog kNoCatalog;
    // Bound by reference, so no catalogue is copied; the static empty one lives long enough for
    // any use.
    const model::Catalog& catalog = context.catalog ? *context.catalog : kNoCatalog;
    model::Object edited = *target.object;
    const std::string mode = args.getString("mode");
    // Fitting to the ceiling does not read "gap"; the other two modes do.
    if (mode == "ceiling") {
        if (!model::fitToCeiling(edited, *target.room, catalog))
            return fail(error, keyPath(args, "object"), tr("до потолка меньше 100 мм — модуль не поместится"));
        return commit(*target.room, edited, tr("Модуль до потолка"), context, built);
    }
    if (mode == "solid") {
        if (!fitOverSolidMode(args, target, catalog, edited, error)) return false;
        return commit(*target.room, edited, tr("Шкаф над инсталляцией"), context, built);
    }
    // Reached for "width", which is also the default mode, so there is no separate test for its
    // name.
    if (!model::fitToWallGap(edited, *target.room, catalog, args.getNumber("gap")))
        return fail(error, keyPath(args, "object"), tr("у стены нет свободного места шире 100 мм"));
    return commit(*target.room, edited, tr("Ширина по месту"), context, built);
}

Param furnitureObjectParam()
{
    return Param("object", ParamType::String, tr("Модуль мебели: id изделия в помещении."), true);
}

void addFurnitureSet(Registry& registry)
{
    std::vector<Param> params{roomParam(), furnitureObjectParam()};
    // The options are optional and have no default, because a missing one means "keep what the
    // module has".
    params.push_back(enumParam(
        "fronts", {"door", "doors2", "drawer", "drawers2", "drawers3", "door_drawer", "flap", "mirror", "open"},
        tr("Фасады: дверь, две двери, ящик, 2 или 3 ящика, дверь и ящик, откидной, зеркальные, открытый."), false));
    params.push_back(enumParam("handle", {"push", "bar", "knob", "profile"},
                               tr("Ручки: push — без ручек (нажать), bar — скоба, knob — кнопка, profile — "
                                  "профиль-ручка."),
                               false));
    params.push_back(enumParam("support", {"hang", "plinth", "legs"}, tr("Опора: подвес на стену, цоколь или ножки."),
                               false));
    // Zero is a valid height here, but when the same call changes the support to plinth or legs it
    // is replaced by 100 or 120 mm.
    pushRanged(params, Param("plinth", ParamType::Length, tr("Высота цоколя или ножек."), false), 0, 300, false);
    params.emplace_back("top", ParamType::Bool, tr("Столешница поверх корпуса."), false);
    // Reports the present value of the option for the module the arguments name. While they do not
    // yet name a valid module the answer is nullopt, and the error is dropped because nothing has
    // been asked to change.
    params.back().state = [](const Args& args, const model::Project& project,
                             const Context& context) -> std::optional<bool> {
        FurnitureTarget target;
        Error ignored;
        if (!resolveFurniture(args, project, context, target, ignored)) return std::nullopt;
        return model::effectiveFurniture(*target.object, *target.asset).top;
    };
    pushRanged(params, Param("shelves", ParamType::Integer, tr("Полки внутри."), false), 0, 12, false);
    registry.add(Tool{"furniture.set",
                      tr("Параметры модуля мебели: фасады, ручки, опора (подвес, цоколь, ножки), высота цоколя, "
                         "столешница, полки. При смене опоры верх модуля остаётся на месте (тумба под раковиной не "
                         "уходит из-под неё)."),
                      std::move(params), furnitureSetHandler});
}

void addFurnitureFit(Registry& registry)
{
    std::vector<Param> params{roomParam(), furnitureObjectParam()};
    // A call without a mode widens the module, the case furnitureFitHandler treats as its last
    // branch.
    pushWithDefault(params, enumParam("mode", {"width", "ceiling", "solid"}, tr("Что подогнать."), false), "width");
    params.emplace_back("solid", ParamType::String,
                        tr("Инсталляция или короб (id); по умолчанию — ближайшая инсталляция."), false);
    // The limits are set before the parameter is moved into the list. The default of 12 mm means
    // the handler can read "gap" without asking whether it was given.
    Param gap("gap", ParamType::Length, tr("Отступ под плитку с клеем."), false);
    gap.minimum = 0;
    gap.maximum = 50;
    pushWithDefault(params, std::move(gap), 12);
    registry.add(Tool{"furniture.fit",
                      tr("Подогнать модуль мебели под помещение: width — ширина во всё свободное место у стены (до "
                         "угла, соседнего изделия, короба или двери); ceiling — высота до потолка; solid — шкаф на "
                         "верх инсталляции (короба) по её ширине и вровень с лицом."),
                      std::move(params), furnitureFitHandler});
}

}  // namespace

void registerFurnitureTools(Registry& registry)
{
    addFurnitureSet(registry);
    addFurnitureFit(registry);
}

}  // namespace qor::cmd::api::detail
