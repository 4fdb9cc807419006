#pragma once
// The tools that edit the commercial offer and spread or swap finishes across a room or a project,
// registered together with the salon tools that lay decors and cut-outs on a face.

namespace qor::cmd::api {
struct Registry;
}

namespace qor::cmd::api::detail {

/// Adds the deal, finish spreading, article replacement and salon tools in their fixed order.
void registerDealAndSalonTools(Registry& registry);

}  // namespace qor::cmd::api::detail
