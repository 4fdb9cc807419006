#pragma once
// The editable values of the selection as context fields, built over the workspace: every callback
// captures copies of what it needs and commits one tool call through the workspace.

#include <vector>

#include "ui/kit/context_records.h"

namespace qor::desktop {
struct Selection;
}

namespace qor::ui {

class Workspace;

/// The editable values of the selection, each committed as one tool call; plan walls get their
/// shape fields first, kinds without fields of their own only their shape fields.
std::vector<ContextField> contextFields(Workspace& workspace, const desktop::Selection& pick);
/// The name and height of a room, the clear length of its own wall, the axis length of a straight
/// plan wall, the name, sides, height and bottom of a block; a wall item's fields.
void shapeFields(Workspace& workspace, const desktop::Selection& pick, std::vector<ContextField>& fields);
/// The name of a wall item and the size and bottom of a cabinet or the axis of a small item.
void wallItemFields(Workspace& workspace, const desktop::Selection& pick, std::vector<ContextField>& fields);

}  // namespace qor::ui
