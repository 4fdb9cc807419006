#pragma once
// The outline source the scene side installs into the model's outline provider: it finds an asset's
// model file in the catalogue folders and hands back a loader that computes the outline views from
// the model's triangles (silhouette rings and visible edges from above, the front and the side, or
// the front alone at a yaw angle).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "room/asset_outline.h"

namespace qor::scene {

/// The catalogue folders (UTF-8) in order of preference, asked afresh on every request.
using FolderList = std::function<std::vector<std::string>()>;

/// Installs the source over the folders into the provider with its change callback; replaces any
/// earlier source and clears the provider's cache. Never call it from the provider's worker.
void installOutlineSource(FolderList listFolders, std::function<void()> onChanged);

/// The loader of the asset's outline (at the view angle in degrees, when given) from the first
/// folder holding its model file; empty when the model path is unsafe or no folder has the file.
/// Touches nothing but the folder list and one file status per folder.
model::OutlineJob outlineLoaderFor(const FolderList& listFolders, const model::Asset& asset,
                                   std::optional<double> viewAngle);

/// Reads the model file (UTF-8 path) and computes its outline; null when the file cannot be read
/// or the model has no triangles.
std::shared_ptr<const model::AssetOutline> readAssetOutline(const model::Asset& asset, std::optional<double> viewAngle,
                                                            const std::string& path);

/// Plan, front and side rings and edge lines of the model in the bytes; null without triangles.
std::shared_ptr<const model::AssetOutline> assetOutlineFromModel(const model::Asset& asset,
                                                                 const std::vector<std::uint8_t>& bytes);
/// The front rings and edge lines of the model turned by the yaw angle (degrees) about z; the other
/// views stay empty. Null without triangles.
std::shared_ptr<const model::AssetOutline> assetElevationFromModel(const model::Asset& asset,
                                                                   const std::vector<std::uint8_t>& bytes,
                                                                   double angleDeg);

}  // namespace qor::scene
