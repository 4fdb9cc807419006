// The meshes of a GLB: vertex and index arrays copied into the buffer as they are stored, with
// their accessors, one primitive and one node per mesh.
#include <array>

#include "scene/export/gltf_build.h"
#include "scene/build/scene.h"

namespace qor::scene::detail {
namespace {

// Each scene mesh goes through addMesh, which appends its arrays to the shared buffer as views,
// describes them with accessors, and then pushes one node and one mesh. Views and accessors are
// referred to by their position at the time they were pushed, so the arrays in GltfBuild may only
// grow. Mesh and material numbers are the scene's own, which holds because addMeshes starts with
// no meshes and addMaterials emits one entry per scene material in order.
constexpr int arrayBuffer = 34962;
constexpr int elementArrayBuffer = 34963;
constexpr int floatType = 5126;

// Bounds of the positions in single precision; NaN never replaces a bound.
void bounds(const std::vector<float>& positions, std::size_t n, nlohmann::json& accessor)
{
    std::array<float, 3> low{1e30F, 1e30F, 1e30F};
    std::array<float, 3> high{-1e30F, -1e30F, -1e30F};
    for (std::size_t v = 0; v < n; ++v)
        for (std::size_t k = 0; k < 3; ++k) {
            const float x = positions[v * 3 + k];
            if (x < low[k]) low[k] = x;
            if (x > high[k]) high[k] = x;
        }
    accessor["min"] = low;
    accessor["max"] = high;
}

std::size_t addAccessor(GltfBuild& build, std::size_t view, int componentType, std::size_t count, const char* type)
{
    build.accessors.push_back({{"bufferView", view}, {"componentType", componentType}, {"count", count}, {"type", type}});
    return build.accessors.size() - 1;
}

template <typename T>
std::size_t addArray(GltfBuild& build, const std::vector<T>& values, int target)
{
    // The view's length is in bytes: three vertices give 9 floats, so 36 bytes.
    return addView(build, values.data(), values.size() * sizeof(T), target);
}

// The tangents with every w of exactly 0 (no handedness known) replaced by (1, 0, 0, 1).
std::vector<float> fixedTangents(const std::vector<float>& tangents)
{
    std::vector<float> out = tangents;
    // Stopping at i + 3 leaves an incomplete last group untouched.
    for (std::size_t i = 0; i + 3 < out.size(); i += 4)
        if (out[i + 3] == 0.0F) {
            out[i] = 1.0F;
            out[i + 1] = 0.0F;
            out[i + 2] = 0.0F;
            out[i + 3] = 1.0F;
        }
    return out;
}

void addMesh(GltfBuild& build, const Mesh& mesh, std::size_t index, std::size_t materialCount)
{
    const std::size_t n = mesh.positions.size() / 3;
    const std::size_t positions = addArray(build, mesh.positions, arrayBuffer);
    const std::size_t normals = addArray(build, mesh.normals, arrayBuffer);
    const std::size_t indices = addArray(build, mesh.indices, elementArrayBuffer);
    nlohmann::json attributes = {{"POSITION", addAccessor(build, positions, floatType, n, "VEC3")},
                                 {"NORMAL", addAccessor(build, normals, floatType, n, "VEC3")}};
    // glTF requires min and max on POSITION. The reference into accessors must not outlive this
    // call, since a later addAccessor may reallocate the array.
    bounds(mesh.positions, n, build.accessors[attributes["POSITION"].get<std::size_t>()]);
    const std::size_t indexAccessor = addAccessor(build, indices, 5125, mesh.indices.size(), "SCALAR");
    // Optional attributes are written only when their length matches the vertex count, as the
    // accessor claims n elements: 4 vertices need 8 UV floats and 16 tangent floats.
    if (mesh.uvs.size() == 2 * n)
        attributes["TEXCOORD_0"] = addAccessor(build, addArray(build, mesh.uvs, arrayBuffer), floatType, n, "VEC2");
    if (!mesh.tangents.empty() && mesh.tangents.size() == 4 * n)
        attributes["TANGENT"] =
            addAccessor(build, addArray(build, fixedTangents(mesh.tangents), arrayBuffer), floatType, n, "VEC4");
    nlohmann::json primitive = {{"attributes", std::move(attributes)}, {"indices", indexAccessor}};
    // An index outside the material list is left out, so the primitive falls back to glTF's
    // default material.
    if (mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < materialCount)
        primitive["material"] = mesh.material;
    build.nodes.push_back({{"mesh", index}, {"name", mesh.name}});
    build.meshes.push_back({{"name", mesh.name}, {"primitives", nlohmann::json::array({std::move(primitive)})}});
}

}  // namespace

void addMeshes(GltfBuild& build, const Scene& scene)
{
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) addMesh(build, scene.meshes[i], i, scene.materials.size());
}

}  // namespace qor::scene::detail
