// The glTF materials of a scene: linear base colour factors, texture references that are in range,
// and the anisotropy, sheen and emissive-strength extensions where a material uses them.
#include <algorithm>

#include "scene/build/colour.h"
#include "scene/export/gltf_build.h"
#include "scene/build/scene.h"

namespace qor::scene::detail {
namespace {

bool inRange(int index, const Scene& scene) { return index >= 0 && static_cast<std::size_t>(index) < scene.textures.size(); }

// A texture that is a real picture, not a map the viewport derives.
bool plainTexture(int index, const Scene& scene)
{
    return inRange(index, scene) && scene.textures[static_cast<std::size_t>(index)].derived == 0;
}

nlohmann::json pbr(const GltfBuild& build, const Material& material, const Scene& scene)
{
    const auto& c = material.color;
    nlohmann::json out = {{"baseColorFactor", {srgbToLinear(c[0]), srgbToLinear(c[1]), srgbToLinear(c[2]), c[3]}},
                          {"metallicFactor", material.metallic},
                          {"roughnessFactor", material.roughness}};
    if (inRange(material.tex, scene)) out["baseColorTexture"] = {{"index", material.tex}};
    if (plainTexture(material.roughTex, scene)) {
        out["metallicRoughnessTexture"] = {{"index", build.metalRoughTexture[static_cast<std::size_t>(material.roughTex)]}};
        out["roughnessFactor"] = 1.0;
    }
    return out;
}

void addExtensions(GltfBuild& build, const Material& material, nlohmann::json& out)
{
    if (material.aniso > 0.0F) {
        out["extensions"]["KHR_materials_anisotropy"] = {{"anisotropyStrength", material.aniso}};
        build.extensionsUsed.insert("KHR_materials_anisotropy");
    }
    const Float3& sheen = material.sheen;
    if (sheen[0] + sheen[1] + sheen[2] > 0.0F) {
        out["extensions"]["KHR_materials_sheen"] = {{"sheenColorFactor", {sheen[0], sheen[1], sheen[2]}},
                                                    {"sheenRoughnessFactor", material.sheenRoughness}};
        build.extensionsUsed.insert("KHR_materials_sheen");
    }
    // Half the colour at strength 2 gives back the emission itself; the luminance only switches it on.
    // A colour brighter than 2 in a channel takes that channel as its strength instead, since the
    // factor's components must stay within 0…1.
    if (material.luminance > 0.0F) {
        const Float3& e = material.emission;
        const double strength = std::max({2.0, double(e[0]), double(e[1]), double(e[2])});
        out["emissiveFactor"] = {e[0] / strength, e[1] / strength, e[2] / strength};
        out["extensions"]["KHR_materials_emissive_strength"] = {{"emissiveStrength", strength}};
        build.extensionsUsed.insert("KHR_materials_emissive_strength");
    }
}

}  // namespace

void addMaterials(GltfBuild& build, const Scene& scene)
{
    for (const Material& material : scene.materials) {
        nlohmann::json out = {{"name", material.name}, {"pbrMetallicRoughness", pbr(build, material, scene)}};
        if (plainTexture(material.normalTex, scene)) out["normalTexture"] = {{"index", material.normalTex}};
        if (material.doubleSided) out["doubleSided"] = true;
        out["extras"] = {{"skuId", material.skuId}};
        if (material.face != 0) out["extras"]["face"] = material.face;
        addExtensions(build, material, out);
        build.materials.push_back(std::move(out));
    }
}

}  // namespace qor::scene::detail
