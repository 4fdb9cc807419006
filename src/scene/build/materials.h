#pragma once
// Small helpers of the material factories: colour texts, the tile finish tables and the stable
// colour of an untextured article.

#include <array>
#include <cstdint>
#include <string>

namespace qor::model {
struct Sku;
}

namespace qor::scene::detail {

/// The colour of a "#RRGGBB" text; the fallback for any other text.
std::uint32_t hexColor(const std::string& text, std::uint32_t fallback);
/// Roughness of a tile by its finish ("polished" 0.08 … "structured" 0.8, else 0.35).
float finishRoughness(const model::Sku* sku);
/// Glaze coat of a tile by its finish ("polished" 1.0 … "matte" 0, else 0.5).
float finishCoat(const model::Sku* sku);
/// One of eight muted colours, chosen by a hash of the article id.
std::uint32_t skuPaletteColor(const std::string& skuId);
/// A base colour from 0xRRGGBB, alpha 1.
std::array<float, 4> rgbColor(std::uint32_t rgb);

}  // namespace qor::scene::detail
