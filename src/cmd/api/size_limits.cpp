#include "cmd/api/size_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/expression.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "cmd/api/registry.h"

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

}  // namespace qor::cmd::api
