// Placing an imported model: orientation, plan millimetres, the anchor, preview triangles and the
// GLB of the product with one merged mesh per material.
#include <algorithm>
#include <memory>

#include "base/translation.h"
#include "scene/export/gltf_writer.h"
#include "scene/model/model_import.h"
#include "scene/build/scene.h"

namespace qor::scene {
namespace {

// The index counts vertices, not floats, and is not checked here: i must be below values.size() /
// 3.
geom::Vec3 vertex(const std::vector<float>& values, std::size_t i)
{
    return {values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
}

// The offset is already in plan millimetres, so it is added after turning and scaling.
// importedBounds passes a zero offset, because the real one is computed from its box.
geom::Vec3 planPoint(const ImportedMesh& mesh, std::size_t i, const ImportTransform& transform, geom::Vec3 offset)
{
    return toPlanMillimetres(orientImported(vertex(mesh.positions, i), transform), transform.scale) + offset;
}

// Also appends to scene.textures when the material carries a picture. With no materials in the
// model it returns a named default, so index 0 is valid even then.
Material importedMaterial(const ImportedModel& model, std::size_t i, Scene& scene)
{
    Material material;
    material.doubleSided = true;
    if (model.materials.empty()) {
        material.name = tr("Материал");
        return material;
    }
    const ImportedMaterial& source = model.materials[i];
    material.name = source.name.empty() ? trArgs("Материал %1", static_cast<int>(i + 1)) : source.name;
    material.color = source.color;
    material.roughness = source.roughness;
    material.metallic = source.metallic;
    if (!source.textureBytes.empty()) {
        Texture texture;
        texture.name = material.name;
        texture.mime = source.textureMime;
        texture.bytes = std::make_shared<const std::vector<std::uint8_t>>(source.textureBytes);
        // The index is taken before the push: with two textures already in the scene, the new one
        // becomes number 2.
        material.tex = static_cast<int>(scene.textures.size());
        scene.textures.push_back(std::move(texture));
    }
    return material;
}

// Appends to what the target already holds, so several source meshes of one material can share it.
void mergeMesh(Mesh& target, const ImportedMesh& source, const ImportTransform& transform, geom::Vec3 offset)
{
    const std::size_t n = source.positions.size() / 3;
    // Source indices count from zero within their own mesh. If the target already has 4 vertices,
    // source index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(target.positions.size() / 3);
    // Normals and texture coordinates are used only when there is one per vertex; otherwise each
    // vertex gets an upward normal or zero coordinates, keeping the target's arrays equally long.
    const bool normals = source.normals.size() == source.positions.size();
    const bool uvs = source.uvs.size() == 2 * n;
    for (std::size_t i = 0; i < n; ++i) {
        const geom::Vec3 p = planPoint(source, i, transform, offset);
        // Goes back from plan millimetres with z up to metres with y up: (1000, 2000, 500) becomes
        // (1, 0.5, -2).
        target.positions.insert(target.positions.end(), {static_cast<float>(p.x / 1000), static_cast<float>(p.z / 1000),
                                                         static_cast<float>(-p.y / 1000)});
        // A normal is a direction, so it is only turned, without scale or offset. The turned axes
        // are already those of the positions written above.
        const geom::Vec3 normal = normals ? orientImported(vertex(source.normals, i), transform) : geom::Vec3{0, 1, 0};
        target.normals.insert(target.normals.end(),
                              {static_cast<float>(normal.x), static_cast<float>(normal.y), static_cast<float>(normal.z)});
        target.uvs.insert(target.uvs.end(), {uvs ? source.uvs[i * 2] : 0.0F, uvs ? source.uvs[i * 2 + 1] : 0.0F});
    }
    for (const std::uint32_t index : source.indices) target.indices.push_back(base + index);
}

}  // namespace

// First brings a z-up model to y up, then turns it about the vertical axis by a half turn (1) or a
// quarter turn either way (2, 3). The order matters, as the turns assume y is up. All are pure
// rotations, so lengths and triangle winding survive.
geom::Vec3 orientImported(geom::Vec3 v, const ImportTransform& transform)
{
    if (transform.up == 1) v = {v.x, v.z, -v.y};
    switch (transform.front) {
    case 1: return {-v.x, v.y, -v.z};
    case 2: return {-v.z, v.y, v.x};
    case 3: return {v.z, v.y, -v.x};
    default: return v;
    }
}

// Swaps y up for z up and metres for millimetres: at scale 1, (1, 2, 3) becomes (1000, -3000,
// 2000). The minus sign keeps the model from being mirrored.
geom::Vec3 toPlanMillimetres(geom::Vec3 oriented, double scale)
{
    return {scale * oriented.x * 1000, -scale * oriented.z * 1000, scale * oriented.y * 1000};
}

// Counts every vertex, including those no triangle uses. Without vertices the box keeps its
// initial values.
ImportBox importedBounds(const ImportedModel& model, const ImportTransform& transform)
{
    ImportBox box;
    for (const ImportedMesh& mesh : model.meshes)
        for (std::size_t i = 0; i < mesh.positions.size() / 3; ++i) {
            const geom::Vec3 p = planPoint(mesh, i, transform, {});
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
    return box;
}

geom::Vec3 anchorOffset(const ImportBox& box, const ImportTransform& transform)
{
    // A box whose maximum lies below its minimum encloses nothing, so there is nothing to anchor.
    if (transform.anchor == 1 || box.max.x < box.min.x) return {};
    // Moves the middle of x, the largest y and the smallest z to zero: a box from (0, 0, 0) to
    // (400, 300, 900) gets the offset (-200, -300, 0).
    return {-(box.min.x + box.max.x) / 2, -box.max.y, -box.min.z};
}

std::vector<ImportedTriangle> importedTriangles(const ImportedModel& model, const ImportTransform& transform)
{
    const geom::Vec3 offset = anchorOffset(importedBounds(model, transform), transform);
    std::vector<ImportedTriangle> out;
    // One or two indices left over at the end of a mesh are ignored. Adding to k, rather than
    // subtracting from the size, keeps an empty list from wrapping around.
    for (const ImportedMesh& mesh : model.meshes)
        for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3)
            out.push_back({{planPoint(mesh, mesh.indices[k], transform, offset),
                            planPoint(mesh, mesh.indices[k + 1], transform, offset),
                            planPoint(mesh, mesh.indices[k + 2], transform, offset)},
                           mesh.material});
    return out;
}

std::vector<std::uint8_t> importToGltf(const ImportedModel& model, const ImportTransform& transform)
{
    Scene scene;
    const geom::Vec3 offset = anchorOffset(importedBounds(model, transform), transform);
    // At least one slot exists, so meshes of a model without materials have somewhere to go.
    const std::size_t n = std::max<std::size_t>(1, model.materials.size());
    for (std::size_t i = 0; i < n; ++i) {
        scene.materials.push_back(importedMaterial(model, i, scene));
        Mesh mesh;
        mesh.name = scene.materials.back().name;
        mesh.material = static_cast<int>(i);
        scene.meshes.push_back(std::move(mesh));
    }
    for (const ImportedMesh& mesh : model.meshes) {
        // A material number outside the list falls back to slot 0. Until the empty meshes are
        // erased, a mesh's position equals its material number.
        const bool valid = mesh.material >= 0 && static_cast<std::size_t>(mesh.material) < n;
        mergeMesh(scene.meshes[valid ? static_cast<std::size_t>(mesh.material) : 0], mesh, transform, offset);
    }
    // Must follow the merging, which finds meshes by position. The materials stay, so the numbers
    // in the remaining meshes still hold.
    std::erase_if(scene.meshes, [](const Mesh& mesh) { return mesh.indices.empty(); });
    return buildGltf(scene, tr("QORVANE 3D — импорт модели"), nullptr);
}

}  // namespace qor::scene
