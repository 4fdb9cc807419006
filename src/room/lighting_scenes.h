#pragma once
// The built-in lighting scenes (day, evening, bathroom light) and how a scene is applied over the
// project's current lighting.

#include <string>
#include <string_view>
#include <vector>

#include "model/lighting.h"

namespace qor::model {

/// One built-in lighting scene.
struct LightingScene {
    std::string id;           ///< stable id, stored in the lighting's `preset`
    std::string title;        ///< translated display title
    std::string description;  ///< translated one-line description
    SceneLighting lighting;   ///< the scene's settings
};

/// The built-in scenes in display order, built and translated on first use.
const std::vector<LightingScene>& lightingScenes();
/// The scene whose id equals the text exactly, or null.
const LightingScene* findLightingScene(std::string_view id);
/// The scene's lighting keeping the site, the environment image, the landscape and the manual
/// exposure of the current one; a copy of the current lighting for an unknown id.
SceneLighting applyLightingScene(const SceneLighting& current, std::string_view id);

}  // namespace qor::model
