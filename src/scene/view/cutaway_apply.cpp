// Applying the cutaway once, for one camera position: hidden triangles leave their meshes, either gone
// or kept in "@cut" meshes drawn with marked material copies.
#include <algorithm>
#include <cstdint>
#include <map>

#include "scene/view/cutaway.h"

namespace qor::scene {
namespace {

// Per triangle: 0 in no range, 1 in a range that stays, 2 in a range that hides.
using TriangleStates = std::vector<std::vector<std::uint8_t>>;

bool rangeHides(const CutRange& range, double x, double y, double z)
{
    return range.dirX * x + range.dirZ * z > range.offset || (range.above > 0.0F && y > range.above);
}

TriangleStates rangeStates(const Scene& scene, double x, double y, double z)
{
    TriangleStates states(scene.meshes.size());
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) states[m].assign(scene.meshes[m].indices.size() / 3, 0);
    for (const CutRange& range : scene.cutRanges) {
        if (range.mesh < 0 || static_cast<std::size_t>(range.mesh) >= scene.meshes.size()) continue;
        std::vector<std::uint8_t>& state = states[static_cast<std::size_t>(range.mesh)];
        const auto mark = static_cast<std::uint8_t>(rangeHides(range, x, y, z) ? 2 : 1);
        const std::int64_t first = std::max<std::int64_t>(0, range.firstIndex / 3);
        const std::int64_t end = std::min<std::int64_t>(
            static_cast<std::int64_t>(state.size()), (std::int64_t{range.firstIndex} + range.indexCount) / 3);
        for (std::int64_t t = first; t < end; ++t)
            state[static_cast<std::size_t>(t)] = std::max(state[static_cast<std::size_t>(t)], mark);
    }
    return states;
}

// Whether the triangle at index position `at` hides by its own geometry: a shell face whose outside
// looks at the camera, or an overhead face below it.
bool hidesItself(const Mesh& mesh, std::size_t at, bool shell, bool overhead, double x, double y, double z)
{
    const std::size_t first = mesh.indices[at];
    if (shell) {
        const double u = mesh.uvs[2 * first];
        const double v = mesh.uvs[2 * first + 1];
        if ((x - mesh.positions[3 * first]) * u + (z - mesh.positions[3 * first + 2]) * v > 0.0) return true;
    }
    if (!overhead) return false;
    float top = mesh.positions[3 * first + 1];
    for (std::size_t k = 1; k < 3; ++k) top = std::max(top, mesh.positions[3 * mesh.indices[at + k] + 1]);
    return y > top;
}

// Splits the mesh's triangles into kept and removed ones; the mesh keeps the former.
std::vector<std::uint32_t> splitMesh(const Scene& scene, Mesh& mesh, const std::vector<std::uint8_t>& state,
                                     double x, double y, double z)
{
    const Material* material = detail::materialOf(scene, mesh);
    const bool shell = material && material->wallShell && detail::hasShellUvs(mesh);
    const bool overhead = material && material->overhead;
    std::vector<std::uint32_t> kept;
    std::vector<std::uint32_t> removed;
    kept.reserve(mesh.indices.size());
    for (std::size_t t = 0; t < state.size(); ++t) {
        const std::size_t at = 3 * t;
        bool hidden = state[t] == 2;
        if (!hidden && (overhead || (shell && state[t] == 0)))
            hidden = hidesItself(mesh, at, shell && state[t] == 0, overhead, x, y, z);
        std::vector<std::uint32_t>& into = hidden ? removed : kept;
        into.insert(into.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(at),
                    mesh.indices.begin() + static_cast<std::ptrdiff_t>(at + 3));
    }
    if (!removed.empty()) {
        mesh.indices = std::move(kept);
        mesh.hash = 0;  // the cached content hash no longer describes the mesh
    }
    return removed;
}

}  // namespace

void applyCutaway(Scene& scene, double x, double y, double z, bool keepCut)
{
    const TriangleStates states = rangeStates(scene, x, y, z);
    std::vector<Mesh> cutMeshes;
    for (std::size_t m = 0; m < scene.meshes.size(); ++m) {
        Mesh& mesh = scene.meshes[m];
        std::vector<std::uint32_t> removed = splitMesh(scene, mesh, states[m], x, y, z);
        const Material* material = detail::materialOf(scene, mesh);
        // A lamp's glow that goes takes its light out of the camera's sight too; it still lights the room.
        if (!removed.empty() && material && material->light >= 0 &&
            static_cast<std::size_t>(material->light) < scene.lights.size())
            scene.lights[static_cast<std::size_t>(material->light)].cut = true;
        // The ceiling slab's cut part goes even when cut faces are kept: the rooms' own ceilings keep
        // their light in, and over the walls the slab would shade the wall tops the cut lays open.
        if (!keepCut || removed.empty() || !material || material->ceilingSlab) continue;
        Mesh& cut = cutMeshes.emplace_back(mesh);
        cut.indices = std::move(removed);
        cut.key += "@cut";
    }
    // One marked copy per material that lost faces, shared by all its "@cut" meshes.
    std::map<int, int> copies;
    for (Mesh& cut : cutMeshes) {
        auto [copy, made] = copies.try_emplace(cut.material, static_cast<int>(scene.materials.size()));
        if (made) {
            Material material = scene.materials[static_cast<std::size_t>(cut.material)];
            material.cut = true;
            scene.materials.push_back(std::move(material));
        }
        cut.material = copy->second;
        scene.meshes.push_back(std::move(cut));
    }
    scene.cutRanges.clear();
}

}  // namespace qor::scene
