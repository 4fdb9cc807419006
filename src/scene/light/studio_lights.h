#pragma once
// The studio lights: a scene that takes no daylight through windows (it has none, the sky is off, or
// a sky picture replaces the sky) is lit by a key light from high at the sun's side and a faint fill
// from the opposite low side, over an ambient light. The 3D view draws them; the photo of a cut-open
// room adds them so that it shows the room as the view does.

#include "scene/light/lighting_environment.h"

namespace qor::scene {

/// A light from infinitely far away.
struct DistantLight {
    Float3 direction{0.0F, 1.0F, 0.0F};  ///< unit, towards the light
    Float3 color{0.0F, 0.0F, 0.0F};      ///< irradiance at normal incidence, in the ambient's units
};

/// The key and fill lights of a scene without window daylight.
struct StudioLights {
    DistantLight key;
    DistantLight fill;
    float softness = 0.05F;  ///< a third of the tangent of the key's angular radius
};

/// The up-facing irradiance over π of the 3D view's ambient light at strength 1: the cosine-weighted
/// mean luminance of its bright room over the upper hemisphere.
inline constexpr float kAmbientUpRadiance = 2.2F;

/// Whether daylight comes in through the scene's windows; otherwise the studio lights light it.
bool windowDaylight(const Environment& environment, bool windows);
/// The strength of the ambient light under the studio lights.
float ambientStrength(const Daylight& daylight);
/// The key and fill lights of the environment with its daylight figures.
StudioLights studioLights(const Environment& environment, const Daylight& daylight);

}  // namespace qor::scene
