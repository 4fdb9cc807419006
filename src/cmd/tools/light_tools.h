#pragma once
// The tools that place, change and remove the light fittings of a room ("light.add", "light.set",
// "light.remove") and the one that sets the project's scene lighting ("scene.setLighting").

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "light.add", "light.set", "light.remove" and "scene.setLighting", in this order.
void registerLightTools(Registry& registry);

/// Adds "scene.setLighting": sun, sky, environment, landscape, exposure and the lamps' switch.
void addSceneSetLighting(Registry& registry);

}  // namespace qor::cmd::api::detail
