// The rules that turn a scene mesh and its material into a draw item, and the geometry key.
#include "viewport/draw_item.h"

#include <algorithm>

#include "scene/build/colour.h"
#include "scene/build/scene.h"

namespace qor::viewport {
namespace {

// Exactly four tangent floats for every three position floats.
bool hasTangents(const scene::Mesh& mesh) { return mesh.tangents.size() * 3 == mesh.positions.size() * 4; }

std::uint32_t textureName(const std::vector<std::uint32_t>& table, int index)
{
    // A negative index or one past the table gives 0, which means no texture, so materials may
    // refer to textures that have no entry.
    return index >= 0 && static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

bool meshDrawable(const scene::Scene& scene, int mesh)
{
    const scene::Mesh& m = scene.meshes[static_cast<std::size_t>(mesh)];
    // This must hold before drawOrderClass or makeDrawItem is called for the mesh, since both
    // index the materials without a check. The mesh index itself must already be in range.
    return !m.indices.empty() && m.material >= 0 && static_cast<std::size_t>(m.material) < scene.materials.size();
}

std::uint8_t drawOrderClass(const scene::Scene& scene, int mesh)
{
    const scene::Mesh& m = scene.meshes[static_cast<std::size_t>(mesh)];
    return scene.materials[static_cast<std::size_t>(m.material)].drawLast ? 1 : 0;
}

std::uint64_t geometryKey(const scene::Scene& scene, int mesh)
{
    // The content hash seeds a chain in which each cut range is hashed onto the key so far. Equal
    // meshes with different cuts therefore get different keys and are not uploaded as one.
    std::uint64_t key = scene.meshes[static_cast<std::size_t>(mesh)].contentHash();
    for (const scene::CutRange& range : scene.cutRanges) {
        if (range.mesh != mesh) continue;
        // Copying the fields into plain arrays hashes just these values, without padding or the
        // mesh number; the number would stop identical meshes from sharing a key.
        const std::int32_t span[2] = {range.firstIndex, range.indexCount};
        key = scene::hashBytes(span, sizeof span, key);
        const float cut[4] = {range.dirX, range.dirZ, range.offset, range.above};
        key = scene::hashBytes(cut, sizeof cut, key);
    }
    return key;
}

void meshBounds(const scene::Mesh& mesh, GpuMesh& gpu)
{
    // The box starts inverted so the first vertex sets both sides; a mesh without positions keeps
    // it inverted.
    gpu.boundsMin = {1e30F, 1e30F, 1e30F};
    gpu.boundsMax = {-1e30F, -1e30F, -1e30F};
    for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3)
        for (std::size_t a = 0; a < 3; ++a) {
            gpu.boundsMin[a] = std::min(gpu.boundsMin[a], mesh.positions[i + a]);
            gpu.boundsMax[a] = std::max(gpu.boundsMax[a], mesh.positions[i + a]);
        }
}

void makeDrawItem(const scene::Scene& scene, int mesh, const GpuMesh& gpu,
                  const std::vector<std::uint32_t>& colorTextures, const std::vector<std::uint32_t>& dataTextures,
                  DrawItem& item)
{
    const scene::Mesh& m = scene.meshes[static_cast<std::size_t>(mesh)];
    const scene::Material& mat = scene.materials[static_cast<std::size_t>(m.material)];
    // Anisotropy and the normal map both need a tangent for each vertex; without them both are
    // switched off.
    const bool tangents = hasTangents(m);
    item.mesh = mesh;
    item.vao = gpu.vao;
    item.indexCount = gpu.indexCount;
    // Colour is clamped before the sRGB conversion, while the fourth component is taken unchanged
    // as the opacity.
    for (std::size_t c = 0; c < 3; ++c) item.baseColor[c] = scene::srgbToLinear(std::clamp(mat.color[c], 0.0F, 1.0F));
    item.opacity = mat.color[3];
    item.roughness = mat.roughness;
    item.metallic = mat.metallic;
    item.anisotropy = tangents ? mat.aniso : 0.0F;
    item.transmission = mat.transmission;
    // The grain size becomes a frequency per metre: a scale of 2 gives 500. The lower bound of
    // 0.05 avoids a division by zero and caps the frequency at 20000.
    item.relief = {mat.relief, 1000.0F / std::max(mat.reliefScale, 0.05F)};
    item.sheen = {mat.sheen[0], mat.sheen[1], mat.sheen[2], mat.sheenRoughness};
    item.colorTexture = textureName(colorTextures, mat.tex);
    item.normalTexture = tangents ? textureName(dataTextures, mat.normalTex) : 0;
    // The roughness map is used only when the colour texture above resolved to a real name, so
    // that field has to be set first.
    item.roughnessTexture = item.colorTexture != 0 ? textureName(dataTextures, mat.roughTex) : 0;
    // Back faces may be dropped only if the geometry was marked closed; double-sided materials and
    // wall shells keep them regardless.
    item.cullBackFaces = !mat.doubleSided && gpu.closed && !mat.wallShell;
    item.uvMeters = item.colorTexture == 0 && mat.skuId.empty() && !mat.wallShell;
    // An opacity of 0.98 is blended and 0.995 is drawn as opaque, unless the transmission exceeds
    // 0.5.
    item.blended = item.opacity < 0.99F || item.transmission > 0.5F;
    item.shell = mat.wallShell;
    item.overhead = mat.overhead;
    for (std::size_t c = 0; c < 3; ++c) item.emissive[c] = mat.emission[c] * mat.luminance;
    // The bounds are copied from the GPU mesh, so meshBounds must have filled it beforehand, or
    // the item gets the inverted box.
    item.boundsMin = gpu.boundsMin;
    item.boundsMax = gpu.boundsMax;
}

}  // namespace qor::viewport
