#pragma once
// The nesting limit of JSON from outside the program, held also for tool arguments built inside it:
// copying and writing a call's arguments recurse once per level, and a value no parser has limited
// could drive them off the stack.

#include <cstddef>

#include <nlohmann/json_fwd.hpp>

#include "cmd/api/script.h"
#include "cmd/api/tool.h"

namespace qor::cmd::api {

/// Whether the arguments of call `index` nest arrays and objects no deeper than model::kMaxJsonDepth;
/// else fills the error at the argument that does ("calls[i].params.name", or "calls[i].params" when
/// the arguments themselves are the deep value). Walks with a stack of its own, so any depth is safe.
bool argumentsNestWithinLimit(std::size_t index, const nlohmann::json& params, Error& error);
/// The same for every call of the script, the first failing call's error kept.
bool argumentsNestWithinLimit(const Script& script, Error& error);

}  // namespace qor::cmd::api
