#pragma once
// The materials of a catalogue product's glTF model as the inspector lists them: colour as hex
// text, PBR factors, flags and each material's share of the model's surface.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/build/scene_options.h"

namespace qor::model {
struct Asset;
}

namespace qor::scene {

namespace detail {
struct LoadedModel;
}

/// One material of a product's model.
struct ModelMaterial {
    std::int32_t index = 0;  ///< index of the material in the glTF model
    std::string name;
    std::string color;       ///< #RRGGBB of the base colour in sRGB
    float metallic = 0.0F;
    float roughness = 0.5F;
    bool textured = false;
    bool transparent = false;
    bool glows = false;      ///< emissive material of a product that describes a light
    double share = 0.0;      ///< share of the model's triangle area, 0 … 1
};

/// The asset's model, from the first content folder holding it (through the options' cache when
/// set); null for an unsafe or missing name or an unreadable model.
std::shared_ptr<const detail::LoadedModel> findAssetModel(const model::Asset& asset, const SceneOptions& options);
/// The materials of the asset's model, largest share first; empty without a readable model.
std::vector<ModelMaterial> modelMaterialList(const model::Asset& asset, const SceneOptions& options);
/// #RRGGBB of a colour, converted from linear unless it is already sRGB.
std::string colorHex(const std::array<float, 3>& rgb, bool isSrgb);

}  // namespace qor::scene
