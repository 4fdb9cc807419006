// The material list of a product's model: the model found under the content folders, the area of
// its triangles per material, and one entry per material sorted by that share.
#include "scene/model/material_list.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/content_files.h"
#include "model/asset.h"
#include "scene/build/colour.h"
#include "scene/model/loaded_model.h"
#include "scene/model/model_cache.h"
#include "scene/model/model_materials.h"

namespace qor::scene {
namespace {

using detail::GltfMaterial;
using detail::LoadedModel;
using detail::ModelPrimitive;

// Half the length of the cross product of two edges, in mm². `at` is the first of three
// consecutive positions in the index list, and the caller keeps `at + 2` inside it. Edges of 1000
// mm along x and 500 mm along y give 0.5 · 500000 = 250000.
double triangleArea(const ModelPrimitive& primitive, std::size_t at)
{
    const auto& a = primitive.vertices[primitive.indices[at]].position;
    const auto& b = primitive.vertices[primitive.indices[at + 1]].position;
    const auto& c = primitive.vertices[primitive.indices[at + 2]].position;
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return 0.5 * std::sqrt(std::pow(u[1] * v[2] - u[2] * v[1], 2) + std::pow(u[2] * v[0] - u[0] * v[2], 2) +
                           std::pow(u[0] * v[1] - u[1] * v[0], 2));
}

// Triangle area per material index of the model's primitives that name a material.
std::map<int, double> areasByMaterial(const LoadedModel& model)
{
    std::map<int, double> areas;
    for (const ModelPrimitive& primitive : model.primitives) {
        // Primitives without a material enter neither the entries nor the total, so the shares are
        // taken over the surface that names one.
        if (primitive.material < 0) continue;
        // The lookup creates the entry at zero, so a material whose triangles have no area is
        // still listed.
        double& area = areas[primitive.material];
        // An incomplete triple at the end is left out: seven indices give two triangles.
        for (std::size_t at = 0; at + 2 < primitive.indices.size(); at += 3) area += triangleArea(primitive, at);
    }
    return areas;
}

// A null `m` still gives an entry: nameless, opaque white, with the default factors of
// ModelMaterial.
ModelMaterial listEntry(const GltfMaterial* m, int index, bool srgb, bool describesLight)
{
    ModelMaterial entry;
    entry.index = index;
    std::array<float, 4> color{1.0F, 1.0F, 1.0F, 1.0F};
    if (m) {
        entry.name = m->name;
        if (m->hasPbr) {
            color = m->baseColor;
            entry.metallic = m->metallic;
            entry.roughness = m->roughness;
            entry.textured = m->baseColorTexture >= 0;
        }
        // Without PBR data the alpha is still 1 here, so only the blend mode or the transmission
        // can mark the material.
        entry.transparent = color[3] < 0.99F || m->alphaMode == "BLEND" || (m->hasTransmission && m->transmission > 0.5F);
        entry.glows = describesLight && m->emissive[0] + m->emissive[1] + m->emissive[2] > 0.0F;
    }
    entry.color = colorHex({color[0], color[1], color[2]}, srgb);
    return entry;
}

// Expects 0 to 255 and writes the high digit first: 200 becomes C8.
void appendHexByte(std::string& text, int value)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    text += kDigits[(value >> 4) & 15];
    text += kDigits[value & 15];
}

}  // namespace

std::shared_ptr<const LoadedModel> findAssetModel(const model::Asset& asset, const SceneOptions& options)
{
    const std::string& name = asset.model;
    // Two dots anywhere refuse the name, even inside a file name such as "a..b".
    if (name.empty() || (name.size() >= 2 && name.find("..") != std::string::npos)) return nullptr;
    // Absolute and otherwise unsafe names are refused, as the scene builder refuses them, so that the
    // list describes the model the 3D view shows and catalogue data cannot point at any file.
    if (!isSafeRelativePath(name)) return nullptr;
    std::filesystem::path path;
    if (!findContentFile(options.contentFolders, name, path)) return nullptr;
    // With a cache the parsed model is shared between calls; without one each call reads and
    // parses the file again.
    if (options.modelCache) return options.modelCache->model(path);
    ByteList bytes;
    std::string error;
    if (!readAssetBytes(utf8Text(path), bytes, error)) return nullptr;
    return detail::loadModel(std::move(bytes));
}

std::vector<ModelMaterial> modelMaterialList(const model::Asset& asset, const SceneOptions& options)
{
    const std::shared_ptr<const LoadedModel> model = findAssetModel(asset, options);
    if (!model || !model->data) return {};
    const detail::GltfDocument& document = *model->data;
    const bool srgb = detail::gltfFactorsAreSrgb(&document);
    const std::map<int, double> areas = areasByMaterial(*model);
    double total = 0.0;
    for (const auto& [index, area] : areas) total += area;
    std::vector<ModelMaterial> list;
    for (const auto& [index, area] : areas) {
        // An index past the document's materials gets the entry for null. The cast is sound
        // because negative indices were skipped while summing.
        const bool known = static_cast<std::size_t>(index) < document.materials.size();
        ModelMaterial entry = listEntry(known ? &document.materials[static_cast<std::size_t>(index)] : nullptr, index,
                                        srgb, asset.light.has_value());
        // Areas of 300 and 100 give 0.75 and 0.25; a total of zero leaves each share at 0 instead
        // of dividing by it.
        entry.share = total > 0.0 ? area / total : 0.0;
        list.push_back(std::move(entry));
    }
    // The map yields ascending indices and the sort is stable, so materials with equal shares stay
    // in index order.
    std::stable_sort(list.begin(), list.end(), [](const ModelMaterial& a, const ModelMaterial& b) { return a.share > b.share; });
    return list;
}

std::string colorHex(const std::array<float, 3>& rgb, bool isSrgb)
{
    std::string text = "#";
    for (const float channel : rgb) {
        const float encoded = isSrgb ? channel : linearToSrgb(channel);
        // Clamping first keeps the value within two hex digits; an encoded 0.5 gives 127.5,
        // rounded to 128, written 80.
        appendHexByte(text, static_cast<int>(std::lround(std::clamp(encoded, 0.0F, 1.0F) * 255.0F)));
    }
    return text;
}

}  // namespace qor::scene
