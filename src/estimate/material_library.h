#pragma once
// The material library of the catalogue: lookup by id, the nine categories and their display names,
// the validation of a material, hex colour parsing and the order of the material picker.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/library_material.h"

namespace qor::model {

struct Catalog;

/// A value no 24-bit colour can take: the fallback that tells a failed parse from every colour.
inline constexpr std::uint32_t kNoColor = 0x1000000;

/// The catalogue's material with exactly this id, or null.
const LibraryMaterial* findMaterial(const Catalog& catalog, const std::string& id);
/// The nine material categories in library order.
const std::vector<std::string>& materialCategories();
/// The translated display name of a category; "Материал" for any other text.
std::string materialCategoryTitle(std::string_view category);
/// One translated message per problem of the material, in check order; empty when it is valid.
std::vector<std::string> checkMaterial(const LibraryMaterial& material);
/// A colour "#RRGGBB" or "RRGGBB" as 0xRRGGBB, or the fallback when the text is no such colour.
std::uint32_t parseHexColor(std::string_view text, std::uint32_t fallback);
/// Puts materials into the picker's order: metals first (cool and neutral before warm, lighter
/// first), then everything else, each by id.
void sortMaterials(std::vector<const LibraryMaterial*>& materials);

}  // namespace qor::model
