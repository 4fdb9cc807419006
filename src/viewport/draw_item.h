#pragma once
// What the backend draws of a scene: one uploaded piece of geometry per distinct content, and one
// draw item per drawable mesh carrying its material already turned into shader inputs. The records
// and the rules that fill them need no GL context.

#include <array>
#include <cstdint>
#include <vector>

namespace qor::scene {
struct Mesh;
struct Scene;
}  // namespace qor::scene

namespace qor::viewport {

using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;

/// One uploaded piece of geometry: interleaved 48-byte vertices, 32-bit indices and, for meshes
/// the cutaway may hide, a buffer of cut records at attribute 4.
struct GpuMesh {
    std::uint32_t vao = 0;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    std::uint32_t cutBuffer = 0;
    int indexCount = 0;
    bool closed = false;  ///< the triangles wind with their normals, so back faces may be culled
    Float3 boundsMin{1e30F, 1e30F, 1e30F};
    Float3 boundsMax{-1e30F, -1e30F, -1e30F};
};

/// One record of the draw list.
struct DrawItem {
    int mesh = 0;
    std::uint32_t vao = 0;
    int indexCount = 0;
    Float3 baseColor{1.0F, 1.0F, 1.0F};  ///< linear
    float opacity = 1.0F;
    float roughness = 0.5F;
    float metallic = 0.0F;
    float anisotropy = 0.0F;
    float transmission = 0.0F;
    Float2 relief{0.0F, 500.0F};  ///< strength, grain frequency per metre
    Float4 sheen{0.0F, 0.0F, 0.0F, 0.5F};
    std::uint32_t colorTexture = 0;
    std::uint32_t normalTexture = 0;
    std::uint32_t roughnessTexture = 0;
    bool cullBackFaces = true;
    bool uvMeters = false;  ///< metric texture coordinates: the shader adds its procedural tone
    bool blended = false;
    bool shell = false;
    bool overhead = false;
    Float3 emissive{0.0F, 0.0F, 0.0F};
    int mirror = -1;
    Float3 boundsMin{1e30F, 1e30F, 1e30F};
    Float3 boundsMax{-1e30F, -1e30F, -1e30F};
};

/// The mesh has an index and a material that exists.
bool meshDrawable(const scene::Scene& scene, int mesh);
/// 1 for the parts of doors and windows, which are drawn after everything else; else 0.
std::uint8_t drawOrderClass(const scene::Scene& scene, int mesh);
/// The 64-bit key under which the mesh's geometry, with its cut ranges, is uploaded once.
std::uint64_t geometryKey(const scene::Scene& scene, int mesh);
/// The bounds of the mesh's positions into the GPU mesh.
void meshBounds(const scene::Mesh& mesh, GpuMesh& gpu);
/// Every member of a draw item but `mirror`, from the mesh, its material and the texture tables
/// (GL names by scene texture index, 0 = none).
void makeDrawItem(const scene::Scene& scene, int mesh, const GpuMesh& gpu,
                  const std::vector<std::uint32_t>& colorTextures, const std::vector<std::uint32_t>& dataTextures,
                  DrawItem& item);

}  // namespace qor::viewport
