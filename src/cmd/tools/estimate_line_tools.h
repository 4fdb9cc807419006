#pragma once
// The tools over the estimate's lines: freezing and releasing the offer's prices, manual corrections
// of one line or one group, and the project's own lines. Each changes a copy of the deal only.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds "deal.fixPrices", "estimate.editLine", "estimate.addLine" and "estimate.removeLine".
void registerEstimateTools(Registry& registry);

}  // namespace qor::cmd::api::detail
