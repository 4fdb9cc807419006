#pragma once
// Passes over a built scene: dropping what the build left empty, tying windows to the rooms behind
// them, and regenerating the doors and windows in place while one animates.

#include <map>
#include <string>

#include "scene/build/scene.h"
#include "scene/build/scene_options.h"

namespace qor::model {
struct Project;
}

namespace qor::scene {

/// Drops meshes without indices and materials no kept mesh uses, renumbering every part list and
/// cut range; references to meshes that do not exist are dropped. Room boxes are not carried over.
void compactScene(Scene& scene);
/// Appends the box of every room with at least three contour points, and gives each window not yet
/// tied to a room the box of the first room its inside probe lies in.
void assignWindowRooms(const model::Project& project, const SceneOptions& options, Scene& scene);
/// Regenerates the door and window meshes with the open angles of the overrides (by opening key),
/// refreshing their parts, cut ranges, keys and hashes; false, with the scene unchanged, when its
/// opening meshes do not cover the generated parts (a full rebuild is needed then).
bool updateOpenings(Scene& scene, const model::Project& project, const std::map<std::string, double>& overrides,
                    const SceneOptions& options);

}  // namespace qor::scene
