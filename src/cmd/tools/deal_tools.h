#pragma once
// Helpers of the deal-file tools that other tool files share: the finish a face has or would get, the
// face key a user's face text names, and lengths written as whole millimetres in messages.

#include <string>

#include "cmd/api/tool.h"

namespace qor::model {
struct Room;
struct Sku;
struct SurfaceFinish;
}  // namespace qor::model

namespace qor::cmd::api::detail {

/// The optional "room" parameter of the deal-file, estimate line, water, variant, profile and bath
/// screen tools: a room id or name, omitted when the project holds one room.
Param toolRoomParam();

/// The room's finish for `key`; for a face never finished, a painted default without automatic
/// start, sized (and jointed, when the card recommends a joint) to `sku` when one is given.
model::SurfaceFinish finishOf(const model::Room& room, const std::string& key, const model::Sku* sku);
/// The face key a user's text names: "floor", «пол», «Пол» give "floor", a wall reference gives
/// "wall:<i>", any other text comes back unchanged.
std::string surfaceKeyText(const std::string& text);
/// `value` rounded half away from zero to a whole number, written without a decimal separator; a
/// negative value that rounds to nothing keeps its minus sign ("-0").
std::string formatWhole(double value);

}  // namespace qor::cmd::api::detail
