#pragma once
// The lighting block of a scene from the project's lighting: sun, sky, panorama and exposure, and
// the daylight figures (level, white balance, fill, exposure key) the 3D view derives from it.

#include "model/lighting.h"
#include "scene/build/scene.h"

namespace qor::scene {

/// Daylight figures of an environment.
struct Daylight {
    float level = 1.0F;                   ///< relative daylight level, ≥ 0
    Float3 balance{1.0F, 1.0F, 1.0F};     ///< white-balance ratios of the daylight against 6500 K
    float kelvin = 6500.0F;               ///< colour temperature of the daylight
    float fill = 1.0F;                    ///< strength of the sky fill light
    float backdrop = 1.0F;                ///< brightness of the sky backdrop, 0.1 … 1
    float exposureKey = 0.3F;             ///< key value of the automatic exposure, 0.11 … 0.21
    bool lampsOn = false;                 ///< the scene has lit lamps
};

/// Fills the sun, sky, panorama and exposure members of the environment from the lighting; the
/// landscape, closed-room and daylight members stay as they are.
void environmentFromLighting(const model::SceneLighting& lighting, Environment& environment);
/// environmentFromLighting into the scene's environment; run once the scene's geometry is built.
void applyLighting(const model::SceneLighting& lighting, Scene& scene);
/// The daylight figures of the environment, with or without lit lamps.
Daylight daylightParams(const Environment& environment, bool lampsOn);

}  // namespace qor::scene
