#pragma once
// The tools of made-to-order furniture modules: "furniture.set" changes a module's construction
// (fronts, handles, support, plinth, top, shelves) keeping its top where it was, "furniture.fit"
// widens it over the free wall, raises it to the ceiling or sets it over an installation.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "furniture.set" and "furniture.fit", in this order.
void registerFurnitureTools(Registry& registry);

}  // namespace qor::cmd::api::detail
