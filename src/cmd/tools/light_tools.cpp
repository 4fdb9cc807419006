#include "cmd/tools/light_tools.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ids.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/lighting_commands.h"
#include "cmd/tools/deal_tools.h"
#include "geom/polygon.h"
#include "model/project.h"
#include "room/light_fixtures.h"
#include "room/mount/placing.h"

namespace qor::cmd::api::detail {
namespace {

// A light this far from the contour still counts as in the room (a sconce on the wall's far side).
constexpr double kNearRoom = 300.0;

// The source text of the "room" parameter of the tools that name an existing light.
constexpr const char* kExistingRoomText = "Помещение: id или название.";

/// The kind names in kind order, the allowed values of "kind".
std::vector<std::string> lightKindNames()
{
    std::vector<std::string> names;
    for (int k = 0; k <= static_cast<int>(model::LightKind::Sconce); ++k)
        names.push_back(model::lightKindName(static_cast<model::LightKind>(k)));
    return names;
}

Param lightPresetParam()
{
    std::vector<std::string> ids;
    for (const model::LightPreset& preset : model::lightPresets()) ids.push_back(preset.id);
    return enumParam("preset", std::move(ids), tr("Готовый светильник (параметры можно переопределить)."), false);
}

/// The light's own parameters, shared by "light.add" and "light.set", all optional.
std::vector<Param> lightParams()
{
    std::vector<Param> params;
    params.push_back(enumParam("kind", lightKindNames(),
                               tr("Вид: spot — встраиваемый спот, surface — накладной, pendant — подвесной, strip — "
                                  "светодиодная лента, mirror — подсветка зеркала, sconce — бра."),
                               false));
    params.emplace_back("name", ParamType::String, tr("Название (по умолчанию — из пресета или вида)."), false);
    params.emplace_back("at", ParamType::Point, tr("Точка на плане помещения [x, y], мм (кроме ленты)."), false);
    Param path("path", ParamType::Polygon, tr("Лента: точки полилинии на плане помещения, мм."), false);
    path.minPoints = 2;
    params.push_back(std::move(path));
    params.emplace_back("closed", ParamType::Bool, tr("Лента: замкнутый контур."), false);
    params.emplace_back("profile", ParamType::Bool,
                        tr("Лента: в алюминиевом профиле (true) или тонкая без профиля (false)."), false);
    params.emplace_back("vertical", ParamType::Bool,
                        tr("Лента вертикально на стене: в точке at от высоты z над полом вверх на length, светит по "
                           "rotation."),
                        false);
    pushRanged(params, Param("length", ParamType::Length, tr("Длина вертикальной ленты, мм."), false), 10, 10000,
               false);
    pushRanged(params,
               Param("z", ParamType::Length,
                     tr("Высота: у потолочных — отступ вниз от потолка (подвес — длина подвеса), у настенных — от "
                        "пола."),
                     false),
               0, 10000, false);
    params.emplace_back("fromCeiling", ParamType::Bool, tr("z отсчитывается от потолка (true) или от пола (false)."),
                        false);
    pushRanged(params, Param("lumens", ParamType::Number, tr("Световой поток, лм (у ленты — лм на метр)."), false),
               1, 100000, false);
    pushRanged(params, Param("kelvin", ParamType::Number, tr("Цветовая температура, К."), false), 1000, 20000,
               false);
    pushRanged(params, Param("beam", ParamType::Angle, tr("Полный угол луча."), false), 1, 360, false);
    pushRanged(params,
               Param("tilt", ParamType::Angle, tr("Наклон луча от вертикали вниз (90 — горизонтально, 180 — вверх)."),
                     false),
               0, 180, false);
    pushRanged(params, Param("rotation", ParamType::Angle, tr("Азимут наклона и поворот корпуса на плане."), false),
               -360, 360, false);
    pushRanged(params,
               Param("size", ParamType::Length, tr("Диаметр излучателя/плафона; у подсветки зеркала — длина."), false),
               0, 3000, false);
    params.emplace_back("ies", ParamType::String, tr("IES-профиль (файл LM-63); пустая строка — убрать."), false);
    pushRanged(params, Param("dimmer", ParamType::Number, tr("Диммер 0…1."), false), 0, 1, false);
    params.emplace_back("on", ParamType::Bool, tr("Включён."), false);
    return params;
}

/// Copies every light argument the call gives into the light; absent ones leave it alone.
void applyLightArgs(const Args& args, model::Light& light)
{
    if (args.has("kind")) model::lightKindFromName(args.getString("kind"), light.kind);
    if (args.has("name")) light.name = args.getString("name");
    if (args.has("at")) {
        const geom::Vec2 at = args.getPoint("at");
        light.x = at.x;
        light.y = at.y;
    }
    if (args.has("path")) light.path = args.getPoints("path");
    if (args.has("closed")) light.closed = args.getBool("closed");
    if (args.has("profile")) light.profile = args.getBool("profile");
    if (args.has("vertical")) light.vertical = args.getBool("vertical");
    const std::array<std::pair<const char*, double model::Light::*>, 9> numbers{{
        {"length", &model::Light::length},
        {"z", &model::Light::z},
        {"lumens", &model::Light::lumens},
        {"kelvin", &model::Light::kelvin},
        {"beam", &model::Light::beam},
        {"tilt", &model::Light::tilt},
        {"rotation", &model::Light::rotation},
        {"size", &model::Light::size},
        {"dimmer", &model::Light::dimmer},
    }};
    for (const auto& [key, field] : numbers)
        if (args.has(key)) light.*field = args.getNumber(key);
    if (args.has("fromCeiling")) light.fromCeiling = args.getBool("fromCeiling");
    if (args.has("ies")) light.ies = args.getString("ies");
    if (args.has("on")) light.on = args.getBool("on");
}

/// The argument a message of the light check blames; "kind" for any message not in the table.
std::string lightCheckArg(const std::string& message)
{
    static const std::array<std::pair<const char*, const char*>, 9> table{{
        {"Световой поток должен быть больше нуля", "lumens"},
        {"Световой поток больше 100 000 лм — проверьте число", "lumens"},
        {"Цветовая температура — от 1000 до 20 000 К", "kelvin"},
        {"Угол луча — от 1 до 360°", "beam"},
        {"Размер светильника — от 0 до 3000 мм", "size"},
        {"У ленты должно быть хотя бы две точки", "path"},
        {"Лента короче 10 мм", "path"},
        {"Вертикальная лента длиннее 10 м — проверьте число", "length"},
        {"Диммер — от 0 до 1", "dimmer"},
    }};
    for (const auto& [text, arg] : table)
        if (tr(text) == message) return arg;
    return "kind";
}

/// False, with the check's message at the argument it blames, when the light's values are unusable.
bool checkLightValues(const Args& args, const model::Light& light, Error& error)
{
    const std::string message = model::checkLight(light);
    return message.empty() || fail(error, keyPath(args, lightCheckArg(message)), message);
}

/// The room's light whose id is the "light" argument, else the one light of that name.
const model::Light* findLight(const Args& args, const model::Room& room, Error& error)
{
    const std::string text = args.getString("light");
    const model::Light* byName = nullptr;
    int named = 0;
    for (const model::Light& light : room.lights) {
        if (light.id == text) return &light;
        if (light.name == text && named++ == 0) byName = &light;
    }
    if (named == 1) return byName;
    if (named == 0)
        fail(error, keyPath(args, "light"), trArgs("светильник «%1» не найден в помещении «%2»", text, room.name));
    else
        fail(error, keyPath(args, "light"), trArgs("светильников «%1» несколько — укажите id", text));
    return nullptr;
}

/// Whether the point lies inside the room's contour or within 300 mm of one of its walls.
bool nearRoom(const model::Room& room, geom::Vec2 point)
{
    const geom::Polygon& contour = room.contour;
    if (contour.empty()) return false;
    if (geom::contains(contour, point)) return true;
    for (std::size_t i = 0; i < contour.size(); ++i)
        if (geom::segmentDistance(point, contour[i], contour[(i + 1) % contour.size()]) <= kNearRoom) return true;
    return false;
}

/// Warns of a light outside the room and of one below the floor or above the ceiling.
void warnLightPlacement(const model::Room& room, const model::Light& light, Built& built)
{
    const bool alongPath = light.kind == model::LightKind::Strip && !light.vertical;
    const bool outside = alongPath ? std::any_of(light.path.begin(), light.path.end(),
                                                 [&room](geom::Vec2 p) { return !nearRoom(room, p); })
                                   : !nearRoom(room, {light.x, light.y});
    if (outside) built.warnings.push_back(trArgs("светильник «%1» вне контура помещения «%2»", light.name, room.name));
    const double h = light.height(room.height);
    if (h < 0.0 || h > room.height)
        built.warnings.push_back(trArgs("светильник «%1» ниже пола или выше потолка", light.name));
}

/// The object the call fits the light on, into `host`: "object" names it by id, or by the product
/// one object of the room shows; empty when the call names none ("" included). False, with the
/// error at "object", for an object the room lacks or a light that hangs on no wall.
bool lightHost(const Args& args, const model::Room& room, const model::Light& light, std::string& host,
               Error& error)
{
    host.clear();
    if (!args.has("object") || args.getString("object").empty()) return true;
    const model::Object* object = resolveObject(args, room, error);
    if (!object) return false;
    if (!model::fitsOnWall(light))
        return fail(error, keyPath(args, "object"),
                    tr("на изделие вешают только настенный светильник: бра, подсветку зеркала, вертикальную ленту"));
    host = object->id;
    return true;
}

/// Lays the preset the call names over the light: the preset brings the light itself, while where and
/// how the fitting is mounted stays. A strip takes only a strip's preset, and the other way round.
bool applyLightPreset(const Args& args, model::Light& light, Error& error)
{
    if (!args.has("preset")) return true;
    const model::Light& preset = model::findLightPreset(args.getString("preset"))->light;
    if ((preset.kind == model::LightKind::Strip) != (light.kind == model::LightKind::Strip))
        return fail(error, keyPath(args, "preset"), tr("ленту можно заменить только лентой (и наоборот)"));
    light.kind = preset.kind;
    light.name = preset.name;
    light.lumens = preset.lumens;
    light.kelvin = preset.kelvin;
    light.beam = preset.beam;
    light.size = preset.size;
    light.profile = preset.profile;
    return true;
}

/// The light a call of "light.add" makes before its own arguments apply: the preset's or the kind's.
model::Light newLight(const Args& args)
{
    return model::startingLight(args.has("preset") ? args.getString("preset") : std::string(),
                                args.has("kind") ? args.getString("kind") : std::string());
}

/// The light a call of "light.set" finds, its preset laid over it.
std::optional<model::Light> lightToSet(const Args& args, const model::Project& project)
{
    Error ignored;
    const model::Room* room = resolveRoom(args, project, ignored);
    const model::Light* found = room ? findLight(args, *room, ignored) : nullptr;
    if (!found) return std::nullopt;
    model::Light light = *found;
    if (!applyLightPreset(args, light, ignored)) return std::nullopt;
    return light;
}

/// The light's flags show the light the call works on.
void showLightFlags(std::vector<Param>& params, const ThingBefore<model::Light>& before)
{
    for (const auto& [name, member] : std::array<std::pair<const char*, bool model::Light::*>, 5>{{
             {"on", &model::Light::on},
             {"fromCeiling", &model::Light::fromCeiling},
             {"vertical", &model::Light::vertical},
             {"closed", &model::Light::closed},
             {"profile", &model::Light::profile},
         }})
        showMember(params, name, before, member);
}

bool lightAddHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    model::Light light = newLight(args);
    applyLightArgs(args, light);
    if (light.name.empty()) light.name = model::lightKindLabel(light.kind);
    const bool strip = light.kind == model::LightKind::Strip;
    if ((!strip || light.vertical) && !args.has("at"))
        return fail(error, keyPath(args, "at"), tr("укажите точку at [x, y] на плане помещения"));
    if (strip && !light.vertical && light.path.size() < 2)
        return fail(error, keyPath(args, "path"), tr("у ленты должно быть хотя бы две точки path"));
    if (!checkLightValues(args, light, error)) return false;
    // An empty id is no id: the result must name the id the light really gets.
    light.id = args.has("id") ? args.getString("id") : std::string();
    if (light.id.empty()) light.id = model::newId();
    for (const model::Light& other : room->lights)
        if (other.id == light.id) return fail(error, keyPath(args, "id"), trArgs("id «%1» уже занят", light.id));
    std::string host;
    if (!lightHost(args, *room, light, host, error)) return false;
    model::decideMount(*room, &light, {host});
    warnLightPlacement(*room, light, built);
    built.result["lightId"] = light.id;
    built.command = addLight(room->id, std::move(light));
    return true;
}

bool lightSetHandler(const Args& args, const model::Project& project, const Context&, Built& built, Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Light* found = findLight(args, *room, error);
    if (!found) return false;
    model::Light light = *found;
    if (!applyLightPreset(args, light, error)) return false;
    applyLightArgs(args, light);
    if (!checkLightValues(args, light, error)) return false;
    // The object the call names decides what the light is fitted on; without one it keeps its object,
    // and a light on none is fitted on the wall it is put against when it moves or starts hanging
    // on a wall.
    std::string host = light.hostObject;
    if (args.has("object") && !lightHost(args, *room, light, host, error)) return false;
    if (args.has("object") || args.has("at") || model::fitsOnWall(light) != model::fitsOnWall(*found))
        model::decideMount(*room, &light, {host});
    warnLightPlacement(*room, light, built);
    built.command = setLight(room->id, std::move(light));
    return true;
}

bool lightRemoveHandler(const Args& args, const model::Project& project, const Context&, Built& built,
                        Error& error)
{
    const model::Room* room = resolveRoom(args, project, error);
    if (!room) return false;
    const model::Light* light = findLight(args, *room, error);
    if (!light) return false;
    built.command = removeLight(room->id, light->id);
    return true;
}

Param lightRefParam()
{
    return Param("light", ParamType::String, tr("Светильник: id или название."), true);
}

void addLightAdd(Registry& registry)
{
    std::vector<Param> params{toolRoomParam(), lightPresetParam()};
    for (Param& param : lightParams()) params.push_back(std::move(param));
    params.emplace_back("id", ParamType::String, tr("Id нового светильника (по умолчанию создаётся)."), false);
    params.emplace_back("object", ParamType::String,
                        tr("Изделие, на котором висит светильник (подсветка зеркала — на своём зеркале): id или "
                           "артикул, если он в помещении один; едет вместе с ним. Без него — ни на каком."),
                        false);
    showLightFlags(params, [](const Args& args, const model::Project&, const Context&) -> std::optional<model::Light> {
        return newLight(args);
    });
    registry.add(Tool{"light.add",
                      tr("Поставить светильник в помещение: спот, накладной, подвес, бра, подсветку зеркала — в точку "
                         "at; светодиодную ленту — по полилинии path (вдоль ниши, под потолком, на полу) или "
                         "вертикально на стене (vertical, at, length). Свет — в люменах и кельвинах. Возвращает "
                         "lightId."),
                      std::move(params), lightAddHandler});
}

void addLightSet(Registry& registry)
{
    std::vector<Param> params{roomParam(kExistingRoomText), lightRefParam(), lightPresetParam()};
    for (Param& param : lightParams()) params.push_back(std::move(param));
    params.emplace_back("object", ParamType::String,
                        tr("Изделие, на котором висит светильник: id или артикул, если он в помещении один; пустая "
                           "строка — снять с изделия. Без него — как было."),
                        false);
    showLightFlags(params, [](const Args& args, const model::Project& project, const Context&) {
        return lightToSet(args, project);
    });
    registry.add(Tool{"light.set",
                      tr("Изменить светильник: положение, поток, температуру, угол, наклон, высоту, IES-профиль, "
                         "диммер. Незаданные параметры не меняются; preset — взять параметры света из пресета "
                         "(положение остаётся)."),
                      std::move(params), lightSetHandler});
}

void addLightRemove(Registry& registry)
{
    registry.add(Tool{"light.remove", tr("Удалить светильник."), {roomParam(kExistingRoomText), lightRefParam()},
                      lightRemoveHandler});
}

}  // namespace

void registerLightTools(Registry& registry)
{
    addLightAdd(registry);
    addLightSet(registry);
    addLightRemove(registry);
    addSceneSetLighting(registry);
}

}  // namespace qor::cmd::api::detail
