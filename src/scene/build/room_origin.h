#pragma once
// Where each room of a project lies in the scene: its plan offset, so that rooms drawn around their
// own origins are laid side by side instead of on top of each other.

#include "geom/geometry.h"
#include "scene/build/scene_options.h"

namespace qor::model {
struct Project;
}

namespace qor::scene {

/// The offset (mm) added to the plan coordinates of room `index`: (0, 0) when the project has plan
/// walls or its rooms stand apart, else the rooms follow each other along +x with the options' gap,
/// each box starting at y = 0. An index past the last room gives (0, 0).
geom::Vec2 roomOrigin(const model::Project& project, std::size_t index, const SceneOptions& options);

}  // namespace qor::scene
