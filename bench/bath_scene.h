#pragma once
// The scene options of the reference bathroom as the 3D view builds it: tile thickness and bevel on,
// a model cache of its own and the room's surfaces resolved beforehand and passed in.

#include <memory>
#include <vector>

#include "model/catalog.h"
#include "model/room.h"
#include "scene/model/model_cache.h"
#include "scene/build/scene_options.h"
#include "surface/room_surfaces.h"

inline qor::scene::SceneOptions bathSceneOptions(const qor::model::Room& room, const qor::model::Catalog& catalog)
{
    qor::scene::SceneOptions options;
    options.thickFinishes = true;
    options.jointDepth = 1.0;
    options.modelCache = qor::scene::makeModelCache();
    options.surfaces[room.id] = std::make_shared<const std::vector<qor::model::ResolvedSurface>>(
        qor::model::resolvedSurfacesOf(room, catalog));
    return options;
}
