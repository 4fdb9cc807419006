/*
 * Builds the per-vertex tangents that normal maps need from positions, normals and picture
 * coordinates. computeTangents sums the u and v directions of each usable triangle at its corners,
 * and storeTangent then makes each sum perpendicular to the normal. addMissingTangents runs this
 * over a scene's meshes whose material has a normal map, so their vertices and materials must be
 * in place by then.
 */
#include <cmath>

#include "geom/vec3.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace {

using geom::Vec3;

Vec3 at3(const std::vector<float>& list, std::size_t vertex)
{
    return {list[3 * vertex], list[3 * vertex + 1], list[3 * vertex + 2]};
}

// The tangent of one vertex from its accumulated u and v directions, with the sign of the bitangent.
void storeTangent(std::vector<float>& tangents, std::size_t v, Vec3 n, Vec3 s, Vec3 t)
{
    // Removes the part of s along the normal; this relies on n having unit length.
    Vec3 g = s - n * geom::dot(n, s);
    const double len = geom::length(g);
    if (len < 1e-12) {
        // No usable triangle: any direction across the normal will do.
        const Vec3 axis = std::abs(n.y) < 0.9 ? Vec3{0.0, 1.0, 0.0} : Vec3{1.0, 0.0, 0.0};
        g = geom::cross(axis, n);
        const double axisLen = geom::length(g);
        if (axisLen > 0.0) g = g * (1.0 / axisLen);
    } else {
        g = g * (1.0 / len);
    }
    // The bitangent follows decreasing v, as the normal maps expect.
    const float w = geom::dot(geom::cross(n, g), t) > 0.0 ? -1.0F : 1.0F;
    // With normal +z, tangent +x and t along +y, the cross product is +y and w becomes -1.
    float* out = tangents.data() + 4 * v;
    out[0] = static_cast<float>(g.x);
    out[1] = static_cast<float>(g.y);
    out[2] = static_cast<float>(g.z);
    out[3] = w;
}

}  // namespace

void Mesh::computeTangents(std::size_t firstVertex, std::size_t firstIndex)
{
    const std::size_t n = positions.size() / 3;
    // Incomplete normals or picture coordinates leave the mesh unchanged.
    if (normals.size() != 3 * n || uvs.size() != 2 * n) return;
    tangents.resize(4 * n, 0.0F);
    if (firstVertex >= n) return;
    std::vector<Vec3> sums(n - firstVertex);
    std::vector<Vec3> tsums(n - firstVertex);
    for (std::size_t k = firstIndex; k + 2 < indices.size(); k += 3) {
        const std::size_t i[3] = {indices[k], indices[k + 1], indices[k + 2]};
        // Triangles that reach a vertex before firstVertex are passed over, so tangents already
        // stored there stay as they are.
        if (i[0] < firstVertex || i[1] < firstVertex || i[2] < firstVertex || i[0] >= n || i[1] >= n || i[2] >= n)
            continue;
        const Vec3 e1 = at3(positions, i[1]) - at3(positions, i[0]);
        const Vec3 e2 = at3(positions, i[2]) - at3(positions, i[0]);
        const double du1 = uvs[2 * i[1]] - uvs[2 * i[0]];
        const double dv1 = uvs[2 * i[1] + 1] - uvs[2 * i[0] + 1];
        const double du2 = uvs[2 * i[2]] - uvs[2 * i[0]];
        const double dv2 = uvs[2 * i[2] + 1] - uvs[2 * i[0] + 1];
        const double det = du1 * dv2 - du2 * dv1;
        // A determinant near zero means the corners lie on one line or point in the picture, which
        // gives no direction. For uvs (0,0), (1,0), (0,1) it is 1, and s is e1 and t is e2.
        if (std::abs(det) < 1e-18) continue;
        const Vec3 s = (e1 * dv2 - e2 * dv1) * (1.0 / det);
        const Vec3 t = (e2 * du1 - e1 * du2) * (1.0 / det);
        for (std::size_t corner : i) {
            sums[corner - firstVertex] = sums[corner - firstVertex] + s;
            tsums[corner - firstVertex] = tsums[corner - firstVertex] + t;
        }
    }
    for (std::size_t v = firstVertex; v < n; ++v)
        storeTangent(tangents, v, at3(normals, v), sums[v - firstVertex], tsums[v - firstVertex]);
}

void addMissingTangents(Scene& scene)
{
    for (Mesh& mesh : scene.meshes) {
        if (mesh.material < 0 || static_cast<std::size_t>(mesh.material) >= scene.materials.size()) continue;
        if (scene.materials[static_cast<std::size_t>(mesh.material)].normalTex < 0) continue;
        const std::size_t vertices = mesh.positions.size() / 3;
        if (mesh.tangents.size() >= 4 * vertices) continue;
        // Continues after the last vertex that has a tangent; scanning the indices from 0 is
        // enough because computeTangents skips triangles of earlier vertices.
        mesh.computeTangents(mesh.tangents.size() / 4, 0);
    }
}

}  // namespace qor::scene
