#pragma once
// The tool calls a click with the tile, material or scheme brush makes on a target. Nothing here
// changes the project: the result is a call list with its undo label, or the reason there is none.

#include <string>

#include "desktop/interact/brush_payloads.h"

namespace qor::model {
struct Catalog;
struct Project;
struct Room;
}  // namespace qor::model

namespace qor::desktop {

/// The calls laying the tile on the target's face, zone or region; every wall too with `allWalls`.
BrushCalls applyTileBrush(const model::Project& project, const model::Catalog& catalog, const BrushTarget& target,
                          const std::string& skuId, bool allWalls);
/// The calls painting the target's product or faces with the material.
BrushCalls applyMaterialBrush(const model::Project& project, const BrushTarget& target,
                              const MaterialPayload& payload);
/// The calls laying the scheme on the target's face, zone or region; every wall too with `allWalls`.
BrushCalls applySchemeBrush(const model::Project& project, const BrushTarget& target, const std::string& patternId,
                            bool allWalls);
/// Whether the target's face, or its region, is already laid with the pattern.
bool schemeAlreadyOn(const model::Room& room, const BrushTarget& target, const std::string& patternId);

}  // namespace qor::desktop
