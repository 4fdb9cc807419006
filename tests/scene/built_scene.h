#pragma once
// The whole scene of one room standing on its own, as the scene entry builds it without lights: room
// faces, structural walls and slabs, doors and windows, then the finishing pass and the cutaway index.
// Shared by the cutaway and picking tests and the picking benchmark.

#include <vector>

#include "model/catalog.h"
#include "model/room.h"
#include "scene/builder.h"
#include "scene/cutaway.h"
#include "scene/openings.h"
#include "scene/shell.h"

namespace qor::scene::test {

inline Scene builtRoomScene(const model::Room& room, const model::Catalog& catalog, const SceneOptions& options)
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
    indexCutaways(builder.scene, false);
    addMissingTangents(builder.scene);
    finalizeScene(builder.scene);
    return std::move(builder.scene);
}

}  // namespace qor::scene::test
