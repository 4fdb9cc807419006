#include "cmd/api/size_limits.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/expression.h"
#include "base/number_format.h"
#include "base/translation.h"
#include "cmd/api/messages.h"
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

/// A size and the size it stands on (or under) below the ceiling, for the tools of a noun.
struct CeilingPair {
    std::string_view noun;
    std::string_view size;
    std::string_view paired;
};

constexpr CeilingPair kUnderCeiling[] = {
    {"niche.", "h", "y"},         {"niche.", "y", "h"},
    {"solid.", "height", "elevation"}, {"solid.", "elevation", "height"},
    {"solid.", "h", "y"},         {"solid.", "y", "h"},
    {"opening.", "h", "y"},       {"opening.", "y", "h"},
    {"planOpening.", "h", "y"},   {"planOpening.", "y", "h"},
    {"wall.addOpening", "h", "y"}, {"wall.addOpening", "y", "h"},
    {kBeltNoun, "height", "from"}, {kBeltNoun, "from", "height"},
};

/// The figures a tool's own refusal over the ceiling is written with.
enum class CeilingFigures {
    TopAndCeiling,  ///< %1 the thing's top, %2 the ceiling
    Ceiling,        ///< %1 the ceiling
    RoomCheck,      ///< the room check's own message of the thing, given by the tool
};

/// A tool's own refusal of a thing over its ceiling: the size it is told at (`at` when the call gives
/// it, else `elseAt`; both empty: the size at fault) and its text.
struct CeilingWords {
    std::string_view tool;
    std::string_view at;
    std::string_view elseAt;
    std::string_view text;
    CeilingFigures figures;
};

constexpr CeilingWords kCeilingWords[] = {
    {"solid.add", "height", "height", "объём выше помещения: %1 мм при высоте %2 мм", CeilingFigures::TopAndCeiling},
    {"solid.edit", "height", "height", "объём выше помещения (%1 мм)", CeilingFigures::Ceiling},
    {"solid.addOnWall", "h", "h", "блок выше помещения: %1 мм при высоте %2 мм", CeilingFigures::TopAndCeiling},
    {"planOpening.edit", "h", "y", "проём выше стены: %1 мм при высоте %2 мм", CeilingFigures::TopAndCeiling},
    {"niche.add", "", "", "", CeilingFigures::RoomCheck},
    {"niche.edit", "", "", "", CeilingFigures::RoomCheck},
    {"opening.add", "", "", "", CeilingFigures::RoomCheck},
    {"opening.edit", "", "", "", CeilingFigures::RoomCheck},
    {"opening.move", "", "", "", CeilingFigures::RoomCheck},
};

const CeilingWords* ceilingWords(std::string_view tool)
{
    for (const CeilingWords& words : kCeilingWords)
        if (words.tool == tool) return &words;
    return nullptr;
}

/// Whether the size named so is a height standing on a bottom (else a bottom under a height).
bool isHeight(std::string_view name) { return name == "h" || name == "height"; }

}  // namespace

std::string blockSideRefusal() { return trArgs("Сторона блока — не меньше %1 мм", formatNumber(kSmallestSide)); }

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

std::string_view ceilingPaired(std::string_view tool, std::string_view param)
{
    for (const CeilingPair& pair : kUnderCeiling)
        if (tool.starts_with(pair.noun) && param == pair.size) return pair.paired;
    return {};
}

Param underCeiling(Param param, double ceiling, double other)
{
    if (ceiling <= 0.0) return param;
    const double left = std::max(0.0, ceiling - other);
    if (param.maximum && *param.maximum <= left) return param;
    param.maximum = left;
    const std::string top = trArgs("потолок %1 мм", formatNumber(ceiling));
    param.maximumReason = other == 0.0 ? top
                          : isHeight(param.name) ? trArgs("%1 минус низ %2 мм", top, formatNumber(other))
                                                 : trArgs("%1 минус высота %2 мм", top, formatNumber(other));
    return param;
}

std::string ownCeilingRefusal(std::string_view tool, double top, double ceiling)
{
    if (ceiling <= 0.0 || !(top > ceiling + 1e-6)) return {};
    const CeilingWords* words = ceilingWords(tool);
    if (!words || words->at.empty()) return {};
    return words->figures == CeilingFigures::Ceiling ? trArgs(words->text, formatNumber(ceiling))
                                                     : trArgs(words->text, formatNumber(top), formatNumber(ceiling));
}

bool fitsUnderCeiling(const Args& args, std::string_view tool, SizeArg size, SizeArg bottom, double ceiling,
                      Error& error, const std::string& roomCheck)
{
    const double top = size.value + bottom.value;
    if (ceiling <= 0.0 || top <= ceiling + 1e-6) return true;
    const CeilingWords* words = ceilingWords(tool);
    if (std::string own = ownCeilingRefusal(tool, top, ceiling); !own.empty()) {
        const std::string at(args.has(std::string(words->at)) ? words->at : words->elseAt);
        return fail(error, keyPath(args, at), std::move(own));
    }
    const bool atBottom = !args.has(std::string(size.key)) && args.has(std::string(bottom.key));
    const SizeArg fault = atBottom ? bottom : size;
    if (words && !roomCheck.empty()) return fail(error, keyPath(args, std::string(fault.key)), roomCheck);
    const Param param = underCeiling(Param(std::string(fault.key), ParamType::Length, std::string(), false), ceiling,
                                     atBottom ? size.value : bottom.value);
    return param.checkRange(fault.value, "мм", error, keyPath(args, std::string(fault.key)));
}

Param beltParam(const std::string& field)
{
    Param param(field, ParamType::Length, std::string(), false);
    param.minimum = field == "height" ? kSmallestSide : 0.0;
    return param;
}

}  // namespace qor::cmd::api
