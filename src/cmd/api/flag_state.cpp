#include "cmd/api/flag_state.h"

#include <nlohmann/json.hpp>

namespace qor::cmd::api {
namespace {

// The given arguments the tool reads as they are, its defaults filled in; none when one it needs is
// missing or does not read, for then the call names no thing yet.
std::optional<nlohmann::json> readableArgs(const Tool& tool, const nlohmann::json& given)
{
    nlohmann::json out = nlohmann::json::object();
    for (const Param& p : tool.params) {
        const auto found = given.is_object() ? given.find(p.name) : given.end();
        nlohmann::json value;
        Error ignored;
        if (given.is_object() && found != given.end() && !found->is_null() && p.readArg(*found, value, ignored, p.name))
            out[p.name] = std::move(value);
        else if (p.required)
            return std::nullopt;
        else if (!p.defaultValue.is_null())
            out[p.name] = p.defaultValue;
    }
    return out;
}

}  // namespace

FlagStart flagStart(const Tool& tool, const Param& param, const model::Project& project, const Context& context,
                    const nlohmann::json& given)
{
    const std::optional<bool> byDefault =
        param.defaultValue.is_boolean() ? std::optional<bool>(param.defaultValue.get<bool>()) : std::nullopt;
    if (!param.state) return {byDefault.value_or(false), byDefault.value_or(false)};
    const std::optional<nlohmann::json> args = readableArgs(tool, given);
    const std::optional<bool> now = args ? param.state(Args{&*args, ""}, project, context) : std::nullopt;
    if (!now) return {byDefault.value_or(false), std::nullopt};
    if (byDefault) return {*now, byDefault};
    return {*now, param.flipsWhenLeftOut ? !*now : *now};
}

}  // namespace qor::cmd::api
