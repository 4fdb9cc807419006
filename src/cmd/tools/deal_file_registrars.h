#pragma once
// The registrars of the deal-file tools, one per tool, each in the source file of its noun;
// `registerDealAndSalonTools` calls them in order.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "deal.set": offer heading, discounts and the client block in one step.
void addDealSet(Registry& registry);
/// Adds "surface.setBase": tile, paint or nothing outside a face's regions.
void addSurfaceSetBase(Registry& registry);
/// Adds "finish.applyToWalls": one wall's finish carried to other walls of the room.
void addFinishApplyToWalls(Registry& registry);
/// Adds "sku.replace": one article swapped for a tile wherever it is laid.
void addSkuReplace(Registry& registry);
/// Adds "object.setNoTileUnder": whether tiles are laid under an object.
void addObjectSetNoTileUnder(Registry& registry);

}  // namespace qor::cmd::api::detail
