#pragma once
// The landscapes and materials folders of the data folder: one sub-folder per entry with a small
// JSON card, scanned in name order with one message per problem and no stop.

#include <string>
#include <vector>

#include "model/catalog.h"

namespace qor::store {

/// The landscapes of the folder's sub-folders (landscape.json each); a missing or unlistable folder
/// gives none. Unreadable cards and missing panoramas append a message and leave the entry out.
std::vector<model::Landscape> loadLandscapes(const std::string& folder, std::vector<std::string>& messages);
/// The materials of the folder's sub-folders (material.json each), texture paths relative to the
/// folder; unreadable or invalid cards are left out, missing pictures dropped or kept, with a message.
std::vector<model::LibraryMaterial> loadMaterials(const std::string& folder, std::vector<std::string>& messages);

}  // namespace qor::store
