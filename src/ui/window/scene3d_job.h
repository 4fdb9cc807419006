#pragma once
// The input of one 3D scene build of the main window: copies of everything the builder reads, made
// on the GUI thread and never changed afterwards, so a worker thread may read it.

#include <memory>

#include "scene/build/scene_options.h"

namespace qor::model {
struct Catalog;
struct Project;
}  // namespace qor::model

namespace qor::desktop {
class Session;
}

namespace qor::scene {
struct Scene;
}

namespace qor::ui {

struct Scene3DJob {
    std::shared_ptr<const model::Project> project;  ///< the open project as it was when the job was made
    std::shared_ptr<const model::Catalog> catalog;  ///< the session's catalogue snapshot
    scene::SceneOptions options;
};

/// The job of the session's open project: content folders, ceilings, the tile joint depth 1.0 and
/// tilt 0.06, water from "view3d/water", the shared model cache and every room's shared surfaces.
std::shared_ptr<const Scene3DJob> makeScene3DInput(desktop::Session& session);
/// The scene of the job by the scene builder.
scene::Scene buildJobScene(const Scene3DJob& job);

}  // namespace qor::ui
