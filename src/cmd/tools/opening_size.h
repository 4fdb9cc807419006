#pragma once
// The checks that the tools adding, moving and editing doors and windows share: an opening keeps
// room for its own frame, and a raised sill is answered as a sill.

#include <string>
#include <string_view>

#include "cmd/api/tool.h"
#include "model/opening.h"

namespace qor::cmd::api {

/// Why a door's or a window's width or height of `value` mm leaves no room for its frame: it must be
/// more than twice the frame's width (its own, or the kind's usual one when it has none); empty
/// when it is, and for other kinds.
std::string openingSideRefusal(model::OpeningKind kind, const model::OpeningOptions& style, double value);

}  // namespace qor::cmd::api

namespace qor::model {
struct Room;
}

namespace qor::cmd::api::detail {

/// False with the error when the opening, moved or resized in `after`, reaches above its ceiling
/// and did not in `before`: refused in the words of the tool named `tool` (the room check's), at its
/// height if the call gives it, else at its bottom.
bool sillFits(const Args& args, std::string_view tool, const model::Room& before, const model::Room& after,
              const model::Opening& opening, Error& error);

/// False with the error on "w" or "h" when a door's or a window's width or height is not more than
/// twice the width of its frame (the frame's own width, or the kind's usual one when it has none).
bool openingSizeFits(const Args& args, model::OpeningKind kind, const model::OpeningOptions& style, double w, double h,
                     Error& error);

}  // namespace qor::cmd::api::detail
