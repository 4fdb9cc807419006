#include "room/lighting_scenes.h"

#include <array>

#include "base/translation.h"

namespace qor::model {
namespace {

// What tells one scene from another; every other field is the default lighting.
struct SceneRow {
    const char* id;
    const char* title;
    const char* description;
    bool sun;
    double hour;
    double skyIntensity;
    bool lampsOn;
};

constexpr std::array<SceneRow, 3> kScenes{{
    {"day", "Дневной", "Мягкий рассеянный свет неба и окружения, светильники выключены", true, 13, 1.0, false},
    {"evening", "Вечерний", "Светильники включены, тёплое окружение приглушено", false, 20.5, 0.35, true},
    {"bathroom", "Свет ванной", "Споты и подсветка, окружение слабое", false, 12, 0.12, true},
}};

LightingScene makeScene(const SceneRow& row)
{
    LightingScene scene;
    scene.id = row.id;
    scene.title = tr(row.title);
    scene.description = tr(row.description);
    SceneLighting& l = scene.lighting;
    l.sky = true;
    l.autoExposure = true;
    l.preset = row.id;
    l.sun = row.sun;
    l.hour = row.hour;
    l.skyIntensity = row.skyIntensity;
    l.lampsOn = row.lampsOn;
    return scene;
}

}  // namespace

const std::vector<LightingScene>& lightingScenes()
{
    static const std::vector<LightingScene> scenes = [] {
        std::vector<LightingScene> list;
        for (const SceneRow& row : kScenes) list.push_back(makeScene(row));
        return list;
    }();
    return scenes;
}

const LightingScene* findLightingScene(std::string_view id)
{
    for (const LightingScene& scene : lightingScenes())
        if (scene.id == id) return &scene;
    return nullptr;
}

SceneLighting applyLightingScene(const SceneLighting& current, std::string_view id)
{
    const LightingScene* scene = findLightingScene(id);
    if (!scene) return current;
    // The site, the environment image, the landscape and the manual exposure belong to the project,
    // not to the mood; everything else comes from the scene.
    SceneLighting result = scene->lighting;
    result.day = current.day;
    result.latitude = current.latitude;
    result.north = current.north;
    result.hdri = current.hdri;
    result.hdriRotation = current.hdriRotation;
    result.landscape = current.landscape;
    result.ev = current.ev;
    return result;
}

}  // namespace qor::model
