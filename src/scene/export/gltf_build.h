#pragma once
// The working state of one GLB export, shared by the writer's steps (pictures, materials, meshes,
// lights, camera) so that each step appends to the same arrays and buffer.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qor::scene {
struct Scene;
struct GltfCamera;
}  // namespace qor::scene

namespace qor::scene::detail {

/// The arrays of the document under construction and its one binary buffer.
struct GltfBuild {
    nlohmann::json images = nlohmann::json::array();
    nlohmann::json textures = nlohmann::json::array();
    nlohmann::json bufferViews = nlohmann::json::array();
    nlohmann::json accessors = nlohmann::json::array();
    nlohmann::json meshes = nlohmann::json::array();
    nlohmann::json nodes = nlohmann::json::array();
    nlohmann::json materials = nlohmann::json::array();
    nlohmann::json lights = nlohmann::json::array();
    nlohmann::json cameras = nlohmann::json::array();
    std::vector<std::uint8_t> bin;
    std::set<std::string> extensionsUsed;
    std::vector<int> metalRoughTexture;  ///< per scene texture: glTF texture of its metallic-roughness picture, −1 none
};

/// Appends a blob to the buffer, padded with zeros to a multiple of 4; returns its offset.
std::size_t appendBlob(GltfBuild& build, const void* data, std::size_t size);
/// Appends a blob and its buffer view (with a target when `target` is not 0); returns the view's index.
std::size_t addView(GltfBuild& build, const void* data, std::size_t size, int target);

/// Images, bufferViews and textures of the scene's pictures and of the metallic-roughness pictures.
void addPictures(GltfBuild& build, const Scene& scene);
/// One material per scene material.
void addMaterials(GltfBuild& build, const Scene& scene);
/// Buffer views, accessors, mesh and node of every scene mesh.
void addMeshes(GltfBuild& build, const Scene& scene);
/// The punctual lights and their nodes.
void addLights(GltfBuild& build, const Scene& scene);
/// The camera and its node, added last.
void addCamera(GltfBuild& build, const GltfCamera& camera);

}  // namespace qor::scene::detail
