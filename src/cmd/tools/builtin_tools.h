#pragma once
// The built-in tool set: every tool file's register function, called in one fixed order. The order
// is behaviour: it is the order of the tool names the registry lists for an unknown tool.

namespace qor::cmd::api {

struct Registry;

/// Adds every built-in tool to the registry in the fixed order of the tool set.
void registerBuiltinTools(Registry& registry);

}  // namespace qor::cmd::api
