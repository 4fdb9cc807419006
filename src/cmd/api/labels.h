#pragma once
// Short labels of tool parameters for forms and the tool-use export: one dictionary of parameter keys
// shared by every tool, so that a key such as "width" reads the same everywhere; otherwise a label is
// cut from the parameter's description.

#include <map>
#include <string>
#include <string_view>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// The label of each known parameter key, translated when first asked for.
const std::map<std::string, std::string>& paramLabels();

/// Gives every parameter without a label one: from the dictionary, the description, or the key.
void fillParamLabels(Tool& tool);

/// The description up to its first separator, trailing blanks removed; empty when over 60 bytes.
std::string labelFromDescription(std::string_view description);

}  // namespace qor::cmd::api
