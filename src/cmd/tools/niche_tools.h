#pragma once
// The tools that add, change and remove the niches of a room: "niche.add", "niche.edit" and
// "niche.remove". A niche sits in a wall or in an open side of a solid; each tool builds one room edit.

namespace qor::cmd::api {

struct Registry;

/// Adds "niche.add": a niche in a wall or a solid, with its shelves and details; returns "nicheId".
void addNicheAdd(Registry& registry);
/// Adds "niche.edit": host, position, sizes, name and details of one niche in one step.
void addNicheEdit(Registry& registry);
/// Adds "niche.remove": the niche with the finishes of its faces.
void addNicheRemove(Registry& registry);

}  // namespace qor::cmd::api
