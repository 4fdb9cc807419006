#pragma once
// The built-in furniture presets of the catalogue: made-to-order assets whose ids are "furniture."
// and a type word. The catalogue answers with them for ids it does not hold itself.

#include <string>
#include <vector>

#include "model/asset.h"

namespace qor::model {

/// The eight built-in furniture assets, built and translated on first use, read-only afterwards.
const std::vector<Asset>& furniturePresets();
/// The preset with exactly this id, or null; only ids beginning "furniture." are looked up.
const Asset* builtinFurnitureAsset(const std::string& id);

}  // namespace qor::model
