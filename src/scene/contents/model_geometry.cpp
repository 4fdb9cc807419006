// A placed catalogue object drawn from its loaded model: every primitive fitted into the asset's
// frame, placed by the object and appended to the mesh of the material chosen for it.
#include <algorithm>
#include <cmath>

#include "model/asset.h"
#include "model/object.h"
#include "scene/build/builder.h"
#include "scene/model/loaded_model.h"
#include "scene/model/model_materials.h"

namespace qor::scene::detail {
namespace {

using Vec = std::array<double, 3>;

// Scales before it offsets, so the offset is in the asset's units, not the model's.
Vec fitted(const ModelFit& fit, const Vec& p)
{
    return {fit.scale[0] * p[0] + fit.offset[0], fit.scale[1] * p[1] + fit.offset[1],
            fit.scale[2] * p[2] + fit.offset[2]};
}

Vec vertexAt(const Mesh& mesh, std::uint32_t i)
{
    return {mesh.positions[3 * i], mesh.positions[3 * i + 1], mesh.positions[3 * i + 2]};
}

// Appends the triangles of p (corners reversed for a mirrored object) after the mesh's vertex base.
int appendTriangles(Mesh& mesh, const ModelPrimitive& p, std::uint32_t base, bool mirrored)
{
    // Whole triangles only: 8 indices give 2 triangles and the last two indices are ignored.
    const std::size_t triangles = p.indices.size() / 3;
    const std::size_t at = mesh.indices.size();
    mesh.indices.resize(at + 3 * triangles);
    // Taken after the resize, which may move the storage.
    std::uint32_t* out = mesh.indices.data() + at;
    const std::uint32_t* in = p.indices.data();
    // Mirroring flips x and with it the winding, so corners 0, 1, 2 are written as 2, 1, 0 to keep
    // the front side outward.
    const std::size_t a = mirrored ? 2 : 0, c = 2 - a;
    for (std::size_t k = 0; k < triangles; ++k, in += 3, out += 3)
        out[0] = base + in[a], out[1] = base + in[1], out[2] = base + in[c];
    return static_cast<int>(triangles);
}

// Room for the primitive's vertices and indices; growing at least twofold, so that many small
// primitives into one mesh still copy each value a bounded number of times.
template <typename T>
void reserveMore(std::vector<T>& list, std::size_t more)
{
    const std::size_t needed = list.size() + more;
    // With 900 values, a capacity of 1000 and 150 more to come, 1050 are needed and 2000 are
    // reserved.
    if (needed > list.capacity()) list.reserve(std::max(needed, 2 * list.capacity()));
}

void reserveVertices(Mesh& mesh, const ModelPrimitive& p, bool tangents)
{
    const std::size_t n = p.vertices.size();
    reserveMore(mesh.positions, 3 * n);
    reserveMore(mesh.normals, 3 * n);
    reserveMore(mesh.uvs, 2 * n);
    // Matches addModelVertices, which writes tangents only for an anisotropic material.
    if (tangents) reserveMore(mesh.tangents, 4 * n);
    // Leaves out the indices of an incomplete last triangle, as appendTriangles does.
    reserveMore(mesh.indices, p.indices.size() - p.indices.size() % 3);
}

}  // namespace

// Mirror glass drawn flat: its own three vertices per triangle with the triangle's normal.
int addMirrorPart(Builder& builder, Mesh& mesh, const model::Object& object, const model::Asset& asset,
                  const ModelFit& fit, const ModelPrimitive& p)
{
    int triangles = 0;
    for (std::size_t k = 0; 3 * k + 2 < p.indices.size(); ++k, ++triangles) {
        Vec q[3];
        for (std::size_t j = 0; j < 3; ++j) q[j] = fitted(fit, p.vertices[p.indices[3 * k + j]].position);
        const Vec a{q[1][0] - q[0][0], q[1][1] - q[0][1], q[1][2] - q[0][2]};
        const Vec b{q[2][0] - q[0][0], q[2][1] - q[0][1], q[2][2] - q[0][2]};
        // The normal is the cross product of two edges in the asset's frame, before mirroring;
        // addObjectVertex mirrors and turns it together with the corners. Corners (0,0,0),
        // (1,0,0), (0,1,0) give (0,0,1).
        Vec n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A triangle without area keeps a zero normal instead of dividing by zero.
        if (len > 0.0) n = {n[0] / len, n[1] / len, n[2] / len};
        // Read before the three corners are added, so it is the index of the first of them.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
        for (std::size_t j = 0; j < 3; ++j) builder.addObjectVertex(mesh, object, asset, q[j], n, 0.0F, 0.0F);
        for (std::uint32_t j = 0; j < 3; ++j) mesh.indices.push_back(base + (object.mirrored ? 2 - j : j));
    }
    return triangles;
}

// Sums the triangles from index position first to the end of the mesh. The positions are already
// placed in metres, so the result is in square metres at the object's real size.
double trianglesArea(const Mesh& mesh, std::size_t first)
{
    double sum = 0.0;
    for (std::size_t k = first; k + 2 < mesh.indices.size(); k += 3) {
        const Vec a = vertexAt(mesh, mesh.indices[k]);
        const Vec b = vertexAt(mesh, mesh.indices[k + 1]);
        const Vec c = vertexAt(mesh, mesh.indices[k + 2]);
        const Vec u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Vec v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        // Half the length of the edges' cross product: perpendicular edges of 2 and 3 give 3.
        sum += 0.5 * std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]);
    }
    return sum;
}

// Returns false when no triangle was appended. model.data must be set, as it is dereferenced at
// once.
bool Builder::addModel(const model::Object& object, const model::Asset& asset, const LoadedModel& model)
{
    const GltfDocument& document = *model.data;
    const PartMaterial partMaterial(*this, document, asset, object);
    const ModelFit fit = modelFit(model.bounds, asset);
    // Computed once for the object, so the turn's sine and cosine are not worked out again for
    // each primitive.
    const ObjectFrame frame = objectFrame(object, asset);
    int triangles = 0;
    for (const ModelPrimitive& p : model.primitives) {
        const GltfMaterial* m = p.material >= 0 ? &document.materials[static_cast<std::size_t>(p.material)] : nullptr;
        const int id = surfaced(partMaterial(m));
        // One index serves both the mesh and its material. The reference is taken only after the
        // material is chosen, because choosing one can add to the scene's lists.
        Mesh& mesh = scene.meshes[static_cast<std::size_t>(id)];
        // Flat normals per triangle replace the model's own here, so smoothed normals cannot bend
        // the reflection. Such a part skips the glow area below.
        if (asset.kind == "mirror" && !partMaterial.summary.hasChrome && materialClass(m) == MaterialClass::Glass) {
            triangles += addMirrorPart(*this, mesh, object, asset, fit, p);
            continue;
        }
        // Both positions must be read before anything is appended: base shifts the primitive's own
        // indices, and first marks where its triangles begin.
        const auto base = static_cast<std::uint32_t>(mesh.positions.size() / 3);
        const std::size_t first = mesh.indices.size();
        reserveVertices(mesh, p, scene.materials[static_cast<std::size_t>(id)].aniso > 0.0F);
        addModelVertices(mesh, object, frame, fit, p.vertices);
        if (p.indices.size() >= 3) triangles += appendTriangles(mesh, p, base, object.mirrored);
        Material& material = scene.materials[static_cast<std::size_t>(id)];
        // Several primitives can share a glowing material, so each adds only the area of its own
        // triangles.
        if (!material.glowOwner.empty()) material.glowArea += static_cast<float>(trianglesArea(mesh, first));
    }
    return triangles > 0;
}

}  // namespace qor::scene::detail
