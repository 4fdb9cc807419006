#pragma once
// The reference bathroom's scene as the 3D view is handed it, built once per call.

#include <memory>

#include "bath_scene.h"
#include "fixtures/reference_bathroom.h"
#include "model/project.h"
#include "scene/build/scene_entry.h"

/// The reference bathroom in a project of its own, built with the view's options, with or without
/// its ceilings.
inline std::shared_ptr<const qor::scene::Scene> bathViewScene(bool ceilings)
{
    const qor::model::Catalog catalog = fixtures::bathroom::bathCatalog();
    qor::model::Project project;
    project.rooms = {fixtures::bathroom::bathRoom(catalog)};
    qor::scene::SceneOptions options = bathSceneOptions(project.rooms[0], catalog);
    options.ceilings = ceilings;
    return std::make_shared<const qor::scene::Scene>(qor::scene::buildScene(project, &catalog, options));
}
