// Doors and windows regenerated in place for new open angles: the openings are collected as the
// build collects them, keep the finish thicknesses the build recorded, and their geometry replaces
// that of the scene's door and window meshes, matched by the material's source key.
#include "model/project.h"
#include "scene/view/cutaway.h"
#include "scene/structure/openings.h"
#include "scene/build/room_origin.h"
#include "scene/build/scene_passes.h"

namespace qor::scene {
namespace {

using detail::OpeningInstance;

// Every door and window of the project, whatever the options build, not bound to rooms.
std::vector<OpeningInstance> collectOpenings(const model::Project& project, const SceneOptions& options)
{
    std::vector<OpeningInstance> instances;
    std::vector<const model::Room*> planRooms;
    const bool planWalls = !project.floorPlan.walls.empty();
    for (std::size_t i = 0; i < project.rooms.size(); ++i) {
        const model::Room& room = project.rooms[i];
        if (!planWalls || room.wallSources.empty())
            collectRoomOpenings(room, roomOrigin(project, i, options), instances);
        else
            planRooms.push_back(&room);
    }
    if (planWalls) collectPlanOpenings(project.floorPlan, planRooms, instances);
    return instances;
}

// The door and window meshes by source key; a later mesh of a key replaces an earlier one.
std::map<std::string, int> openingMeshes(const Scene& scene)
{
    std::map<std::string, int> meshes;
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        const int material = scene.meshes[i].material;
        if (material < 0 || static_cast<std::size_t>(material) >= scene.materials.size()) continue;
        const Material& m = scene.materials[static_cast<std::size_t>(material)];
        if (m.drawLast) meshes[m.sourceKey] = static_cast<int>(i);
    }
    return meshes;
}

}  // namespace

bool updateOpenings(Scene& scene, const model::Project& project, const std::map<std::string, double>& overrides,
                    const SceneOptions& options)
{
    std::vector<OpeningInstance> instances = collectOpenings(project, options);
    for (OpeningInstance& instance : instances) {
        const auto frame = scene.openingFrames.find(detail::openingKey(instance));
        if (frame == scene.openingFrames.end()) continue;
        instance.outline.roomFaceOffset = frame->second.first;
        instance.outline.farFaceOffset = frame->second.second;
    }
    detail::OpeningMeshes built;
    detail::buildOpeningMeshes(instances, &overrides, built);
    const std::map<std::string, int> meshes = openingMeshes(scene);
    for (const auto& [key, entry] : built.meshes)
        if (meshes.find(key) == meshes.end()) return false;

    // Refill the mapped meshes; one without generated geometry stays empty. Tangents stay as they are.
    for (const auto& [key, index] : meshes) {
        Mesh& mesh = scene.meshes[static_cast<std::size_t>(index)];
        mesh.positions.clear();
        mesh.normals.clear();
        mesh.uvs.clear();
        mesh.indices.clear();
        const auto generated = built.meshes.find(key);
        if (generated == built.meshes.end()) continue;
        const Mesh& from = generated->second.second;
        mesh.positions = from.positions;
        mesh.normals = from.normals;
        mesh.uvs = from.uvs;
        mesh.indices = from.indices;
    }
    scene.openingParts.clear();
    for (const detail::OpeningRange& range : built.parts) {
        const auto mesh = meshes.find(range.materialKey);
        scene.openingParts.push_back({range.roomId, range.openingId, range.planOpeningId,
                                      mesh == meshes.end() ? 0 : mesh->second, range.firstIndex, range.indexCount});
    }
    indexCutaways(scene, true);
    finalizeScene(scene);
    return true;
}

}  // namespace qor::scene
