// Which scene material each part of a placed catalogue model is drawn with: a lamp's glow, the
// object's per-part overrides, a mirror's surface, the object's finish, metal or paint, else the
// model's own material.
#include <algorithm>

#include "estimate/material_library.h"
#include "estimate/ral_colors.h"
#include "model/asset.h"
#include "model/object.h"
#include "scene/build/builder.h"
#include "scene/build/colour.h"
#include "scene/build/materials.h"
#include "scene/model/model_materials.h"

namespace qor::scene::detail {
namespace {

// The position of the material in the document, or the material count for none.
int materialNumber(const GltfDocument& document, const GltfMaterial* m)
{
    // The pointer must point into this document's own material list, or the subtraction is
    // meaningless. The count used for none cannot collide with a real position.
    return m ? static_cast<int>(m - document.materials.data()) : static_cast<int>(document.materials.size());
}

// Contains no object id, so objects of one asset share the material unless the caller appends
// something of their own.
std::string baseKey(const model::Asset& asset, const GltfDocument& document, const GltfMaterial* m)
{
    return "asset:" + asset.id + ":" + std::to_string(materialNumber(document, m));
}

}  // namespace

// Transparency is tested before metal: a material with metallic 1 and alpha 0.5 is Glass. A part
// without a material is Other.
MaterialClass materialClass(const GltfMaterial* m)
{
    if (!m) return MaterialClass::Other;
    if ((m->hasPbr && m->baseColor[3] < 0.99F) || m->alphaMode == "BLEND" ||
        (m->hasTransmission && m->transmission > 0.5F))
        return MaterialClass::Glass;
    if (m->hasPbr && m->metallic >= 0.5F) return MaterialClass::Metal;
    return MaterialClass::Other;
}

// Stricter than the Metal class: metallic 0.9 with roughness 0.2 is metal but not chrome.
bool isChrome(const GltfMaterial* m)
{
    return m && m->hasPbr && m->metallic >= 0.9F && m->roughness <= 0.05F && m->baseColor[3] >= 0.99F;
}

// Looks at the materials the primitives really use, so an unused entry of the document has no
// influence. A primitive without a material counts as Other.
ModelMaterialSummary modelMaterialSummary(const GltfDocument* document)
{
    ModelMaterialSummary summary;
    if (!document) return summary;
    for (const std::vector<GltfPrimitive>& mesh : document->meshes)
        for (const GltfPrimitive& p : mesh) {
            const GltfMaterial* m =
                p.material >= 0 ? &document->materials[static_cast<std::size_t>(p.material)] : nullptr;
            const MaterialClass c = materialClass(m);
            summary.hasOther = summary.hasOther || c == MaterialClass::Other;
            summary.hasMetal = summary.hasMetal || c == MaterialClass::Metal;
            summary.hasChrome = summary.hasChrome || isChrome(m);
        }
    return summary;
}

// Needs both a lamp that shines all round and a material with some emission; a narrower beam
// leaves the part an ordinary one.
bool glowsWithLight(const model::Asset& asset, const GltfMaterial* m)
{
    return m && asset.light && asset.light->beamDeg >= 360.0 && m->emissive[0] + m->emissive[1] + m->emissive[2] > 0.0F;
}

int Builder::modelMaterial(const model::Asset& asset, const GltfDocument& document, const GltfMaterial* m, bool srgb)
{
    return material(baseKey(asset, document, m),
                    [&] { return gltfMaterial(&document, m, asset, srgb, &scene.textures); });
}

// −1 tells the caller to go on with its own choice. The first entry for the part's number wins,
// and within it a library material takes precedence over a bare colour. Parts without a material
// cannot be overridden.
int Builder::detailMaterial(const model::Object& object, const model::Asset& asset, const GltfDocument& document,
                            const GltfMaterial* m, bool srgb)
{
    if (object.parts.empty() || !m) return -1;
    const int n = materialNumber(document, m);
    const auto part = std::find_if(object.parts.begin(), object.parts.end(),
                                   [&](const model::PartFinish& p) { return p.index == n; });
    if (part == object.parts.end()) return -1;
    if (!part->material.empty()) return finishMaterial(part->material, part->color);
    const std::string colour = model::colorHexOf(part->color);
    if (colour.empty()) return -1;
    return material(baseKey(asset, document, m) + "#" + colour, [&] {
        Material out = gltfMaterial(&document, m, asset, srgb, &scene.textures);
        // The picture is dropped so that the chosen colour alone decides the look; the other
        // properties stay the model's.
        out.tex = -1;
        out.color = rgbColor(model::parseHexColor(colour, 0xCCCCCC));
        out.name += " · " + colour;
        return out;
    });
}

// The choices are worked out once, from the builder's current object finish and metal, so both
// must be set before this is constructed.
PartMaterial::PartMaterial(Builder& builder, const GltfDocument& document, const model::Asset& asset,
                           const model::Object& object)
    : builder(builder), document(document), asset(asset), object(object), srgb(gltfFactorsAreSrgb(&document)),
      summary(modelMaterialSummary(&document))
{
    // A model without metal takes the object's metal on its ordinary parts, and one of metal and glass
    // only takes the object's finish on its metal.
    ordinary = builder.objectFinish >= 0 ? builder.objectFinish : summary.hasMetal ? -1 : builder.objectMetal;
    metal = builder.objectMetal >= 0 ? builder.objectMetal : summary.hasOther ? -1 : builder.objectFinish;
}

// The order of the tests is the precedence: glow, then the object's override of this part, then
// the choice by material class. Whatever falls out of the switch ends at the model's own material.
int PartMaterial::operator()(const GltfMaterial* m) const
{
    const std::string base = baseKey(asset, document, m);
    // The object's id is in the key because glowOwner differs per object; two lamps of one asset
    // must not share this material.
    if (glowsWithLight(asset, m))
        return builder.material(base + ":glow:" + object.id, [&] {
            Material out = gltfMaterial(&document, m, asset, srgb, &builder.scene.textures);
            out.glowOwner = object.id;
            return out;
        });
    const int chosen = builder.detailMaterial(object, asset, document, m, srgb);
    if (chosen >= 0) return chosen;
    switch (materialClass(m)) {
    case MaterialClass::Glass:
        // Glass becomes a mirror surface only in a mirror whose model has no chrome part; other
        // glass keeps its model material.
        if (asset.kind != "mirror" || summary.hasChrome) break;
        // No material number in the key: all such parts of the asset share one mirror material.
        return builder.material("asset:" + asset.id + ":mirror", [&] {
            Material out = modelMirrorMaterial(asset);
            out.doubleSided = true;
            return out;
        });
    case MaterialClass::Other:
        if (ordinary >= 0) return ordinary;
        break;
    case MaterialClass::Metal:
        // Comes before the plain metal choice, which would replace the model's metal by the
        // finish. A paint key requires objectFinish to be a valid material index, since the
        // factory reads the paint's colour through it.
        if (builder.objectMetal < 0 && !builder.objectPaintKey.empty()) {
            // The paint's colour over the model's own metal, floored so that dark paints still read as metal.
            return builder.material(base + "#" + builder.objectPaintKey, [&] {
                Material out = gltfMaterial(&document, m, asset, srgb, nullptr);
                const Material& paint = builder.scene.materials[static_cast<std::size_t>(builder.objectFinish)];
                // The floor is about 0.27 encoded: a black paint gives 0.27 in each channel, while
                // a channel of 0.5 stays.
                for (std::size_t i = 0; i < 3; ++i) out.color[i] = std::max(paint.color[i], linearToSrgb(0.06F));
                out.name += " · " + paint.name;
                return out;
            });
        }
        if (metal >= 0) return metal;
        break;
    }
    return builder.modelMaterial(asset, document, m, srgb);
}

}  // namespace qor::scene::detail
