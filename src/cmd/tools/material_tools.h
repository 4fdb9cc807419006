#pragma once
// The tools that put a library material (glass, wood, stone, metal, paint) in place of tiles or
// change the look of a placed product: "solid.setMaterial", "object.setMaterial",
// "object.setSurface" and "surface.setMaterial"; registered with them, the tools that place solids
// without drawing a footprint: "solid.addOnWall" and "solid.transform".

namespace qor::cmd::api {

struct Registry;

/// Adds "solid.setMaterial", "object.setMaterial", "object.setSurface", "surface.setMaterial",
/// "solid.addOnWall", "solid.transform", then the niche seam and row tools, in this order.
void registerMaterialTools(Registry& registry);

/// Adds "solid.setMaterial": a library material and colour over a whole solid.
void addSolidSetMaterial(Registry& registry);
/// Adds "object.setMaterial": the material of a product's body, metal, fronts, top or one model part.
void addObjectSetMaterial(Registry& registry);
/// Adds "object.setSurface": the treatment of a product's metal.
void addObjectSetSurface(Registry& registry);
/// Adds "surface.setMaterial": a library material on one face of a room.
void addSurfaceSetMaterial(Registry& registry);
/// Adds "solid.addOnWall": a rectangular solid against a wall, sized as read off its elevation.
void addSolidAddOnWall(Registry& registry);
/// Adds "solid.transform": moves, turns or copies a solid.
void addSolidTransform(Registry& registry);

}  // namespace qor::cmd::api
