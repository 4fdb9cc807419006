#include "cmd/api/size_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/expression.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "cmd/api/registry.h"
#include "model/project.h"

namespace qor::cmd::api {
namespace {

/// The smallest size of a thing's parameter, found by the noun of the tool's name ("niche." for every
/// niche tool), so that a tool added later for the same thing is held to the same smallest.
struct SmallestRule {
    std::string_view noun;
    std::string_view param;
    double smallest;
};

constexpr SmallestRule kSmallest[] = {
    {"niche.", "w", kSmallestSide},      {"niche.", "h", kSmallestSide},
    {"niche.", "depth", kSmallestNicheDepth},
    {"solid.", "w", kSmallestSide},      {"solid.", "h", kSmallestSide},
    {"solid.", "height", kSmallestSide}, {"solid.", "depth", kSmallestSide},
    {"wall.", "thickness", kSmallestSide}, {"room.", "thickness", kSmallestSide},
};

/// A height that stands on a paired size below it (a sill, an elevation) under the room's ceiling.
struct CeilingPair {
    std::string_view noun;
    std::string_view size;
    std::string_view other;
};

constexpr CeilingPair kUnderCeiling[] = {
    {"niche.", "h", "y"},      {"niche.", "y", "h"},
    {"solid.", "h", "y"},      {"solid.", "y", "h"},
    {"solid.", "height", "elevation"}, {"solid.", "elevation", "height"},
    {"opening.", "h", "y"},    {"opening.", "y", "h"},
};

const Param* findParam(const Tool& tool, std::string_view name)
{
    for (const Param& p : tool.params)
        if (p.name == name) return &p;
    return nullptr;
}

const CeilingPair* ceilingPair(const Tool& tool, std::string_view param)
{
    for (const CeilingPair& pair : kUnderCeiling)
        if (tool.name.starts_with(pair.noun) && pair.size == param) return &pair;
    return nullptr;
}

// The paired size as the call gives it, else as the tool fills it in, else 0; a text is read as the
// tool reads it, an unreadable one as 0 (the tool refuses it at its own field).
double pairedValue(const Tool& tool, const CeilingPair& pair, const nlohmann::json& args)
{
    const Param* other = findParam(tool, pair.other);
    if (!other) return 0.0;
    nlohmann::json given = args.is_object() && args.contains(pair.other) ? args.at(std::string(pair.other)) : nlohmann::json();
    if (given.is_null()) given = other->defaultValue;
    if (given.is_null()) return 0.0;
    nlohmann::json read;
    Error ignored;
    if (!other->readArg(given, read, ignored, other->name) || !read.is_number()) return 0.0;
    return read.get<double>();
}

}  // namespace

std::string quotedLength(std::string_view typed)
{
    return isPlainNumber(typed) ? std::string(typed) + " мм" : "«" + std::string(typed) + "»";
}

double keptLength(double typed) { return std::round(typed * 10.0) / 10.0; }

std::string roundedToZeroRefusal(double typed, const std::string& quoted)
{
    if (typed == 0.0 || keptLength(typed) != 0.0) return {};
    return trArgs("значение %1 округляется до 0 мм (длины — с точностью до 0,1 мм) — введите 0 или %2", quoted,
                  typed > 0 ? tr("не меньше 0,1 мм") : tr("не больше -0,1 мм"));
}

void applySmallestSizes(Registry& registry)
{
    for (Tool& tool : registry.tools)
        for (Param& param : tool.params)
            for (const SmallestRule& rule : kSmallest)
                if (tool.name.starts_with(rule.noun) && param.name == rule.param && param.type == ParamType::Length &&
                    (!param.minimum || *param.minimum < rule.smallest)) {
                    param.minimum = rule.smallest;
                    param.exclusiveMinimum = false;
                }
}

Param underCeiling(Param param, double ceiling, double other)
{
    if (ceiling <= 0.0) return param;
    const double left = std::max(0.0, ceiling - other);
    param.maximum = param.maximum ? std::min(*param.maximum, left) : left;
    return param;
}

Param beltParam(const std::string& field)
{
    Param param(field, ParamType::Length, std::string(), false);
    param.minimum = field == "height" ? kSmallestSide : 0.0;
    return param;
}

double ceilingFor(const model::Project& project, const nlohmann::json& args)
{
    const model::Room* room = nullptr;
    if (args.is_object() && args.contains("room") && args.at("room").is_string())
        room = project.findRoomByKey(args.at("room").get<std::string>());
    else if (project.rooms.size() == 1)
        room = &project.rooms.front();
    if (room && room->height > 0.0) return room->height;
    return std::max(0.0, project.floorPlan.height);
}

Param sizeParam(const Tool& tool, const Param& param, const model::Project& project, const nlohmann::json& args)
{
    const CeilingPair* pair = ceilingPair(tool, param.name);
    if (!pair) return param;
    return underCeiling(param, ceilingFor(project, args), pairedValue(tool, *pair, args));
}

Param sizeParam(const std::string& tool, const std::string& arg, const model::Project& project,
                const nlohmann::json& args)
{
    const Tool* found = defaultRegistry().find(tool);
    return sizeParam(*found, *findParam(*found, arg), project, args);
}

}  // namespace qor::cmd::api
