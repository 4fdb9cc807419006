/*
 * Builds the two commands that write and delete a room's shower zones. Each handler resolves the
 * room, checks the call against the const project and leaves its outcome in `built`, so the
 * project itself is not changed while handling. The set handler has readShowerZoneArgs merge the
 * arguments into a zone, tries that zone on a copy of the room to find new problems, then hands
 * the same zone to the command. Parameter names declared here are looked up by the same strings in
 * the reader, so both sides have to be renamed together.
 */
#include "cmd/tools/shower_tools.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/messages.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/lighting_commands.h"
#include "cmd/tools/shower_zone_args.h"
#include "cmd/tools/tool_detail.h"
#include "estimate/material_library.h"
#include "model/catalog.h"
#include "model/project.h"
#include "surface/shower_geometry.h"

namespace qor::cmd::api::detail::builtin_tools {
namespace {

/// Puts the zone in place of every zone with its id, or appends it when none has that id.
void putZone(model::Room& room, const model::ShowerZone& zone)
{
    bool replaced = false;
    for (model::ShowerZone& existing : room.showerZones) {
        // The loop goes on after a match: with ids A, B, A a zone A overwrites the first and third
        // entries and the order of the list stays.
        if (existing.id != zone.id) continue;
        existing = zone;
        replaced = true;
    }
    if (!replaced) room.showerZones.push_back(zone);
}

/// Warns of each shower problem of `after` that `before` does not have, texts counted as a multiset.
void warnNewShowerProblems(const model::Room& before, const model::Room& after, Built& built)
{
    // The old problems serve as a tally: each new one strikes out a single equal text, so old {x}
    // against new {x, x, y} warns of x and y. What the room already suffered from is not reported
    // again.
    std::vector<std::string> old = model::checkShowerZones(before);
    for (std::string& problem : model::checkShowerZones(after)) {
        const auto match = std::find(old.begin(), old.end(), problem);
        if (match != old.end())
            old.erase(match);
        else
            built.warnings.push_back(std::move(problem));
    }
}

/// A drain material must be in the catalogue's material library, when there is one to look in.
bool checkDrainMaterial(const Args& args, const Context& context, Error& error)
{
    if (!args.has("drainMaterial") || !context.catalog || context.catalog->materials.empty()) return true;
    const std::string id = args.getString("drainMaterial");
    // An empty id needs no lookup: the parameter's description gives it the meaning of stainless
    // steel.
    if (id.empty() || model::findMaterial(*context.catalog, id)) return true;
    return fail(error, keyPath(args, "drainMaterial"), trArgs("материала «%1» нет в библиотеке", id));
}

bool setZoneHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                    Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    model::ShowerZone zone;
    // Both checks come before the first write to `built`, so a refused call leaves no warnings or
    // result behind.
    if (!readShowerZoneArgs(args, *room, zone, error) || !checkDrainMaterial(args, context, error)) return false;
    // The parameter is declared for 0.5 to 5 %, wider than the norm: 2.5 gets a warning, exactly 1
    // or 2 does not. The finished zone is tested, so editing another field also warns when the
    // stored slope is outside the norm.
    if (zone.slopePct < 1.0 || zone.slopePct > 2.0)
        built.warnings.push_back(trArgs("уклон %1 % вне нормы 1–2 %", formatNumber(zone.slopePct)));
    // Captures the zone by value, so the step does not depend on this function's local variable.
    // Repeating it on the same room is harmless, as putZone overwrites by id instead of appending
    // a second copy.
    auto place = [zone](model::Room& target) { putZone(target, zone); };
    // The zone is tried on a copy, which leaves *room as the "before" side of the comparison.
    model::Room preview = *room;
    place(preview);
    warnNewShowerProblems(*room, preview, built);
    // For a new zone this is the id the reader has just generated, and the caller needs it to
    // address the zone in later calls.
    built.result["zoneId"] = zone.id;
    built.command = setShowerZone(room->id, zone);
    refineTypeInCommand(preview, context, built, place);
    return true;
}

bool removeZoneHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                       Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const std::string ref = args.getString("zone");
    const auto& zones = room->showerZones;
    // Takes the first match in list order, so when two zones share a name the id is the way to
    // pick one of them.
    const auto found = std::find_if(zones.begin(), zones.end(), [&ref](const model::ShowerZone& zone) {
        return zone.id == ref || zone.name == ref;
    });
    if (found == zones.end())
        return fail(error, keyPath(args, "zone"), trArgs("душевая зона «%1» не найдена в «%2»", ref, room->name));
    // Passes on the id that was found, since the caller's text may have been a name.
    built.command = removeShowerZone(room->id, found->id);
    return true;
}

// Makes an optional parameter: the final false is the required flag, which "shower.removeZone"
// sets to true for its zone. The description is translated here, so callers pass the plain text,
// unlike the enumParam calls below.
Param param(const char* name, ParamType type, const char* description)
{
    return Param(name, type, tr(description), false);
}

/// The shape, scheme and drain point parameters of "shower.setZone".
void pushShapeParams(std::vector<Param>& params)
{
    params.push_back(roomParam());
    params.push_back(param("zone", ParamType::String, "Существующая зона: id или название; не задано — новая зона."));
    params.push_back(param("name", ParamType::String, "Название зоны."));
    // Optional in the declaration because an edit may leave the outline alone; readTarget demands
    // it when no zone is named.
    Param polygon = param("polygon", ParamType::Polygon, "Контур зоны на полу помещения (обязателен для новой зоны).");
    polygon.minPoints = 3;
    params.push_back(std::move(polygon));
    // Either size may come alone, as the reader takes the other from the outline's bounding box:
    // width 1000 on a 900 by 1200 zone asks for 1000 by 1200.
    pushRanged(params, param("width", ParamType::Length, "Ширина зоны (по рамке контура); сторона у стены остаётся."),
               300.0, 5000.0, true);
    pushRanged(params, param("depth", ParamType::Length, "Глубина зоны (по рамке контура); сторона у стены остаётся."),
               300.0, 5000.0, true);
    params.push_back(enumParam(
        "scheme", {"envelope", "wall", "corner", "linearEnvelope", "twoSlope", "oneSlope"},
        tr("Схема уклона — трап ставится по ней: envelope — конверт, wall — трап у стены (три ската), corner — в "
           "углу (два ската), linearEnvelope — конверт под линейный трап, twoSlope — линейный посередине, "
           "oneSlope — линейный у стены."),
        false));
    // readDrain treats "linear" as linear and every other text as point, so a further kind added
    // here needs its own branch there.
    params.push_back(enumParam("drainKind", {"point", "linear"},
                               tr("Трап: point — точечный (уклон конвертом), linear — линейный."), false));
    // The default applies to a new zone without a scheme and is the middle of the bounding box: an
    // outline spanning 0 to 900 and 0 to 1200 gives (450, 600).
    params.push_back(param("drainAt", ParamType::Point, "Точечный трап: центр решётки; по умолчанию — центр зоны."));
    // A new linear drain without a scheme needs both ends, while an existing zone may have just
    // one of them moved.
    params.push_back(param("drainA", ParamType::Point, "Линейный трап: начало оси решётки."));
    params.push_back(param("drainB", ParamType::Point, "Линейный трап: конец оси решётки."));
}

/// The slope, level, curb and drain detail parameters of "shower.setZone".
void pushDetailParams(std::vector<Param>& params)
{
    // A given slope is stored as it is. Without one, limitZoneSlope runs when drain points are
    // given without a scheme, or when the envelope flag is given for a linear drain.
    pushRanged(params, param("slope", ParamType::Number, "Уклон к трапу, % (норма 1–2 %)."), 0.5, 5.0, false);
    pushRanged(params, param("recess", ParamType::Length, "Заглубление краёв зоны ниже чистого пола."), 0.0, 200.0,
               false);
    // The reading order decides conflicts: podium 100 with recess 50 ends as podium 100 and recess
    // 0, but podium 100 with curbHeight 50 ends as curb 50 and podium 0, because the curb is read
    // last.
    pushRanged(params,
               param("podium", ParamType::Length,
                     "Подиум: края зоны выше чистого пола (приподнятый поддон, борта плиткой пола); заглубление при "
                     "этом снимается."),
               0.0, 400.0, false);
    pushRanged(params, param("curbHeight", ParamType::Length, "Высота бортика над полом (0 — без бортика)."), 0.0,
               300.0, false);
    pushRanged(params, param("curbWidth", ParamType::Length, "Ширина бортика."), 0.0, 300.0, true);
    params.push_back(param("curbTiled", ParamType::Bool, "Бортик облицован плиткой пола."));
    pushRanged(params, param("grateSize", ParamType::Length, "Точечный трап: сторона решётки."), 0.0, 500.0, true);
    pushRanged(params, param("grateWidth", ParamType::Length, "Линейный трап: ширина решётки."), 0.0, 300.0, true);
    params.push_back(param("drainAsset", ParamType::String, "Трап из каталога (Asset.id) — строка сметы."));
    // The reader applies this flag only when the drain is linear by then; for a point drain it is
    // passed over.
    params.push_back(param("envelope", ParamType::Bool,
                           "Линейный трап: скаты со всех сторон («конверт») там, где трап стоит; false — один-два "
                           "ската по оси."));
    params.push_back(enumParam("drainCover", {"grate", "solid", "tile"},
                               tr("Крышка трапа: grate — решётка, solid — сплошная металлическая, tile — под плитку "
                                  "(кусок плитки зоны в металлической рамке)."),
                               false));
    params.push_back(param("drainMaterial", ParamType::String,
                           "Металл крышки или рамки (id материала библиотеки: metal_chrome, pvd_graphite…); пусто — "
                           "нерж. сталь."));
    pushRanged(params,
               param("drainSide", ParamType::Integer,
                     "Линейный трап вдоль стороны зоны (номер с нуля по обходу против часовой): у ванны, у порога, у "
                     "стены."),
               0.0, 64.0, false);
}

}  // namespace

namespace {

/// The zone as a call leaves it without its flags: the named zone with the other arguments over it, or
/// the new one as the call makes it; none when the call would not go through.
std::optional<model::ShowerZone> zoneWithoutFlags(const Args& args, const model::Project& project)
{
    Error ignored;
    const model::Room* room = resolveRoom(args, project, ignored);
    if (!room) return std::nullopt;
    // Works on a copy, so the erasing does not reach the caller's arguments. With both flags gone
    // the reader keeps what the zone and the other arguments give, instead of echoing the values
    // passed in.
    nlohmann::json plain = *args.params;
    plain.erase("curbTiled");
    plain.erase("envelope");
    model::ShowerZone zone;
    if (!readShowerZoneArgs(Args{&plain, args.where}, *room, zone, ignored)) return std::nullopt;
    return zone;
}

/// The zone's flags show the zone the call works on.
void showZoneFlags(std::vector<Param>& params)
{
    for (Param& param : params) {
        if (param.name == "curbTiled")
            param.state = [](const Args& args, const model::Project& project, const Context&) -> std::optional<bool> {
                const std::optional<model::ShowerZone> zone = zoneWithoutFlags(args, project);
                // The explicit optional is needed, since a bool and nullopt have no common type
                // for the conditional.
                return zone ? std::optional<bool>(zone->curb.tiled) : std::nullopt;
            };
        if (param.name == "envelope")
            param.state = [](const Args& args, const model::Project& project, const Context&) -> std::optional<bool> {
                const std::optional<model::ShowerZone> zone = zoneWithoutFlags(args, project);
                return zone ? std::optional<bool>(zone->drain.envelope) : std::nullopt;
            };
    }
}

}  // namespace

void addShowerSetZone(Registry& registry)
{
    std::vector<Param> params;
    pushShapeParams(params);
    pushDetailParams(params);
    // Finds its parameters by name in the filled list, so it has to follow both push calls and
    // precede the move into the tool.
    showZoneFlags(params);
    registry.add(Tool{"shower.setZone",
                      tr("Добавить или изменить душевую зону «в уровень пола»: контур, трап (точечный или "
                         "линейный), уклон, заглубление, бортик. Существующая зона (по id или названию) меняется "
                         "только в заданных полях. Возвращает zoneId."),
                      std::move(params), setZoneHandler});
}

void addShowerRemoveZone(Registry& registry)
{
    registry.add(Tool{"shower.removeZone", tr("Удалить душевую зону."),
                      {roomParam(), Param("zone", ParamType::String, tr("Зона: id или название."), true)},
                      removeZoneHandler});
}

void registerShowerTools(Registry& registry)
{
    addShowerSetZone(registry);
    addShowerRemoveZone(registry);
}

}  // namespace qor::cmd::api::detail::builtin_tools
