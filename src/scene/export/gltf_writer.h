#pragma once
// The binary glTF 2.0 (GLB) writer: a finished scene with its meshes, PBR materials, embedded
// pictures, lights and an optional camera as one file held in memory.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qor::scene {

struct Scene;

/// The one perspective camera of an exported file (scene metres, y up).
struct GltfCamera {
    std::array<double, 3> eye{0.0, 0.0, 0.0};
    std::array<double, 3> target{0.0, 0.0, -1.0};
    double fovY = 50.0;    ///< vertical field of view, degrees
    double aspect = 1.5;   ///< width / height of the picture
};

/// The complete GLB of a scene; `generator` goes into the asset record, a null camera writes none.
std::vector<std::uint8_t> buildGltf(const Scene& scene, const std::string& generator, const GltfCamera* camera);

/// The GLB container of a JSON text (padded here with blanks) and a binary buffer (a multiple of 4).
std::vector<std::uint8_t> packGlb(const std::string& json, const std::vector<std::uint8_t>& bin);

}  // namespace qor::scene
