// "scene.setLighting": the project's scene lighting for the 3D view and the photos. Arguments not
// given keep their values; a lighting preset goes first and the other arguments refine it.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/translation.h"
#include "cmd/api/registry.h"
#include "cmd/api/tool_helpers.h"
#include "cmd/lighting_commands.h"
#include "cmd/tools/light_tools.h"
#include "model/catalog.h"
#include "model/project.h"
#include "room/lighting_scenes.h"
#include "room/sun.h"

namespace qor::cmd::api::detail {
namespace {

// A sun turned to hand-set from one standing this low (or below the horizon) starts here, degrees.
constexpr double kLowestSeededSun = 5.0;

/// The arguments that make the lighting hand-made; "landscape" and "preset" are not among them.
constexpr std::array<const char*, 16> kHandEdits{
    "sun", "hour", "day", "latitude", "north", "sunAzimuth", "sunElevation", "sky", "skyIntensity", "hdri",
    "hdriRotation", "hdriIntensity", "autoExposure", "ev", "exposureComp", "lamps"};

// The size is deduced, so the same check serves the long list above and the short arrays written
// inline in the handler.
template <std::size_t N>
bool givesAny(const Args& args, const std::array<const char*, N>& keys)
{
    return std::any_of(keys.begin(), keys.end(), [&args](const char* key) { return args.has(key); });
}

/// Sets the sun by hand. A sun that followed time and place is first seeded where it stands now, so a
/// call giving only the elevation keeps the compass direction.
void setManualSun(const Args& args, model::SceneLighting& lighting)
{
    // A sun already set by hand skips the seeding, so its other angle survives a call that gives
    // just one.
    if (!lighting.manualSun) {
        // Read before manualSun is switched on, while the lighting still describes a sun placed by
        // time and place.
        const model::SunPosition now = model::sunDirection(lighting);
        lighting.sunAzimuth = now.azimuth;
        // Only the seed is raised. If the sun stands at azimuth 200 and elevation -12, a call with
        // sunAzimuth 90 ends at 90 and 5, and a call with sunElevation 2 ends at 200 and 2.
        lighting.sunElevation = std::max(now.elevation, kLowestSeededSun);
    }
    lighting.manualSun = true;
    // The declared range is -360 to 360, so adding a full turn makes the value non-negative before
    // fmod brings it below 360: -90 becomes 270, and both 360 and -360 become 0.
    if (args.has("sunAzimuth")) lighting.sunAzimuth = std::fmod(args.getNumber("sunAzimuth") + 360.0, 360.0);
    if (args.has("sunElevation")) lighting.sunElevation = args.getNumber("sunElevation");
}

/// Sky, environment, landscape and exposure: copied as given.
void applyEnvironment(const Args& args, model::SceneLighting& lighting)
{
    if (args.has("sky")) lighting.sky = args.getBool("sky");
    if (args.has("skyIntensity")) lighting.skyIntensity = args.getNumber("skyIntensity");
    if (args.has("hdri")) lighting.hdri = args.getString("hdri");
    if (args.has("landscape")) lighting.landscape = args.getString("landscape");
    if (args.has("hdriRotation")) lighting.hdriRotation = args.getNumber("hdriRotation");
    if (args.has("hdriIntensity")) lighting.hdriIntensity = args.getNumber("hdriIntensity");
    if (args.has("autoExposure")) lighting.autoExposure = args.getBool("autoExposure");
    if (args.has("ev")) lighting.ev = args.getNumber("ev");
    // Limited here as well as by the declared range; the other numbers in this function are stored
    // as they come.
    if (args.has("exposureComp")) lighting.exposureComp = model::clampExposure(args.getNumber("exposureComp"));
}

bool setLightingHandler(const Args& args, const model::Project& project, const Context& context, Built& built,
                        Error& error)
{
    // Works on a copy of the project's lighting. Arguments that are absent therefore keep their
    // current values, and an early failure leaves the project as it was.
    model::SceneLighting lighting = project.lighting;
    // Needs a library to check against, so without a catalogue any id is accepted. An empty string
    // passes without a lookup, since it means no landscape.
    if (args.has("landscape") && context.catalog) {
        const std::string landscape = args.getString("landscape");
        if (!landscape.empty() && !model::findInById(context.catalog->landscapes, landscape))
            return fail(error, keyPath(args, "landscape"), trArgs("пейзажа «%1» нет в библиотеке", landscape));
    }
    if (args.has("preset")) {
        const std::string id = args.getString("preset");
        if (!model::findLightingScene(id))
            return fail(error, keyPath(args, "preset"),
                        trArgs("неизвестный пресет «%1»: day, evening или bathroom", id));
        // Has to run before the single arguments are read, or the preset would overwrite the
        // refinements given in the same call.
        lighting = model::applyLightingScene(lighting, id);
    } else if (givesAny(args, kHandEdits)) {
        // Reached only without a "preset" argument. A call with just `hour` clears the preset
        // name, because the lighting no longer matches it; a call with just `landscape` keeps the
        // name, and so does a preset refined by `hour` in one call.
        lighting.preset.clear();
    }
    if (args.has("lamps")) lighting.lampsOn = args.getBool("lamps");
    if (args.has("sun")) lighting.sun = args.getBool("sun");
    if (args.has("hour")) lighting.hour = args.getNumber("hour");
    if (args.has("day")) lighting.day = args.getInt("day");
    if (args.has("latitude")) lighting.latitude = args.getNumber("latitude");
    if (args.has("north")) lighting.north = args.getNumber("north");
    // Giving a time, a day or a latitude returns the sun to following them. `north` is not in this
    // list, so it leaves a hand-set sun in manual mode.
    if (givesAny(args, std::array{"hour", "day", "latitude"})) lighting.manualSun = false;
    // Must follow the line above and the assignments before it. When a call gives both hour 18 and
    // sunAzimuth 90, manual mode is first switched off and then on again, so the explicit azimuth
    // wins and the missing elevation is seeded from the sun's place at the new hour, even if the
    // sun was hand-set before.
    if (givesAny(args, std::array{"sunAzimuth", "sunElevation"})) setManualSun(args, lighting);
    applyEnvironment(args, lighting);
    // Checked once all arguments are in, so it judges the final state. It is only a warning: the
    // command is still built. With the sun or the sky switched off there is nothing to warn about,
    // and an elevation of exactly 0 does not count as below the horizon.
    if (lighting.sun && lighting.sky && model::sunDirection(lighting).elevation < 0.0)
        built.warnings.push_back(tr("солнце за горизонтом в это время — в кадре будут только светильники и сумерки"));
    // The command receives the complete lighting, not a list of changed fields.
    built.command = setLighting(std::move(lighting));
    return true;
}

std::vector<Param> sceneLightingParams()
{
    std::vector<Param> p;
    p.emplace_back("sun", ParamType::Bool, tr("Солнце."), false);
    pushRanged(p, Param("hour", ParamType::Number, tr("Местное солнечное время, ч (13.5 — 13:30)."), false), 0, 24,
               false);
    pushRanged(p, Param("day", ParamType::Integer, tr("День года 1…365 (172 — 21 июня)."), false), 1, 366, false);
    pushRanged(p, Param("latitude", ParamType::Angle, tr("Широта."), false), -90, 90, false);
    pushRanged(p,
               Param("north", ParamType::Angle, tr("Направление на север на плане (от оси X против часовой)."), false),
               -360, 360, false);
    // Negative azimuths are allowed here because setManualSun wraps them into one turn.
    pushRanged(p,
               Param("sunAzimuth", ParamType::Angle,
                     tr("Солнце вручную: азимут от севера по часовой (вместо времени и даты)."), false),
               -360, 360, false);
    pushRanged(p, Param("sunElevation", ParamType::Angle, tr("Солнце вручную: высота над горизонтом."), false), 0,
               90, false);
    p.emplace_back("sky", ParamType::Bool, tr("Небо (дневной свет); false — ночь."), false);
    pushRanged(p, Param("skyIntensity", ParamType::Number, tr("Множитель неба и солнца."), false), 0, 100, false);
    p.emplace_back("hdri", ParamType::String, tr("HDRI окружения (.hdr); пустая строка — небо по времени суток."),
                   false);
    p.emplace_back("landscape", ParamType::String,
                   tr("Пейзаж за окном: city, garden, sea, mountains; пустая строка — только небо."), false);
    pushRanged(p, Param("hdriRotation", ParamType::Angle, tr("Поворот HDRI."), false), -360, 360, false);
    pushRanged(p, Param("hdriIntensity", ParamType::Number, tr("Множитель HDRI."), false), 0, 1000, false);
    p.emplace_back("autoExposure", ParamType::Bool, tr("Экспозиция по кадру."), false);
    pushRanged(p, Param("ev", ParamType::Number, tr("EV100 при ручной экспозиции."), false), -6, 24, false);
    pushRanged(p, Param("exposureComp", ParamType::Number, tr("Поправка экспозиции, ступени EV (±3)."), false), -3,
               3, false);
    p.emplace_back("lamps", ParamType::Bool,
                   tr("Свет помещения: общий выключатель светильников (день/ночь от него не зависят)."), false);
    // A plain string, not a listed choice, so unknown ids are turned down in the handler.
    p.emplace_back("preset", ParamType::String,
                   tr("Пресет освещения: day — дневной (рассеянный свет, светильники выкл.), evening — вечерний, "
                      "bathroom — свет ванной. Применяется первым; остальные параметры уточняют его."),
                   false);
    return p;
}

/// The parameters, their flags showing the lighting as the call finds it, its preset laid over it.
std::vector<Param> lightingFormParams()
{
    std::vector<Param> params = sceneLightingParams();
    // Mirrors the handler's first step, so the flags shown are those the other arguments would
    // start from. With preset "evening" the form shows that preset's switches, not the project's
    // current ones; nothing is written to the project.
    const ThingBefore<model::SceneLighting> before = [](const Args& args, const model::Project& project,
                                                        const Context&) -> std::optional<model::SceneLighting> {
        if (!args.has("preset")) return project.lighting;
        const std::string id = args.getString("preset");
        // An unknown preset yields no state to show; the error itself is reported by
        // setLightingHandler.
        if (!model::findLightingScene(id)) return std::nullopt;
        return model::applyLightingScene(project.lighting, id);
    };
    showMember(params, "sun", before, &model::SceneLighting::sun);
    showMember(params, "sky", before, &model::SceneLighting::sky);
    showMember(params, "autoExposure", before, &model::SceneLighting::autoExposure);
    // The argument is called "lamps" while the member is lampsOn, so this pairing has to match the
    // assignment in the handler.
    showMember(params, "lamps", before, &model::SceneLighting::lampsOn);
    return params;
}

}  // namespace

void addSceneSetLighting(Registry& registry)
{
    registry.add(Tool{"scene.setLighting",
                      tr("Освещение сцены для 3D и «Фото»: солнце через окна (время суток, день года, широта, "
                         "направление на север на плане), небо, HDRI окружения, экспозиция (автомат или EV100). "
                         "Незаданные параметры не меняются."),
                      lightingFormParams(), setLightingHandler});
}

}  // namespace qor::cmd::api::detail
