#pragma once
// The scene of a whole project or of one room: the order in which the builder, the lights and the
// finishing passes run, and the completion of the lighting environment.

#include <cstdint>

#include "scene/build/scene.h"
#include "scene/build/scene_options.h"

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::scene {

/// The scene of every room of the project laid at its origin, with walls, doors and windows,
/// lights and the lighting environment. Never fails: missing parts are left out.
Scene buildScene(const model::Project& project, const model::Catalog* catalog, const SceneOptions& options);
/// The scene of one room in its own plan coordinates, lit whatever the project's lamp switch, with
/// the default environment.
Scene buildRoomScene(const model::Room& room, const model::Catalog* catalog, const SceneOptions& options);

namespace detail {

/// The largest photometric file read; a larger one counts as unreadable.
inline constexpr std::uintmax_t kMaxContentFileBytes = 32u << 20;

/// How the lights of a build read files: the name itself, then under each content folder when the
/// name is a safe relative one; the first regular file found is the answer. Lamps lit.
LightContext lightContext(const SceneOptions& options);

}  // namespace detail

}  // namespace qor::scene
