#pragma once
// The water outlet tool "water.add": every outlet a plumbing fixture needs on one wall, in one step.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "water.add".
void registerWaterTools(Registry& registry);

/// Adds "water.add": the hot, cold and sewer outlets of one fixture at their usual heights.
void addWaterAdd(Registry& registry);

}  // namespace qor::cmd::api::detail
