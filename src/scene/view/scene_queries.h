#pragma once
// Read-only services over a built scene that the 3D view needs many times per second: triangle
// counts, the packing of a mesh into the interleaved vertex records the renderer uploads, and the
// per-vertex cutaway attribute.

#include <cstdint>
#include <vector>

#include "scene/build/scene.h"

namespace qor::scene {

/// Floats of one packed vertex: position, normal, texture coordinates, tangent.
inline constexpr std::size_t kPackedVertexFloats = 12;

/// The number of whole triangles of all meshes.
std::uint64_t triangleCount(const Scene& scene);

/// Packs the mesh into 48-byte vertex records (missing or mis-sized normals, uvs and tangents give
/// defaults) and 32-bit indices; an index list of 0, 1, …, V − 1 has its identical vertices merged.
/// With an extra list of four floats per vertex and an output for it, each vertex also gets its
/// 16-byte extra record, which takes part in the merge. Indices past the last vertex are dropped.
void packMeshVertices(const Mesh& mesh, std::vector<float>& vertices, std::vector<std::uint32_t>& indices,
                      const std::vector<float>* extra = nullptr, std::vector<float>* packedExtra = nullptr);

/// The cut attribute (dirX, dirZ, offset, above) of every vertex of the mesh; empty when no cut range
/// names the mesh. Later ranges overwrite earlier ones.
std::vector<float> cutAttributes(const Scene& scene, int mesh);

}  // namespace qor::scene
