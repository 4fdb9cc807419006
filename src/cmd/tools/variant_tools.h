#pragma once
// The tools that try a manufacturer's tile collection on the rooms and keep alternative finishings of
// the project as named variants, one of which is laid on the rooms at a time.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "collection.apply", "variant.add", "variant.switch", "variant.rename" and "variant.remove".
void registerVariantTools(Registry& registry);

}  // namespace qor::cmd::api::detail
