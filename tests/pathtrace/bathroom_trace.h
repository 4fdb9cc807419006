#pragma once
// The reference bathroom as the tracer's tests and benchmarks see it: its room built as the 3D view
// builds it, with the default ceiling lamp and the room's box, and its triangles unsplit.

#include <vector>

#include "../../bench/bath_scene.h"
#include "fixtures/reference_bathroom.h"
#include "pathtrace/bvh.h"
#include "room/default_room_light.h"
#include "scene/build/builder.h"
#include "scene/build/scene_entry.h"
#include "scene/light/room_lights.h"

namespace qor::pathtrace::test {

/// The bathroom's faces and lamp, with one room box around all of it.
inline scene::Scene bathroomWithLamp()
{
    const model::Catalog catalog = fixtures::bathroom::bathCatalog();
    model::Room room = fixtures::bathroom::bathRoom(catalog);
    room.lights.push_back(model::defaultRoomLight(room));
    const scene::SceneOptions options = bathSceneOptions(room, catalog);
    scene::detail::Builder builder(&catalog, options);
    builder.room(room);
    scene::addRoomLights(room, {}, builder.scene, scene::detail::lightContext(options));
    scene::addMissingTangents(builder.scene);
    scene::finalizeScene(builder.scene);
    scene::Float3 lo{1e30F, 1e30F, 1e30F};
    scene::Float3 hi{-1e30F, -1e30F, -1e30F};
    for (const scene::Mesh& mesh : builder.scene.meshes)
        for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
            lo[i % 3] = std::min(lo[i % 3], mesh.positions[i]);
            hi[i % 3] = std::max(hi[i % 3], mesh.positions[i]);
        }
    builder.scene.roomBoxes.push_back({lo, hi});
    return builder.scene;
}

/// Every triangle of every mesh, in mesh order.
inline std::vector<TriGeo> sceneTriangles(const scene::Scene& scene)
{
    std::vector<TriGeo> tris;
    for (const scene::Mesh& mesh : scene.meshes) {
        auto at = [&](std::uint32_t i) { return V3{mesh.positions[3 * i], mesh.positions[3 * i + 1], mesh.positions[3 * i + 2]}; };
        for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            const V3 p0 = at(mesh.indices[k]);
            tris.push_back({p0, at(mesh.indices[k + 1]) - p0, at(mesh.indices[k + 2]) - p0});
        }
    }
    return tris;
}

}  // namespace qor::pathtrace::test
