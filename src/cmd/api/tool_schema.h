#pragma once
// The tool-use export: every tool of a registry as a definition with a name, its description and a
// JSON Schema (2020-12) of its arguments, and the checker that lists what a definition gets wrong.
// `Tool::inputSchema` and `Registry::toolDefinition` are defined beside these functions.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// The value schema of lengths, angles and point coordinates: {"type": ["number", "string"]}.
nlohmann::json lengthSchemaType();

/// The property schema of one parameter: its kind, bounds, allowed values, default, caption and a
/// description followed by the help line of its kind.
nlohmann::json schemaHelp(const Param& param);

/// Whether the text is a tool-use name: 1 to 64 ASCII letters, digits, '_' or '-'.
bool isToolUseName(std::string_view name);

/// The translated messages on one tool-use definition, in checking order; empty when it is sound.
std::vector<std::string> checkToolSchema(const nlohmann::json& definition);

}  // namespace qor::cmd::api
