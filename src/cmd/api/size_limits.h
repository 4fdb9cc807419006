#pragma once
// The one source of a size's limits: the smallest a tool builds of each kind of thing, the largest
// the room leaves it (its ceiling, less the size paired with it), and the step a typed length is kept
// and shown to. The tools' own argument check holds them, so the property pages and the palette forms
// that send typed text are held by it; the context bar, the dimension editor and the drawing tools'
// settings ask here before anything is sent.

#include <optional>
#include <string>
#include <string_view>

#include "cmd/api/tool.h"

namespace qor::cmd::api {

struct Registry;

/// The smallest side, mm, of what the tools build: a niche's width and height, a block's side and
/// height, a column, a belt, a wall's thickness.
inline constexpr double kSmallestSide = 20.0;
/// The shallowest niche the tools cut, mm: a host too thin for more still gets this depth.
inline constexpr double kSmallestNicheDepth = 10.0;

/// What a block's typed width or depth under kSmallestSide is told.
std::string blockSideRefusal();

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

/// The noun the belt's sizes are paired under: no tool argument carries them (see beltParam).
inline constexpr std::string_view kBeltNoun = "belt.";

/// The size that `param` of the tool named `tool` stands on under the ceiling, found by the tool's noun:
/// a height's bottom ("h" over "y"), a bottom's height; empty when the ceiling does not bind it.
std::string_view ceilingPaired(std::string_view tool, std::string_view param);

/// The parameter with its largest lowered to what `ceiling` leaves above (or below) the paired size
/// `other`, the reason told with it; a ceiling of 0 or less binds nothing.
Param underCeiling(Param param, double ceiling, double other);

/// A length argument of a call and the value it has after the call (given, kept or the default).
struct SizeArg {
    std::string_view key;
    double value = 0.0;
};

/// The refusal in the words of the tool named `tool` of a thing whose top stands at `top` under
/// `ceiling`: the block and plan opening tools' own texts; empty when the top is under the ceiling or
/// the tool says it in no words of its own. A page that holds the tool's sizes before any call tells it
/// as the tool will.
std::string ownCeilingRefusal(std::string_view tool, double top, double ceiling);
/// Whether a thing's `size` over its `bottom` stands under `ceiling`; refused otherwise in the words
/// of the tool named `tool`, at the size its own refusal names. The tools of blocks and plan openings
/// say it in their own text (the thing's top and the ceiling); the niche and room opening tools with
/// `roomCheck`, the room check's message of the thing over its ceiling; any other tool names the
/// largest the ceiling leaves the size at fault, and why. Where a tool names no size of its own, the
/// size at fault is the size if the call gives it, else the bottom if given, else the size.
bool fitsUnderCeiling(const Args& args, std::string_view tool, SizeArg size, SizeArg bottom, double ceiling,
                      Error& error, const std::string& roomCheck = {});
/// The size of a belt no tool argument carries, as the belt tools hold it: its bottom ("from", from
/// the floor up) or its height ("height", at least kSmallestSide); bound by a room with underCeiling.
Param beltParam(const std::string& field);

}  // namespace qor::cmd::api
