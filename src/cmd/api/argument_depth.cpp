#include "cmd/api/argument_depth.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/json_io.h"

namespace qor::cmd::api {
namespace {

using nlohmann::json;

/// Whether arrays and objects nest deeper than the limit in the value, which sits at `depth` (the
/// arguments' object at 1, as the reference resolver counts). Each entry of the walk is a container
/// and its depth; the first one deeper than the limit ends the walk before its children are pushed.
bool nestsTooDeep(const json& value, int depth)
{
    std::vector<std::pair<const json*, int>> open{{&value, depth}};
    while (!open.empty()) {
        const auto [node, at] = open.back();
        open.pop_back();
        if (!node->is_structured()) continue;
        if (at > model::kMaxJsonDepth) return true;
        for (const json& child : *node)
            if (child.is_structured()) open.emplace_back(&child, at + 1);
    }
    return false;
}

}  // namespace

bool argumentsNestWithinLimit(std::size_t index, const json& params, Error& error)
{
    if (!nestsTooDeep(params, 1)) return true;
    error.where = "calls[" + std::to_string(index) + "].params";
    if (params.is_object())
        for (const auto& [name, value] : params.items())
            if (nestsTooDeep(value, 2)) {
                error.where += "." + name;
                break;
            }
    error.message = model::jsonTooDeepText();
    return false;
}

bool argumentsNestWithinLimit(const Script& script, Error& error)
{
    for (std::size_t i = 0; i < script.calls.size(); ++i)
        if (!argumentsNestWithinLimit(i, script.calls[i].params, error)) return false;
    return true;
}

}  // namespace qor::cmd::api
