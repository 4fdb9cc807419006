/*
 * Turns a full 3D scene into the flat arrays that the bounce bake traces. Lamps are matched to
 * room boxes first, since a scene without a lit room ends there with null; the opaque triangles
 * and the per-material tables follow. Triangles, normals and material numbers share one index, and
 * the material numbers stay those of the source scene. The hierarchy is not built here.
 */
#include "pathtrace/bake_scene.h"

#include "scene/build/colour.h"
#include "scene/build/scene.h"

namespace qor::pathtrace {
namespace {

V3 toV3(const scene::Float3& f) { return {f[0], f[1], f[2]}; }

bool strictlyInside(V3 p, const Box& box, float grow)
{
    for (int a = 0; a < 3; ++a)
        if (!(p[a] > box.lo[a] - grow && p[a] < box.hi[a] + grow)) return false;
    return true;
}

// A rectangle's intensity is multiplied by its area, 4 × half length × half width: intensity 100
// with halves 0.5 and 0.1 gives 20. The lamp colour enters as luminance alone, so any tint in the
// bake comes from the surfaces.
BounceLight bounceLight(const scene::Light& l, int room)
{
    BounceLight b;
    b.position = toV3(l.position);
    b.direction = safeNormalize(toV3(l.direction));
    const float P = l.kind == 2 ? l.intensity * 4.0F * l.halfLength * l.halfWidth : l.intensity;
    const float w = lum(toV3(l.color)) * P;
    b.power = {w, w, w};
    if (l.kind == 2) b.axis = safeNormalize(toV3(l.axis)) * l.halfLength;
    b.type = l.kind;
    b.profile = l.profile;
    b.room = room;
    return b;
}

// The number k is read before the box is kept and stays right because a box is pushed only when it
// held a lamp: after an unlit first box, the second becomes room 0. A lamp near a shared wall can
// lie in two grown boxes and is then added once for each.
void addBakeLights(const scene::Scene& scene, BakeScene& bake)
{
    for (const auto& [lo, hi] : scene.roomBoxes) {
        const Box box{toV3(lo), toV3(hi)};
        const int k = static_cast<int>(bake.roomBoxes.size());
        bool counted = false;
        for (const scene::Light& l : scene.lights) {
            if (!(l.flux > 0.0F) || !strictlyInside(toV3(l.position), box, 0.1F)) continue;
            bake.lights.push_back(bounceLight(l, k));
            counted = true;
        }
        if (counted) bake.roomBoxes.push_back(box);
    }
}

bool bakesMesh(const scene::Scene& scene, const scene::Mesh& mesh)
{
    if (mesh.material < 0 || static_cast<std::size_t>(mesh.material) >= scene.materials.size()) return false;
    const scene::Material& m = scene.materials[static_cast<std::size_t>(mesh.material)];
    return m.color[3] >= 0.99F && !(m.luminance > 0.0F) && mesh.indices.size() >= 3;
}

void addBakeTriangles(const scene::Scene& scene, BakeScene& bake)
{
    Box bounds;
    for (const scene::Mesh& mesh : scene.meshes) {
        if (!bakesMesh(scene, mesh)) continue;
        const std::size_t vertices = mesh.positions.size() / 3;
        auto vertex = [&](std::uint32_t i) { return V3{mesh.positions[3 * i], mesh.positions[3 * i + 1], mesh.positions[3 * i + 2]}; };
        for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            const std::uint32_t i0 = mesh.indices[k];
            const std::uint32_t i1 = mesh.indices[k + 1];
            const std::uint32_t i2 = mesh.indices[k + 2];
            if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
            const V3 p0 = vertex(i0);
            const V3 e1 = vertex(i1) - p0;
            const V3 e2 = vertex(i2) - p0;
            const V3 c = cross(e1, e2);
            // Drops slivers whose cross product is shorter than 1e-10, before it is divided by its
            // length.
            if (dot(c, c) < 1e-20F) continue;
            bake.triangles.push_back({p0, e1, e2});
            bake.triNormals.push_back(c / length(c));
            bake.triMaterials.push_back(mesh.material);
            // All three vertices, so that the longest ray spans the whole scene.
            bounds.grow(p0);
            bounds.grow(p0 + e1);
            bounds.grow(p0 + e2);
        }
    }
    if (!bake.triangles.empty()) bake.maxDistance = length(bounds.hi - bounds.lo) + 0.5F;
}

}  // namespace

std::unique_ptr<BakeScene> buildTraceScene(const scene::Scene& scene, const std::vector<float>& albedo)
{
    auto bake = std::make_unique<BakeScene>();
    addBakeLights(scene, *bake);
    if (bake->roomBoxes.empty()) return nullptr;
    addBakeTriangles(scene, *bake);
    // Each material gets an entry, even if no kept mesh uses it, because triMaterials holds scene
    // indices. Seven albedo floats serve materials 0 and 1; material 2 would need nine and falls
    // back to its own colour.
    for (std::size_t i = 0; i < scene.materials.size(); ++i) {
        const scene::Material& m = scene.materials[i];
        bake->doubleSided.push_back(m.doubleSided ? 1 : 0);
        if (albedo.size() >= 3 * (i + 1))
            bake->materialAlbedo.push_back({albedo[3 * i], albedo[3 * i + 1], albedo[3 * i + 2]});
        else
            bake->materialAlbedo.push_back({scene::srgbToLinear(m.color[0]), scene::srgbToLinear(m.color[1]),
                                           scene::srgbToLinear(m.color[2])});
    }
    return bake;
}

}  // namespace qor::pathtrace
