#pragma once
// Scene materials of catalogue models: built from their glTF materials and pictures, and chosen per
// part of a placed object (glow, overrides, mirror, the object's finish, metal and paint).

#include <vector>

#include "scene/model/gltf_document.h"
#include "scene/build/scene.h"

namespace qor::model {
struct Asset;
struct Object;
}

namespace qor::scene::detail {

struct Builder;
struct ModelFit;
struct ModelPrimitive;

/// What a glTF material looks like to the object finishes.
enum class MaterialClass { Other = 0, Metal = 1, Glass = 2 };

/// Which classes a model's materials fall in, over every primitive of every mesh.
struct ModelMaterialSummary {
    bool hasOther = false;
    bool hasMetal = false;
    bool hasChrome = false;
};

/// Whether the model's colour factors are stored sRGB-encoded: only files of our own writer not
/// marked "colorSpace": "linear".
bool gltfFactorsAreSrgb(const GltfDocument* document);
/// The scene material of a glTF material (or none) of the asset's model; pictures are appended to the
/// texture list when it is given.
Material gltfMaterial(const GltfDocument* document, const GltfMaterial* material, const model::Asset& asset,
                      bool factorsAreSrgb, std::vector<Texture>* textures);
/// The texture of a picture embedded in the model (PNG or JPEG), shared per asset and image; −1 for none.
int modelPicture(const GltfDocument* document, int texture, const model::Asset& asset, std::vector<Texture>& textures);
/// The flat mirror surface of a mirror asset.
Material modelMirrorMaterial(const model::Asset& asset);

MaterialClass materialClass(const GltfMaterial* material);
/// Polished metal: metallic at least 0.9, roughness at most 0.05, opaque.
bool isChrome(const GltfMaterial* material);
ModelMaterialSummary modelMaterialSummary(const GltfDocument* document);
/// Whether the part glows with the lamp of an all-round light asset.
bool glowsWithLight(const model::Asset& asset, const GltfMaterial* material);

/// A mirror asset's glass primitive drawn flat into the mesh; the number of triangles added.
int addMirrorPart(Builder& builder, Mesh& mesh, const model::Object& object, const model::Asset& asset,
                  const ModelFit& fit, const ModelPrimitive& primitive);
/// The area in m² of the mesh's triangles from index position `first` on.
double trianglesArea(const Mesh& mesh, std::size_t first);

/// The material choice for the parts of one placed object's model.
struct PartMaterial {
    Builder& builder;
    const GltfDocument& document;
    const model::Asset& asset;
    const model::Object& object;
    bool srgb = false;
    ModelMaterialSummary summary;
    int ordinary = -1;  ///< material of ordinary parts; −1 their own
    int metal = -1;     ///< material of metal parts; −1 their own

    /// Made for one object from the Builder's object finish and metal and the model's summary.
    PartMaterial(Builder& builder, const GltfDocument& document, const model::Asset& asset, const model::Object& object);
    /// The material index of the parts drawn with glTF material m (null for none); never −1.
    int operator()(const GltfMaterial* m) const;
};

}  // namespace qor::scene::detail
