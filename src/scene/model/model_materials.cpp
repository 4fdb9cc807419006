// Scene materials and pictures built from a catalogue model's own glTF materials.
#include "scene/model/model_materials.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/json_io.h"
#include "model/asset.h"
#include "scene/build/colour.h"
#include "scene/build/materials.h"
#include "scene/build/textures.h"

namespace qor::scene::detail {
namespace {

// Turns a catalogue model's glTF materials into scene materials. The caller first settles once per
// document whether colour factors are already sRGB and passes the answer to each material
// conversion. That conversion starts from the asset's own colour, overrides it with the glTF
// factors, and resolves pictures into a texture list shared between calls, so materials hold
// indices into that list. Mirrors bypass the glTF data and get a fixed surface.
constexpr std::uint32_t kAssetColor = 0xF5F5F2;

}  // namespace

bool gltfFactorsAreSrgb(const GltfDocument* document)
{
    // The prefix is exactly ten characters, so any text may follow it; a shorter generator
    // compares unequal and yields false.
    if (!document || document->generator.compare(0, 10, "QORVANE 3D") != 0) return false;
    if (!document->hasAssetExtras) return true;
    nlohmann::json extras;
    std::string ignored;
    // Extras that fail to parse or are not an object carry no linear mark, so the factors still
    // count as sRGB.
    if (!model::parseJsonText(document->assetExtras, extras, ignored) || !extras.is_object()) return true;
    const auto space = extras.find("colorSpace");
    return !(space != extras.end() && space->is_string() && space->get<std::string>() == "linear");
}

Material gltfMaterial(const GltfDocument* document, const GltfMaterial* m, const model::Asset& asset,
                      bool factorsAreSrgb, std::vector<Texture>* textures)
{
    Material out;
    out.name = asset.name;
    if (m && !m->name.empty()) out.name += " · " + m->name;
    out.skuId = asset.id;
    out.doubleSided = true;
    out.color = rgbColor(hexColor(asset.color, kAssetColor));
    if (!m || !m->hasPbr) return out;
    for (std::size_t i = 0; i < 3; ++i)
        out.color[i] = factorsAreSrgb ? m->baseColor[i] : linearToSrgb(m->baseColor[i]);
    out.color[3] = m->baseColor[3];
    out.roughness = m->roughness;
    out.metallic = m->metallic;
    if (m->hasAnisotropy) out.aniso = std::clamp(m->anisotropyStrength, 0.0F, 1.0F);
    if (m->hasSheen) {
        for (std::size_t i = 0; i < 3; ++i) out.sheen[i] = std::clamp(m->sheenColor[i], 0.0F, 1.0F);
        out.sheenRoughness = std::clamp(m->sheenRoughness, 0.0F, 1.0F);
    }
    // Exactly 0.5 stays opaque, while 0.6 becomes glass. This must follow the metallic assignment
    // above, because glass resets it to zero.
    if (m->hasTransmission && m->transmission > 0.5F) {
        out.transmission = std::clamp(m->transmission, 0.0F, 1.0F);
        out.glass = true;
        out.metallic = 0.0F;
        if (m->hasIor) out.ior = std::clamp(m->ior, 1.0F, 2.5F);
    }
    if (textures && document) {
        out.tex = modelPicture(document, m->baseColorTexture, asset, *textures);
        out.normalTex = modelPicture(document, m->normalTexture, asset, *textures);
    }
    return out;
}

int modelPicture(const GltfDocument* document, int texture, const model::Asset& asset, std::vector<Texture>& textures)
{
    if (!document || texture < 0) return -1;
    const int image = document->textures[static_cast<std::size_t>(texture)].image;
    if (image < 0 || document->images[static_cast<std::size_t>(image)].bufferView < 0) return -1;
    const std::string key = asset.id + ":" + std::to_string(image);
    // The texture name doubles as the cache key: asset "a1" with image 2 gives "a1:2", and a
    // second material using that image gets the same index.
    for (std::size_t i = 0; i < textures.size(); ++i)
        if (textures[i].name == key) return static_cast<int>(i);
    std::size_t size = 0;
    const std::uint8_t* data = viewData(*document, document->images[static_cast<std::size_t>(image)].bufferView, size);
    if (!data) return -1;
    // The bytes are copied, so the texture does not depend on the document's lifetime.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(data, data + size);
    std::string mime;
    // The type comes from the bytes themselves, and an unrecognised picture leaves the list
    // unchanged.
    if (!imageMime(*bytes, mime)) return -1;
    Texture record;
    record.name = key;
    record.mime = mime;
    record.bytes = std::move(bytes);
    textures.push_back(std::move(record));
    return static_cast<int>(textures.size()) - 1;
}

Material modelMirrorMaterial(const model::Asset& asset)
{
    Material out;
    out.name = asset.name + " · зеркало";
    out.skuId = asset.id;
    out.color = {228.0F / 255.0F, 232.0F / 255.0F, 234.0F / 255.0F, 1.0F};
    out.metallic = 1.0F;
    out.roughness = 0.02F;
    return out;
}

}  // namespace qor::scene::detail
