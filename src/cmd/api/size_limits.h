#pragma once
// The one source of a size's limits: the smallest a tool builds of each kind of thing, the largest
// the room leaves it (its ceiling, less the size paired with it), and the step a typed length is kept
// and shown to. The tool's own argument check, the property pages, the context bar, the drawing
// tools' settings and the palette forms all ask here, so a size refused at one is refused at all.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "cmd/api/tool.h"

namespace qor::model {
struct Project;
}

namespace qor::cmd::api {

struct Registry;

/// The smallest side, mm, of what the tools build: a niche's width and height, a block's side and
/// height, a column, a belt, a wall's thickness.
inline constexpr double kSmallestSide = 20.0;
/// The shallowest niche the tools cut, mm: a host too thin for more still gets this depth.
inline constexpr double kSmallestNicheDepth = 10.0;

/// A typed length as a refusal quotes it: a plain number as typed with its unit, else in quotes.
std::string quotedLength(std::string_view typed);
/// A typed length as it is kept and shown: to a tenth of a millimetre, halves away from zero.
double keptLength(double typed);
/// Why a typed length cannot be kept as typed: it is not 0 but keeps as 0 (the refusal quotes it as
/// `quoted`, names the rounding and the least length kept); empty when it can.
std::string roundedToZeroRefusal(double typed, const std::string& quoted);

/// Gives every size parameter of the registered tools the smallest its thing is built with (a niche's
/// sides and depth, a wall's thickness, a block's sides); run once on the filled registry.
void applySmallestSizes(Registry& registry);

/// The parameter `param` of `tool` with its bounds in this project for these arguments: the
/// largest lowered to what the room's ceiling leaves under the paired size ("h" over "y", a block's
/// "height" over its "elevation"), the pair read from `args`, else its default. `param` itself where
/// no ceiling binds it.
Param sizeParam(const Tool& tool, const Param& param, const model::Project& project, const nlohmann::json& args);
/// The same for the parameter named `arg` of the registered tool named `tool` (which must exist).
Param sizeParam(const std::string& tool, const std::string& arg, const model::Project& project,
                const nlohmann::json& args);
/// A length parameter held between `smallest` and what `ceiling` leaves above `other`; a ceiling of
/// 0 or less binds nothing. The size of a thing that no tool argument carries (a belt's height).
Param underCeiling(Param param, double ceiling, double other);
/// The size of a belt no tool argument carries, as the belt tools hold it: its bottom ("from", from
/// the floor up) or its height ("height", at least kSmallestSide); bound by a room with underCeiling.
Param beltParam(const std::string& field);
/// The ceiling of the room the arguments name (the only room when they name none), else the floor
/// plan's height; 0 when neither has one.
double ceilingFor(const model::Project& project, const nlohmann::json& args);

}  // namespace qor::cmd::api
