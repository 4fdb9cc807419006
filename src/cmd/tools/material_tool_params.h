#pragma once
// The parameter builder of the tools whose parameters carry labels of their own rather than the
// registry's dictionary labels: the material, solid placement and niche tools and their arguments.

#include <string>

#include "cmd/api/tool.h"

namespace qor::cmd::api::detail {

/// A parameter with its label; label and description are source texts, translated here.
Param labelledParam(std::string name, ParamType type, const char* label, const char* description, bool required);

}  // namespace qor::cmd::api::detail
