#pragma once
// The one tool call that removes the current pick, worked out without the window.

#include <optional>

#include "cmd/api/tool.h"
#include "desktop/interact/selection.h"

namespace qor::model {
struct Project;
}

namespace qor::ui {

/// The call removing the pick: a region of a face, a room, an opening (through its floor-plan
/// opening when it has one), an object, shower zone, block, plan wall, niche, column, light or wall
/// item; none for a face without a region, a room wall and nothing picked.
std::optional<cmd::api::Call> deleteCall(const model::Project& project, const desktop::Selection& pick);

}  // namespace qor::ui
