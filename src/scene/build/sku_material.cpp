/*
 * Turns a catalogue tile or a library face material into an index in the scene's material table.
 * Both Builder methods first load pictures through texture, then hand material a key and a factory
 * that reads the texture indices found. The albedo picture decides the rest: without it no normal
 * or roughness map is requested and the material is a plain colour. skuMaterial can fill missing
 * maps with ones derived from the albedo, while pbr also reports through frame how large the
 * picture repeats.
 */
#include <algorithm>
#include <cmath>

#include "estimate/ral_colors.h"
#include "scene/build/builder.h"
#include "scene/build/materials.h"

namespace qor::scene::detail {
namespace {

// Repeat length of a library picture when the material gives none that can be used.
constexpr double kDefaultPictureSize = 1000.0;

// Indices into scene.textures; -1 stands for no picture, whether none was named or loading it
// failed.
struct SkuTextures {
    int albedo = -1;
    int normal = -1;
    int rough = -1;
};

// Polished and glossy catalogue tiles whose maps do not match the picture's declared size would
// show a misplaced relief; such maps are left out.
bool dropsMaps(const model::Sku& sku, const model::SkuFace& face)
{
    if (sku.source == "user" || (sku.finish != "polished" && sku.finish != "glossy")) return false;
    const model::TextureRef& a = face.albedo;
    const model::TextureRef& n = face.normal;
    // Both widths must be known for a mismatch to count: 1024x1024 against 512x512 drops the maps,
    // while a normal map of width 0 keeps them.
    return a.px[0] > 0 && n.px[0] > 0 && (a.px[0] != n.px[0] || a.px[1] != n.px[1]);
}

// At most 16 pixels a side, such as 8x8; skuMaterial prefers a derived roughness map to one this
// small. A width of 0 does not count.
bool isSmall(const model::TextureRef& ref) { return ref.px[0] >= 1 && ref.px[0] <= 16 && ref.px[1] <= 16; }

}  // namespace

int Builder::skuMaterial(const std::string& skuId, int face, std::int64_t groutColor)
{
    const model::Sku* sku = catalog ? model::findSku(*catalog, skuId) : nullptr;
    // Only a mosaic's picture shows joints that take the grout colour.
    const std::int64_t grout = sku && sku->material == "mosaic" ? groutColor : -1;
    SkuTextures tex;
    if (sku && !sku->faces.empty()) {
        // A face number outside the list goes to the nearest face: with three faces, 5 becomes 2
        // and -1 becomes 0.
        face = std::clamp(face, 0, static_cast<int>(sku->faces.size()) - 1);
        const model::SkuFace& record = sku->faces[static_cast<std::size_t>(face)];
        tex.albedo = texture(record.albedo, grout);
        if (tex.albedo >= 0) {
            const bool dropped = dropsMaps(*sku, record);
            if (!dropped) tex.normal = texture(record.normal, -1);
            const bool small = isSmall(record.roughness);
            if (!small && !dropped) tex.rough = texture(record.roughness, -1);
            const DerivedMapParams derived = derivedMapParams(sku->finish);
            if (derived.enabled) {
                if (tex.normal < 0) tex.normal = derivedTexture(record.albedo, 1, derived);
                if (tex.rough < 0) tex.rough = derivedTexture(record.albedo, 2, derived);
            } else if (tex.rough < 0 && small) {
                // With no derived maps for this finish, the small roughness picture held back
                // above is used after all, even when the maps were dropped.
                tex.rough = texture(record.roughness, -1);
            }
        }
        // Without a picture the faces of a tile differ in nothing, so they share the key of face
        // 0.
        if (tex.albedo < 0) face = 0;
    } else {
        face = 0;
    }
    std::string key = "sku:" + skuId + "#" + std::to_string(face);
    // The grout colour belongs to the key, or two mosaics with different joints would share one
    // recoloured picture.
    if (grout >= 0) key += "|" + std::to_string(grout);
    return material(key, [&] {
        Material m;
        m.name = sku ? sku->name : skuId;
        if (tex.albedo >= 0 && sku->faces.size() >= 2) m.name += " · лицо " + std::to_string(face + 1);
        m.skuId = skuId;
        m.face = face;
        if (tex.albedo < 0) {
            m.color = rgbColor(hexColor(sku ? sku->color : std::string(), skuPaletteColor(skuId)));
        } else {
            m.tex = tex.albedo;
            m.normalTex = tex.normal;
            m.roughTex = tex.rough;
        }
        m.roughness = finishRoughness(sku);
        m.coat = finishCoat(sku);
        // Replaces the roughness taken from the finish, so it has to come after it.
        if (sku && sku->material == "glass") m.roughness = 0.05F;
        return m;
    });
}

// Writes frame only when the library picture was loaded; for a plain colour the caller's values
// stay as they were.
int Builder::pbr(const model::FaceMaterial& faceMaterial, TileFrame& frame)
{
    const model::LibraryMaterial* lib = faceMaterial.library;
    const std::string key = "pbr:" + faceMaterial.material + "#" + faceMaterial.color;
    SkuTextures tex;
    if (lib && !lib->albedoTexture.empty()) {
        tex.albedo = texture(model::TextureRef{lib->albedoTexture, {}, {}, {}}, -1);
        if (tex.albedo >= 0) {
            tex.normal = texture(model::TextureRef{lib->normalTexture, {}, {}, {}}, -1);
            tex.rough = texture(model::TextureRef{lib->roughnessTexture, {}, {}, {}}, -1);
        }
    }
    const int index = material(key, [&] {
        Material m;
        m.name = lib ? lib->name : faceMaterial.material;
        const std::uint32_t libColor = lib ? hexColor(lib->color, 0xCCCCCC) : 0xCCCCCC;
        std::uint32_t color = hexColor(faceMaterial.color, libColor);
        if (tex.albedo >= 0) {
            m.tex = tex.albedo;
            m.normalTex = tex.normal;
            m.roughTex = tex.rough;
            // The picture is tinted only by a colour the face chose over the material's own.
            const bool tinted = lib && !faceMaterial.color.empty() && faceMaterial.color != lib->color;
            // White leaves the picture in its own colours.
            if (!tinted) color = 0xFFFFFF;
        }
        m.color = rgbColor(color);
        if (!lib) return m;
        m.roughness = static_cast<float>(lib->roughness);
        m.metallic = static_cast<float>(lib->metallic);
        m.aniso = static_cast<float>(lib->anisotropy);
        m.relief = static_cast<float>(lib->reliefStrength);
        m.reliefScale = static_cast<float>(lib->reliefSizeMm);
        m.transmission = static_cast<float>(lib->transmission);
        m.ior = static_cast<float>(lib->ior);
        // Set after rgbColor's result is stored, which would otherwise overwrite the opacity.
        m.color[3] = static_cast<float>(lib->opacity);
        m.glass = lib->category == "glass";
        const double metal = model::ralMetalness(faceMaterial.color);
        // Metallic RAL colours change only paints and coatings that have no picture and are not
        // metallic already. The limits work one way: a roughness of 0.7 falls to 0.4, while 0.2
        // stays.
        if (metal > 0.0 && lib->metallic < 0.5 && tex.albedo < 0 &&
            (lib->category == "paint" || lib->category == "coating")) {
            m.metallic = static_cast<float>(metal);
            m.roughness = std::min(m.roughness, 0.4F);
            m.relief = std::max(m.relief, 0.06F);
            m.reliefScale = std::min(m.reliefScale, 0.4F);
        }
        return m;
    });
    if (tex.albedo >= 0 && lib) {
        // A size that is not positive or not finite would give zero or endless repeats.
        const double size = std::isfinite(lib->textureSizeMm) && lib->textureSizeMm > 0.0 ? lib->textureSizeMm
                                                                                         : kDefaultPictureSize;
        // The single library size serves both directions, so a 600 mm picture repeats every 600 mm
        // along each axis.
        frame = TileFrame{{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, size, size, true};
    }
    return index;
}

}  // namespace qor::scene::detail
