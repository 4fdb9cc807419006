#pragma once
// "surface.setGrout": the grout of one tiled face, a grout article of the catalogue or, with an
// empty article, the default grout (the one on the tile's card, else a cement grout in its tone).

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "surface.setGrout".
void registerGroutTools(Registry& registry);

}  // namespace qor::cmd::api::detail
