#pragma once
// The whole scene of one room standing on its own, as the scene entry builds it without lights: room
// faces, structural walls and slabs, doors and windows, then the finishing pass and the cutaway index.
// Shared by the cutaway and picking tests and the picking benchmark.

#include <vector>

#include "model/catalog.h"
#include "model/room.h"
#include "scene/build/builder.h"
#include "scene/view/cutaway.h"
#include "scene/structure/openings.h"
#include "scene/structure/shell.h"

namespace qor::scene::test {

/// Without `index` the scene keeps the ranges the builder left, for timing the index itself.
inline Scene builtRoomScene(const model::Room& room, const model::Catalog& catalog, const SceneOptions& options,
                            bool index = true)
{
    detail::Builder builder(&catalog, options);
    builder.room(room);
    detail::ShellMeshes shell;
    addRoomWalls(room, {}, options, shell);
    builder.shell(shell);
    std::vector<detail::OpeningInstance> openings;
    collectRoomOpenings(room, {}, openings);
    bindOpeningRooms(openings, {&room}, &catalog);
    builder.openings(openings, nullptr);
    if (index) indexCutaways(builder.scene, false);
    addMissingTangents(builder.scene);
    finalizeScene(builder.scene);
    return std::move(builder.scene);
}

}  // namespace qor::scene::test
