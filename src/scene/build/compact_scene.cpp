// Compaction of a built scene: meshes without triangles go, materials follow their first use by a
// kept mesh, and every list that points at meshes is renumbered.
#include <utility>

#include "scene/build/scene_passes.h"

namespace qor::scene {
namespace {

// Copies the entries whose mesh survives, with the mesh's new index.
template <typename Entry>
std::vector<Entry> renumbered(const std::vector<Entry>& entries, const std::vector<int>& newMesh)
{
    std::vector<Entry> out;
    out.reserve(entries.size());
    for (const Entry& entry : entries) {
        if (entry.mesh < 0 || static_cast<std::size_t>(entry.mesh) >= newMesh.size()) continue;
        const int mesh = newMesh[static_cast<std::size_t>(entry.mesh)];
        if (mesh < 0) continue;
        out.push_back(entry);
        out.back().mesh = mesh;
    }
    return out;
}

}  // namespace

void compactScene(Scene& scene)
{
    Scene result;
    result.textures = std::move(scene.textures);
    result.lights = std::move(scene.lights);
    result.environment = scene.environment;
    result.portals = scene.portals;
    result.doorways = scene.doorways;
    result.openingFrames = scene.openingFrames;

    // Kept meshes in order; each material is copied when a kept mesh first uses it.
    std::vector<int> newMesh(scene.meshes.size(), -1);
    std::map<int, int> newMaterial;
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        Mesh& mesh = scene.meshes[i];
        if (mesh.indices.empty()) continue;
        newMesh[i] = static_cast<int>(result.meshes.size());
        const bool known = mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < scene.materials.size();
        if (known) {
            const auto [at, added] = newMaterial.try_emplace(mesh.material, static_cast<int>(result.materials.size()));
            if (added) result.materials.push_back(scene.materials[static_cast<std::size_t>(mesh.material)]);
            mesh.material = at->second;
        } else {
            mesh.material = -1;
        }
        result.meshes.push_back(std::move(mesh));
    }

    result.openingParts = renumbered(scene.openingParts, newMesh);
    result.hostParts = renumbered(scene.hostParts, newMesh);
    result.objectParts = renumbered(scene.objectParts, newMesh);
    result.lightParts = renumbered(scene.lightParts, newMesh);
    result.faceParts = renumbered(scene.faceParts, newMesh);
    result.cutRanges = renumbered(scene.cutRanges, newMesh);
    scene = std::move(result);
}

}  // namespace qor::scene
